#include "data_grid_style.h"

QColor DataGridStyle::resolvedLine(const QPalette& palette) const {
  if (lineColor.isValid()) {
    return lineColor;
  }
  // A fifth of the way from the background to the text: visible in both themes, never loud.
  const QColor back = palette.color(QPalette::Window);
  const QColor ink = palette.color(QPalette::Text);
  return QColor::fromRgbF(back.redF() + (ink.redF() - back.redF()) * 0.2f,
                          back.greenF() + (ink.greenF() - back.greenF()) * 0.2f,
                          back.blueF() + (ink.blueF() - back.blueF()) * 0.2f);
}

QColor DataGridStyle::resolvedHeaderBackground(const QPalette& palette) const {
  return headerBackground.isValid() ? headerBackground : palette.color(QPalette::Window);
}

QColor DataGridStyle::resolvedHeaderText(const QPalette& palette) const {
  return headerText.isValid() ? headerText : palette.color(QPalette::WindowText);
}
