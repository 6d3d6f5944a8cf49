/*
 * Streams a PNG through libpng into a smaller image. reduce() lets libpng pull bytes from the
 * device, has each row delivered as four 8-bit channels and adds it to per-block sums; when a band
 * of rows is complete, putBoxedRow() turns the sums into one row of the boxed image and clears
 * them for the next band. A smooth scaling then reaches the exact size if the boxes missed it. An
 * error raised inside libpng jumps back into reduce(), which reports the picture as broken.
 */
#include "widgets/png_rows.h"

#include <png.h>

#include <QIODevice>
#include <algorithm>
#include <csetjmp>
#include <vector>

namespace {

void readFromDevice(png_structp png, png_bytep data, png_size_t length) {
  auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
  const qint64 wanted = static_cast<qint64>(length);
  qint64 got = 0;
  while (got < wanted) {
    const qint64 read = device->read(reinterpret_cast<char*>(data) + got, wanted - got);
    if (read <= 0) {
      // A short read only continues the loop; no data or a read error ends up here, and png_error
      // does not return.
      png_error(png, "the picture's data ends early");
    }
    got += read;
  }
}

void quiet(png_structp, png_const_charp) {}

// libpng requires that its error handler never return, so this jumps to the setjmp in reduce().
void fail(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

// Everything the reading touches, made before the jump point so that a
// failure deep in libpng leaves nothing half-built behind it.
struct Reading {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_byte> row;
  std::vector<quint64> sums;  // alpha, and red, green, blue times alpha, per boxed column
  QImage boxed;

  ~Reading() {
    if (png) {
      png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
  }
};

// Sums of one band of rows into one row of `boxed`.
void putBoxedRow(Reading& r, int boxedRow, int width, int fx, int rows) {
  auto* out = reinterpret_cast<QRgb*>(r.boxed.scanLine(boxedRow));
  const int boxedWidth = r.boxed.width();
  for (int bx = 0; bx < boxedWidth; ++bx) {
    // Counts only the pixels really summed, as the last block and the last band may be smaller
    // than fx by fy.
    const quint64 n = static_cast<quint64>(std::min(fx, width - bx * fx)) * rows;
    const quint64* sum = &r.sums[static_cast<std::size_t>(bx) * 4];
    const quint64 alpha = (sum[0] + n / 2) / n;
    const quint64 scale = n * 255;
    // The sums carry a factor of alpha, so dividing by n * 255 gives premultiplied colour: one
    // opaque red and one fully transparent pixel give alpha 128 and red (65025 + 255) / 510 = 128.
    const auto mean = [scale](quint64 total) {
      return static_cast<int>((total + scale / 2) / scale);
    };
    out[bx] = qRgba(mean(sum[1]), mean(sum[2]), mean(sum[3]), static_cast<int>(alpha));
  }
  std::fill(r.sums.begin(), r.sums.end(), 0);
}

}  // namespace

PngRows PngRows::reduce(QIODevice* device, QSize size) {
  PngRows result;
  Reading r;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, quiet);
  if (!r.png) {
    return result;
  }
  r.info = png_create_info_struct(r.png);
  if (!r.info) {
    return result;
  }
  if (setjmp(png_jmpbuf(r.png))) {
    result.outcome = Outcome::broken;
    result.image = QImage();
    return result;
  }
  png_set_read_fn(r.png, device, readFromDevice);
  png_read_info(r.png, r.info);
  const int width = static_cast<int>(png_get_image_width(r.png, r.info));
  const int height = static_cast<int>(png_get_image_height(r.png, r.info));
  if (png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE) {
    result.outcome = Outcome::notStreamed;
    return result;
  }
  const int colourType = png_get_color_type(r.png, r.info);
  const bool alpha =
      (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(r.png, r.info, PNG_INFO_tRNS);
  png_set_expand(r.png);
  png_set_strip_16(r.png);
  png_set_gray_to_rgb(r.png);
  if (!alpha) {
    // Opaque pictures get a fourth byte of 255, so the same weighted averaging serves both kinds.
    png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
  }
  png_read_update_info(r.png, r.info);
  // The loops below step four bytes per pixel and divide by the wanted sides, so any other row
  // layout or an empty size stops here, as broken.
  if (png_get_rowbytes(r.png, r.info) != static_cast<png_size_t>(width) * 4 || size.isEmpty()) {
    return result;
  }
  const QSize wanted = size.boundedTo(QSize(width, height));
  // Blocks of fx x fy pixels averaged: between one and two times the size
  // wanted, smoothed down to it at the end.
  const int fx = std::max(1, width / wanted.width());
  const int fy = std::max(1, height / wanted.height());
  // Rounded up so that leftover pixels get a block: 1000 pixels wanted as 300 give fx 3 and 334
  // blocks, the last one pixel wide.
  const int boxedWidth = (width + fx - 1) / fx;
  const int boxedHeight = (height + fy - 1) / fy;
  r.boxed = QImage(boxedWidth, boxedHeight,
                   alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (r.boxed.isNull()) {
    return result;
  }
  r.row.resize(static_cast<std::size_t>(width) * 4);
  r.sums.assign(static_cast<std::size_t>(boxedWidth) * 4, 0);
  for (int y = 0; y < height; ++y) {
    png_read_row(r.png, r.row.data(), nullptr);
    const png_byte* pixel = r.row.data();
    quint64* sum = r.sums.data();
    for (int x = 0; x < width; x += fx, sum += 4) {
      const int end = std::min(width, x + fx);
      quint64 a = 0;
      quint64 red = 0;
      quint64 green = 0;
      quint64 blue = 0;
      for (int at = x; at < end; ++at, pixel += 4) {
        const unsigned opacity = pixel[3];
        a += opacity;
        red += pixel[0] * opacity;
        green += pixel[1] * opacity;
        blue += pixel[2] * opacity;
      }
      sum[0] += a;
      sum[1] += red;
      sum[2] += green;
      sum[3] += blue;
    }
    // With height 10 and fy 4, bands close at rows 3, 7 and 9, the last holding two rows.
    if ((y + 1) % fy == 0 || y + 1 == height) {
      putBoxedRow(r, y / fy, width, fx, y % fy + 1);
    }
  }
  result.outcome = Outcome::reduced;
  result.image = r.boxed.size() == wanted
                     ? r.boxed
                     : r.boxed.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return result;
}
