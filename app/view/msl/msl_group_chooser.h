#pragma once

#include <QWidget>

#include "widgets/font_icon.h"

class CustomDropMenu;
class QLabel;

// The row above an MSL grid that shows one group of rows at a time: the
// caption ("Change Date") in the bold 18-point style, an arrow and the
// group's drop-down, centred. Owns its parts through Qt parenting; restyle()
// follows the theme.
class MslGroupChooser : public QWidget {
  Q_OBJECT

 public:
  MslGroupChooser(const QString& caption,
                  const char* captionName,
                  FontGlyph arrow,
                  int arrowSize,
                  CustomDropMenu* menu,
                  QWidget* parent = nullptr);

  void restyle();

 private:
  QLabel* caption_{};
  QLabel* arrow_{};
  FontGlyph glyph_;
  int arrowSize_;
};
