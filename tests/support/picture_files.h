#pragma once

// Picture files for the forms that make a PDF of picked pictures: noise that
// takes its time to compress, a camera-sized JPEG, and a PNG that only says
// how large it is (no decoder may get past its header).
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSize>
#include <QString>
#include <QtEndian>

namespace picture_files {

// Noise of `size` saved at `path` in the format its suffix names; true when written.
inline bool noise(const QString& path, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QRandomGenerator random(static_cast<quint32>(size.width() * 7919 + size.height()));
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      line[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
    }
  }
  return image.save(path);
}

// A colour JPEG of `size` (3 channels) at `path`, a few shapes on a light
// ground. Its pixels are held while it is made (150 MB at 8160 x 6120).
inline bool colourJpeg(const QString& path, QSize size) {
  QImage image(size, QImage::Format_RGB888);
  image.fill(QColor(236, 232, 220));
  QPainter painter(&image);
  painter.setPen(QPen(QColor(40, 60, 120), 24));
  painter.drawRect(QRect(QPoint(size.width() / 10, size.height() / 10), size * 0.8));
  painter.fillRect(QRect(QPoint(size.width() / 3, size.height() / 3), size / 4), Qt::darkRed);
  painter.end();
  return image.save(path, "JPG", 85);
}

inline quint32 crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= static_cast<uchar>(byte);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
  QByteArray chunk(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
  chunk += type + data;
  QByteArray crc(4, '\0');
  qToBigEndian<quint32>(crc32(type + data), crc.data());
  return chunk + crc;
}

// A PNG whose header says an 8-bit RGB picture of `size` and whose pixels
// never come (its data stops after two bytes): a reader that decodes it whole
// must refuse it for its size before it gets there.
inline bool pngHeaderOnly(const QString& path, QSize size) {
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(size.width()), header.data());
  qToBigEndian<quint32>(static_cast<quint32>(size.height()), header.data() + 4);
  header[8] = 8;  // bits a channel
  header[9] = 2;  // RGB
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write("\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) +
                    pngChunk("IDAT", QByteArray("\x78\x9c", 2)) + pngChunk("IEND", {})) > 0;
}

}  // namespace picture_files
