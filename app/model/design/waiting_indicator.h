#pragma once

#include "widgets/spinner.h"

// The waiting indicator of every loading screen: the fading-cube animation in
// the accent colour, `size` wide, one cycle every 2400 ms, placed in its box
// by `alignment`.
class WaitingIndicator : public FadingCubeSpinner {
  Q_OBJECT

 public:
  explicit WaitingIndicator(double size = 50,
                            Qt::Alignment alignment = Qt::AlignCenter,
                            QWidget* parent = nullptr);

  double indicatorSize() const { return size_; }

 private:
  double size_{};
};
