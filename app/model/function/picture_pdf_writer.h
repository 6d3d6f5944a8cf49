#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QSize>
#include <QString>

class QImage;

// A PDF document of pictures, one page each, written straight into a device
// as the pages come: the page is A4 (595 x 842 points) with margins of 10
// points, as QPdfWriter lays out a page by default, and the picture is
// stretched over the area inside the margins. A JPEG goes in as its own bytes
// (the PDF reader decodes it), copied from its file a piece at a time, any
// other picture as its pixels, compressed strip by strip (and scaled down
// row by row when asked), so no second copy of a decoded picture is made. One
// writer per document; any single thread.
class PicturePdfWriter {
 public:
  explicit PicturePdfWriter(QIODevice* device);

  // A page showing the JPEG of `length` bytes that `source` reads from where
  // it stands, whose frame is `size` with `components` colour channels (1
  // grey or 3 colour); false when either device fails.
  bool addJpegPage(QIODevice* source, qint64 length, QSize size, int components);
  // A page showing `image` at `size` (each side no larger than the image's;
  // smaller ones average the pixels they cover), its transparency laid on
  // white paper.
  bool addImagePage(const QImage& image, QSize size);
  bool addImagePage(const QImage& image) { return addImagePage(image, image.size()); }
  // Writes the page tree and the index; false when the device fails or no
  // page was added.
  bool finish();

  // What went wrong, when a call gave false.
  QString error() const { return error_; }

  // The frame of a JPEG that a PDF reader takes as it is: 8 bits a channel,
  // 1 or 3 channels, and a scan after it. `components` 0 when what `device`
  // reads from where it stands is no such JPEG. Reads the markers only,
  // skipping what lies between them, so it costs the same for any size.
  struct JpegFrame {
    QSize size;
    int components = 0;
  };
  static JpegFrame jpegFrame(QIODevice* device);

  // The most pixels worth placing on a page: its area inside the margins at
  // 300 dots an inch, each side on its own (the picture is stretched).
  static QSize pageRaster();

 private:
  int newObject();
  bool beginObject(int number);
  bool put(const QByteArray& bytes);
  bool addPage(int image);
  bool beginImage(int number,
                  QSize size,
                  const char* colourSpace,
                  const char* filter,
                  const QByteArray& length);

  QIODevice* device_;
  qint64 written_ = 0;
  QList<qint64> offsets_;  // by object number - 1
  QList<int> pages_;
  QString error_;
  bool started_ = false;
};
