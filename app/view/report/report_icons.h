#pragma once

#include "model/theme/app_icons.h"

// The icons of the report screens, made on use (the icon font is loaded with
// the application).
namespace ReportIcons {

inline FontGlyph reload() {
  return AppIcons::solid(0xF021, QStringLiteral("\u21BB"));
}
inline FontGlyph editDocument() {
  return AppIcons::solid(0xF31C, QStringLiteral("\u270E"));
}
inline FontGlyph cancel() {
  return AppIcons::regular(0xF057, QStringLiteral("\u2715"));
}

}  // namespace ReportIcons
