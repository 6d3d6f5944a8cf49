/*
 * Turns tile icons and announcement titles into icon-font glyphs. A tile's code is looked up in
 * the set its style selects, with a black square passed as the fallback; titles must match
 * exactly, case included.
 */
#include "view/home/home_glyphs.h"

#include "model/theme/app_icons.h"

FontGlyph glyphOf(const TileIcon& icon) {
  const QString fallback = QStringLiteral("\u25A0");
  switch (icon.style) {
    case TileIcon::Style::regular:
      return AppIcons::regular(icon.code, fallback);
    case TileIcon::Style::brands:
      return AppIcons::brands(icon.code, fallback);
    // Solid leaves the switch for the shared return below, which also serves any value outside the
    // enumerators.
    case TileIcon::Style::solid:
      break;
  }
  return AppIcons::solid(icon.code, fallback);
}

std::optional<FontGlyph> announcementIcon(const QString& title) {
  if (title == QLatin1String("Task")) {
    return AppIcons::circleCheck();
  }
  if (title == QLatin1String("Attention")) {
    return AppIcons::circleExclamation();
  }
  if (title == QLatin1String("Offer")) {
    return AppIcons::tag();
  }
  if (title == QLatin1String("News")) {
    return AppIcons::newspaper();
  }
  if (title == QLatin1String("No Announcements")) {
    return AppIcons::bullhorn();
  }
  return std::nullopt;
}
