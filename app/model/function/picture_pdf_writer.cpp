#include "model/function/picture_pdf_writer.h"

#include <zlib.h>

#include <QImage>
#include <QPainter>

namespace {

// A4 in points, and the margins QPdfWriter gives a page unless told otherwise.
constexpr int kPageWidth = 595;
constexpr int kPageHeight = 842;
constexpr int kMargin = 10;
// Lines converted and compressed at a time: a small fraction of the picture.
constexpr int kStripLines = 64;
// Fast enough for large photos, still small for screenshots.
constexpr int kDeflateLevel = 3;

QByteArray number(qint64 value) {
  return QByteArray::number(value);
}

}  // namespace

// The catalogue and the page tree take the first two numbers.
PicturePdfWriter::PicturePdfWriter(QIODevice* device) : device_(device), offsets_{-1, -1} {}

PicturePdfWriter::JpegFrame PicturePdfWriter::jpegFrame(const QByteArray& bytes) {
  JpegFrame frame;
  const auto at = [&bytes](qsizetype i) { return static_cast<uchar>(bytes[i]); };
  if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) {
    return frame;
  }
  qsizetype i = 2;
  while (i + 3 < bytes.size()) {
    if (at(i) != 0xFF) {
      return frame;
    }
    const uchar marker = at(i + 1);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      i += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) {
      return frame;  // image data before any frame header
    }
    const int length = (at(i + 2) << 8) | at(i + 3);
    if (length < 2 || i + 2 + length > bytes.size()) {
      return frame;
    }
    // Baseline, extended and progressive frames are what PDF readers decode;
    // lossless, hierarchical and arithmetic-coded ones are not taken as they are.
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
      if (length < 8 || at(i + 4) != 8) {
        return frame;
      }
      const int height = (at(i + 5) << 8) | at(i + 6);
      const int width = (at(i + 7) << 8) | at(i + 8);
      const int components = at(i + 9);
      if (width > 0 && height > 0 && (components == 1 || components == 3)) {
        frame.size = QSize(width, height);
        frame.components = components;
      }
      return frame;
    }
    if ((marker >= 0xC3 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 &&
        marker != 0xCC) {
      return frame;
    }
    i += 2 + length;
  }
  return frame;
}

int PicturePdfWriter::newObject() {
  offsets_.append(-1);
  return static_cast<int>(offsets_.size());
}

bool PicturePdfWriter::put(const QByteArray& bytes) {
  if (!error_.isEmpty()) {
    return false;
  }
  if (device_->write(bytes) != bytes.size()) {
    error_ = device_->errorString().isEmpty() ? QStringLiteral("The PDF document cannot be written")
                                              : device_->errorString();
    return false;
  }
  written_ += bytes.size();
  return true;
}

bool PicturePdfWriter::beginObject(int number) {
  if (!started_) {
    started_ = true;
    // The binary comment tells transfer programs that the file is no text.
    if (!put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n")) {
      return false;
    }
  }
  offsets_[number - 1] = written_;
  return put(::number(number) + " 0 obj\n");
}

bool PicturePdfWriter::beginImage(int object,
                                  QSize size,
                                  const char* colourSpace,
                                  const char* filter,
                                  const QByteArray& length) {
  return beginObject(object) &&
         put("<<\n/Type /XObject\n/Subtype /Image\n/Width " + number(size.width()) +
             "\n/Height " + number(size.height()) + "\n/BitsPerComponent 8\n/ColorSpace /" +
             colourSpace + "\n/Filter /" + filter + "\n/Length " + length +
             "\n>>\nstream\n");
}

bool PicturePdfWriter::addJpegPage(const QByteArray& bytes, QSize size, int components) {
  const int image = newObject();
  const char* space = components == 1 ? "DeviceGray" : "DeviceRGB";
  if (!beginImage(image, size, space, "DCTDecode", number(bytes.size())) ||
      !put(bytes) || !put("\nendstream\nendobj\n")) {
    return false;
  }
  return addPage(image);
}

bool PicturePdfWriter::addImagePage(const QImage& picture) {
  const int image = newObject();
  const int length = newObject();
  // The compressed size is known only at the end: it follows in an object of its own.
  if (!beginImage(image, picture.size(), "DeviceRGB", "FlateDecode", number(length) + " 0 R")) {
    return false;
  }
  z_stream zip{};
  if (deflateInit(&zip, kDeflateLevel) != Z_OK) {
    error_ = QStringLiteral("The picture cannot be compressed");
    return false;
  }
  QByteArray out(1 << 16, Qt::Uninitialized);
  qint64 compressed = 0;
  const auto pump = [&](const uchar* data, qsizetype size, int flush) {
    zip.next_in = const_cast<Bytef*>(data);
    zip.avail_in = static_cast<uInt>(size);
    do {
      zip.next_out = reinterpret_cast<Bytef*>(out.data());
      zip.avail_out = static_cast<uInt>(out.size());
      if (deflate(&zip, flush) == Z_STREAM_ERROR) {
        error_ = QStringLiteral("The picture cannot be compressed");
        return false;
      }
      const qsizetype produced = out.size() - zip.avail_out;
      if (produced > 0 && !put(out.left(produced))) {
        return false;
      }
      compressed += produced;
    } while (zip.avail_out == 0);
    return true;
  };
  const int width = picture.width();
  bool ok = true;
  for (int y = 0; ok && y < picture.height(); y += kStripLines) {
    const int lines = std::min(kStripLines, picture.height() - y);
    QImage strip;
    if (picture.hasAlphaChannel()) {
      // Transparency shows the page's white, as on paper.
      strip = QImage(width, lines, QImage::Format_RGB32);
      strip.fill(Qt::white);
      QPainter painter(&strip);
      painter.drawImage(QPoint(0, 0), picture, QRect(0, y, width, lines));
      painter.end();
      strip = strip.convertToFormat(QImage::Format_RGB888);
    } else {
      strip = picture.copy(0, y, width, lines).convertToFormat(QImage::Format_RGB888);
    }
    for (int line = 0; ok && line < lines; ++line) {
      ok = pump(strip.constScanLine(line), qsizetype(width) * 3, Z_NO_FLUSH);
    }
  }
  ok = ok && pump(nullptr, 0, Z_FINISH);
  deflateEnd(&zip);
  if (!ok || !put("\nendstream\nendobj\n") || !beginObject(length) ||
      !put(number(compressed) + "\nendobj\n")) {
    return false;
  }
  return addPage(image);
}

bool PicturePdfWriter::addPage(int image) {
  const QByteArray drawing = number(kPageWidth - 2 * kMargin) + " 0 0 " +
                             number(kPageHeight - 2 * kMargin) + " " + number(kMargin) + " " +
                             number(kMargin) + " cm\n/Im0 Do\n";
  const QByteArray content = "q\n" + drawing + "Q\n";
  const int contents = newObject();
  const int page = newObject();
  if (!beginObject(contents) ||
      !put("<<\n/Length " + number(content.size()) + "\n>>\nstream\n" + content +
           "endstream\nendobj\n") ||
      !beginObject(page) ||
      !put("<<\n/Type /Page\n/Parent 2 0 R\n/MediaBox [0 0 " + number(kPageWidth) + " " +
           number(kPageHeight) + "]\n/Resources <<\n/XObject <<\n/Im0 " + number(image) +
           " 0 R\n>>\n>>\n/Contents " + number(contents) + " 0 R\n>>\nendobj\n")) {
    return false;
  }
  pages_.append(page);
  return true;
}

bool PicturePdfWriter::finish() {
  if (pages_.isEmpty()) {
    error_ = QStringLiteral("No picture was given");
    return false;
  }
  QByteArray kids;
  for (int page : pages_) {
    kids += number(page) + " 0 R ";
  }
  if (!beginObject(1) || !put("<<\n/Type /Catalog\n/Pages 2 0 R\n>>\nendobj\n") ||
      !beginObject(2) ||
      !put("<<\n/Type /Pages\n/Kids [" + kids.trimmed() + "]\n/Count " + number(pages_.size()) +
           "\n>>\nendobj\n")) {
    return false;
  }
  const qint64 index = written_;
  QByteArray table = "xref\n0 " + number(offsets_.size() + 1) + "\n0000000000 65535 f \n";
  for (qint64 offset : offsets_) {
    table += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  }
  return put(table + "trailer\n<<\n/Size " + number(offsets_.size() + 1) +
             "\n/Root 1 0 R\n>>\nstartxref\n" + number(index) + "\n%%EOF\n");
}
