#pragma once

#include <QColor>
#include <QPalette>

// The look of a data grid beyond its cells' own colours. An invalid colour follows the palette,
// so the grid changes with the light and dark themes.
struct DataGridStyle {
  QColor lineColor{};         // the lines under the header and between rows; invalid: the text
                              // colour faded into the background
  QColor headerBackground{};  // invalid: the palette's window colour
  QColor headerText{};        // invalid: the palette's window text colour
  int cellPadding = 8;        // left and right of a cell's text
  int cellVerticalPadding = 6;
  bool summaryBold = true;
  int summaryPadding = 10;  // around a summary line's text

  QColor resolvedLine(const QPalette& palette) const;
  QColor resolvedHeaderBackground(const QPalette& palette) const;
  QColor resolvedHeaderText(const QPalette& palette) const;
};
