/*
 * Writes a PDF to a device front to back, without seeking in it, one page per picture. newObject
 * hands out object numbers, beginObject notes where each object starts, and put sends bytes and
 * counts them in written_, which gives those positions. addJpegPage and addImagePage write an
 * image object and then call addPage for the page that draws it; finish must come last, as it
 * writes the catalogue, the page tree and the offset table. A failure is kept in error_, after
 * which put writes nothing more.
 */
#include "model/function/picture_pdf_writer.h"

#include <zlib.h>

#include <QImage>
#include <algorithm>

#include "model/function/picture_rows.h"

namespace {

// A4 in points, and the margins QPdfWriter gives a page unless told otherwise.
constexpr int kPageWidth = 595;
constexpr int kPageHeight = 842;
constexpr int kMargin = 10;
// What a JPEG is copied in.
constexpr qint64 kJpegPieceBytes = 1 << 20;
// Fast enough for large photos, still small for screenshots.
constexpr int kDeflateLevel = 3;

QByteArray number(qint64 value) {
  return QByteArray::number(value);
}

}  // namespace

// The catalogue and the page tree take the first two numbers.
PicturePdfWriter::PicturePdfWriter(QIODevice* device) : device_(device), offsets_{-1, -1} {}

PicturePdfWriter::JpegFrame PicturePdfWriter::jpegFrame(QIODevice* device) {
  JpegFrame frame;
  // frame stays as constructed and is the answer for every refusal; found is returned only when
  // the scan is reached.
  JpegFrame found;
  uchar head[4];
  const auto read = [device, &head](qint64 count) {
    return device->read(reinterpret_cast<char*>(head), count) == count;
  };
  if (!read(2) || head[0] != 0xFF || head[1] != 0xD8) {
    return frame;
  }
  for (;;) {
    if (!read(2) || head[0] != 0xFF) {
      return frame;
    }
    uchar marker = head[1];
    while (marker == 0xFF) {  // fill bytes
      if (!read(1)) {
        return frame;
      }
      marker = head[0];
    }
    // These markers stand alone, with no length after them.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      continue;
    }
    if (marker == 0xD9) {
      return frame;  // the end, with no scan
    }
    if (marker == 0xDA) {
      return found;  // the scan: fine once a frame came before it
    }
    if (!read(2)) {
      return frame;
    }
    const int length = (head[0] << 8) | head[1];
    if (length < 2) {
      return frame;
    }
    // Baseline, extended and progressive frames are what PDF readers decode;
    // lossless, hierarchical and arithmetic-coded ones are not taken as they are.
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
      uchar header[6];
      // Needs eight-bit samples, and refuses a second frame header.
      if (found.components > 0 || length < 8 ||
          device->read(reinterpret_cast<char*>(header), 6) != 6 || header[0] != 8) {
        return frame;
      }
      const int height = (header[1] << 8) | header[2];
      const int width = (header[3] << 8) | header[4];
      const int components = header[5];
      if (width <= 0 || height <= 0 || (components != 1 && components != 3)) {
        return frame;
      }
      found.size = QSize(width, height);
      found.components = components;
      // Of the length, two bytes for itself and six of the header are read: a length of 17 leaves
      // 9 to skip.
      if (!device->seek(device->pos() + length - 8)) {
        return frame;
      }
      continue;
    }
    // The three exceptions are not frame headers, so they are skipped by their length like other
    // segments.
    if ((marker >= 0xC3 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      return frame;
    }
    const qint64 next = device->pos() + length - 2;
    // A segment that runs past the end is no whole JPEG.
    if (next > device->size() || !device->seek(next)) {
      return frame;
    }
  }
}

QSize PicturePdfWriter::pageRaster() {
  constexpr int kDotsPerInch = 300;
  constexpr int kPointsPerInch = 72;
  const auto dots = [](int points) {
    return (points * kDotsPerInch + kPointsPerInch - 1) / kPointsPerInch;
  };
  // Rounded up to whole dots: 575 × 822 points give 2396 × 3425.
  return QSize(dots(kPageWidth - 2 * kMargin), dots(kPageHeight - 2 * kMargin));
}

// Numbers start at 1 and the constructor has reserved two, so the first call returns 3. The offset
// stays -1 until beginObject.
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
  // Read after the file header is out: the header takes 15 bytes, so the first object written
  // starts at offset 15.
  offsets_[number - 1] = written_;
  return put(::number(number) + " 0 obj\n");
}

// Leaves the stream open: the caller writes the data and closes the object. length is a byte count
// or a reference to an object that holds it.
bool PicturePdfWriter::beginImage(int object,
                                  QSize size,
                                  const char* colourSpace,
                                  const char* filter,
                                  const QByteArray& length) {
  return beginObject(object) &&
         put("<<\n/Type /XObject\n/Subtype /Image\n/Width " + number(size.width()) + "\n/Height " +
             number(size.height()) + "\n/BitsPerComponent 8\n/ColorSpace /" + colourSpace +
             "\n/Filter /" + filter + "\n/Length " + length + "\n>>\nstream\n");
}

bool PicturePdfWriter::addJpegPage(QIODevice* source, qint64 length, QSize size, int components) {
  const int image = newObject();
  const char* space = components == 1 ? "DeviceGray" : "DeviceRGB";
  if (!beginImage(image, size, space, "DCTDecode", number(length))) {
    return false;
  }
  // A piece at a time: a camera's photo is never held whole.
  QByteArray piece;
  // A short read only means another round, but a source that ends early is an error, since the
  // object already promises length bytes.
  for (qint64 left = length; left > 0; left -= piece.size()) {
    piece = source->read(std::min(left, kJpegPieceBytes));
    if (piece.isEmpty()) {
      error_ = QStringLiteral("The picture cannot be read: %1").arg(source->errorString());
      return false;
    }
    if (!put(piece)) {
      return false;
    }
  }
  if (!put("\nendstream\nendobj\n")) {
    return false;
  }
  return addPage(image);
}

bool PicturePdfWriter::addImagePage(const QImage& picture, QSize size) {
  // Each side is capped by itself and nothing is enlarged: 4000 × 1000 pixels with a size of 2396
  // × 3425 become 2396 × 1000.
  size = size.boundedTo(picture.size());
  const int image = newObject();
  const int length = newObject();
  // The compressed size is known only at the end: it follows in an object of its own.
  if (!beginImage(image, size, "DeviceRGB", "FlateDecode", number(length) + " 0 R")) {
    return false;
  }
  z_stream zip{};
  if (deflateInit(&zip, kDeflateLevel) != Z_OK) {
    error_ = QStringLiteral("The picture cannot be compressed");
    return false;
  }
  QByteArray out(1 << 16, Qt::Uninitialized);
  qint64 compressed = 0;
  const auto pump = [&](const uchar* data, qsizetype count, int flush) {
    zip.next_in = const_cast<Bytef*>(data);
    zip.avail_in = static_cast<uInt>(count);
    // A full buffer may mean that more output is pending, so deflate runs again until it leaves
    // room.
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
  PictureRows rows(picture, size);
  bool ok = true;
  for (int y = 0; ok && y < size.height(); ++y) {
    ok = pump(rows.next(), qsizetype(size.width()) * 3, Z_NO_FLUSH);
  }
  ok = ok && pump(nullptr, 0, Z_FINISH);
  // Runs after a failed row too, as zlib's state must be released either way.
  deflateEnd(&zip);
  if (!ok || !put("\nendstream\nendobj\n") || !beginObject(length) ||
      !put(number(compressed) + "\nendobj\n")) {
    return false;
  }
  return addPage(image);
}

bool PicturePdfWriter::addPage(int image) {
  // The matrix stretches the unit square in which PDF draws an image to 575 × 822 points, 10
  // points in from the lower left corner.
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
  // Listed only once fully written, so the page tree never names a page that was cut short.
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
  // Taken before the table is written, because startxref must point at the table's first byte.
  const qint64 index = written_;
  // One entry more than there are objects, for the free entry 0. A document of one JPEG has
  // objects 1 to 5, so the size is 6.
  QByteArray table = "xref\n0 " + number(offsets_.size() + 1) + "\n0000000000 65535 f \n";
  for (qint64 offset : offsets_) {
    // Each entry must be exactly 20 bytes, hence the padding to ten digits and the space before
    // the line break.
    table += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  }
  return put(table + "trailer\n<<\n/Size " + number(offsets_.size() + 1) +
             "\n/Root 1 0 R\n>>\nstartxref\n" + number(index) + "\n%%EOF\n");
}
