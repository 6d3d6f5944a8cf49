#pragma once

#include <QString>
#include <Qt>

// Right-to-left when the text holds a character of the Arabic blocks
// (U+0600-06FF, U+0750-077F, U+08A0-08FF); left-to-right otherwise, also for
// the empty text.
Qt::LayoutDirection getTextDirection(const QString& text);
