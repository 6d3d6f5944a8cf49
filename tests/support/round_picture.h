#pragma once

// A round picture to tell whether a box keeps a picture's shape: a red disc
// (180 across) on a white square of 200, and where a widget paints it red.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>

// The PNG bytes of the picture.
inline QByteArray roundPicturePng() {
  QImage round(200, 200, QImage::Format_RGB32);
  round.fill(Qt::white);
  {
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 20, 20));
    painter.drawEllipse(QRectF(10, 10, 180, 180));
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  round.save(&buffer, "PNG");
  return png;
}

// The bounds of what `widget` paints in the disc's red.
inline QRect redArea(QWidget* widget) {
  const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QRect area;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      if (pixel.red() > 200 && pixel.green() < 70 && pixel.blue() < 70) {
        area |= QRect(x, y, 1, 1);
      }
    }
  }
  return area;
}
