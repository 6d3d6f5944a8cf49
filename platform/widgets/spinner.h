#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// The fading-cube loading animation: four cubes in a diamond that fold in and
// out one after the other. `side` wide, placed in its box by `alignment`;
// animates only while shown.
class FadingCubeSpinner : public QWidget {
  Q_OBJECT

 public:
  FadingCubeSpinner(int side,
                    QColor color,
                    int cycleMs,
                    Qt::Alignment alignment,
                    QWidget* parent = nullptr);

  int side() const { return side_; }
  int cycleMs() const { return cycleMs_; }
  Qt::Alignment alignment() const { return alignment_; }
  QColor color() const { return color_; }
  void setColor(QColor color);

  QSize sizeHint() const override { return {side_, side_}; }
  QSize minimumSizeHint() const override { return {side_, side_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int side_{};
  QColor color_{};
  int cycleMs_{};
  Qt::Alignment alignment_{};
  QTimer frame_{};
  QElapsedTimer clock_{};
};
