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
// (the PDF reader decodes it), any other picture as its pixels, compressed
// strip by strip, so no second copy of a decoded picture is made. One writer
// per document; any single thread.
class PicturePdfWriter {
 public:
  explicit PicturePdfWriter(QIODevice* device);

  // A page showing the JPEG `bytes` whose frame is `size` with `components`
  // colour channels (1 grey or 3 colour); false when the device fails.
  bool addJpegPage(const QByteArray& bytes, QSize size, int components);
  // A page showing `image`, its transparency laid on white paper.
  bool addImagePage(const QImage& image);
  // Writes the page tree and the index; false when the device fails or no
  // page was added.
  bool finish();

  // What went wrong, when a call gave false.
  QString error() const { return error_; }

  // The frame of a JPEG that a PDF reader takes as it is: 8 bits a channel,
  // 1 or 3 channels. `components` 0 when the bytes are no such JPEG.
  struct JpegFrame {
    QSize size;
    int components = 0;
  };
  static JpegFrame jpegFrame(const QByteArray& bytes);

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
