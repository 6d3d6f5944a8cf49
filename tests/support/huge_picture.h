#pragma once

// A palette PNG of side x side pixels, a few tens of kilobytes on the wire
// and 4 bytes a pixel once drawn at 32 bits (125 MB at 5600): the pictures
// that must never be kept at the size their file holds. `seed` moves the
// blue square inside it, so that pictures differ.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>

inline QByteArray hugePalettePng(int side, int seed = 0) {
  QImage image(side, side, QImage::Format_Indexed8);
  image.setColorTable({qRgb(240, 204, 179), qRgb(40, 90, 160)});
  image.fill(0);
  const int from = side / 3 + seed;
  for (int y = from; y < from + side / 3 && y < side; ++y) {
    std::fill_n(image.scanLine(y) + from, std::min(side / 3, side - from), uchar(1));
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}
