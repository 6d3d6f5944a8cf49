#pragma once

#include <QColor>
#include <QRectF>
#include <QTimer>
#include <QWidget>

class QPainter;

// The circular progress indicator: an arc of three quarters turning round,
// `side` wide, drawn in `color`; it turns only while shown. UI thread only.
class CircularProgress : public QWidget {
  Q_OBJECT

 public:
  CircularProgress(int side, QColor color, QWidget* parent = nullptr);

  QColor color() const { return color_; }
  QSize sizeHint() const override { return {side_, side_}; }
  QSize minimumSizeHint() const override { return {side_, side_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int side_;
  QColor color_;
  QTimer turn_;
  int angle_ = 0;
};

// Draws the indicator's arc in `box` at `angle` degrees.
void drawProgressArc(QPainter& painter, const QRectF& box, QColor color, int angle, qreal width);
