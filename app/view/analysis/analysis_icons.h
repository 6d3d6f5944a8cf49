/*
 * Builds each glyph through AppIcons::solid from a code point and a one-character string. The
 * information lines of the chart tab store pointers to some of these functions, so those must go
 * on taking no parameters and returning a FontGlyph.
 */
#pragma once

#include "model/theme/app_icons.h"

// The icons of the analysis screens.
namespace AnalysisIcons {

inline FontGlyph filter() {
  return AppIcons::solid(0xF0B0, QStringLiteral("\u29E9"));
}
inline FontGlyph filterOff() {
  return AppIcons::solid(0xE17B, QStringLiteral("\u2297"));
}
inline FontGlyph calendarDay() {
  return AppIcons::solid(0xF783, QStringLiteral("\u25A6"));
}
inline FontGlyph summarize() {
  return AppIcons::solid(0xF46D, QStringLiteral("\u2261"));
}
inline FontGlyph calculate() {
  return AppIcons::solid(0xF1EC, QStringLiteral("\u2211"));
}
inline FontGlyph trendingUp() {
  return AppIcons::solid(0xE098, QStringLiteral("\u2197"));
}
inline FontGlyph trendingDown() {
  return AppIcons::solid(0xE097, QStringLiteral("\u2198"));
}
// Has the same second argument as calendarDay(); only the code point differs.
inline FontGlyph calendarMonth() {
  return AppIcons::solid(0xF073, QStringLiteral("\u25A6"));
}
inline FontGlyph barChart() {
  return AppIcons::solid(0xE0E3, QStringLiteral("\u2587"));
}
inline FontGlyph list() {
  return AppIcons::solid(0xF03A, QStringLiteral("\u2630"));
}

}  // namespace AnalysisIcons
