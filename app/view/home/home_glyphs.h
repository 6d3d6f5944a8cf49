#pragma once

#include <QString>
#include <optional>

#include "model/home/home_tiles.h"
#include "widgets/font_icon.h"

// The icon-font glyph of a tile or tab icon.
FontGlyph glyphOf(const TileIcon& icon);

// The icon of an announcement by its title ("Task", "Attention", "Offer",
// "News" and the placeholder's "No Announcements"); other titles have none.
std::optional<FontGlyph> announcementIcon(const QString& title);
