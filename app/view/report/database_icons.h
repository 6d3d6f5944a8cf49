#pragma once

#include "model/theme/app_icons.h"

// The icons of the report database's row menu.
namespace DatabaseIcons {

inline FontGlyph editDocument() {
  return AppIcons::solid(0xF31C, QStringLiteral("\u270E"));
}
inline FontGlyph barChart() {
  return AppIcons::regular(0xF080, QStringLiteral("\u2587"));
}
inline FontGlyph personRemove() {
  return AppIcons::solid(0xF503, QStringLiteral("\u2716"));
}

}  // namespace DatabaseIcons
