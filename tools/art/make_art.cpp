// Draws the application's logo pictures: the sign-in logos for the light and
// the dark theme and the splash screen's animated logo (a GIF), and the
// pictures of the account screens (account_pictures.h); with --photos, the
// portraits of the sandbox's seeded accounts. Run by hand; the pictures it
// writes are committed under app/assets/img/ and tools/sandbox/seed_photos/.
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <vector>

#include "account_pictures.h"
#include "avatars.h"

namespace {

// The mark: a peach disc with a K whose stem ends in a heartbeat line.
// `progress` (0..1) draws the heartbeat partly, for the animation.
void drawMark(QPainter& p, const QRectF& box, double progress, double pulse) {
  p.setRenderHint(QPainter::Antialiasing);
  // The pulse, from 0 to 1, scales only the disc and its rim, between 92% and 100% of half the
  // box. The letter is measured from the box itself and stays still while the disc beats.
  const double r = box.width() / 2 * (0.92 + 0.08 * pulse);
  const QPointF c = box.center();
  QRadialGradient fill(c, r);
  fill.setColorAt(0, kArtPeach.lighter(108));
  fill.setColorAt(1, kArtPeach);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawEllipse(c, r, r);
  p.setPen(QPen(kArtDeep, box.width() * 0.035));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r * 0.97, r * 0.97);

  const double u = box.width() / 100.0;
  QPen stroke(kArtInk, 9 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(stroke);
  const QPointF o = box.topLeft();
  p.drawLine(o + QPointF(36 * u, 26 * u), o + QPointF(36 * u, 74 * u));
  p.drawLine(o + QPointF(38 * u, 52 * u), o + QPointF(66 * u, 26 * u));

  // The lower arm of the K is a heartbeat trace.
  QPainterPath beat;
  beat.moveTo(o + QPointF(40 * u, 52 * u));
  beat.lineTo(o + QPointF(50 * u, 52 * u));
  beat.lineTo(o + QPointF(55 * u, 40 * u));
  beat.lineTo(o + QPointF(61 * u, 68 * u));
  beat.lineTo(o + QPointF(66 * u, 56 * u));
  beat.lineTo(o + QPointF(74 * u, 74 * u));
  QPen trace(kArtDeep.darker(130), 7 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(trace);
  if (progress >= 1.0) {
    p.drawPath(beat);
  } else {
    // The partial trace is sampled at 80 equal distances along the path and joined by straight
    // lines. percentAtLength turns a distance into the parameter that pointAtPercent expects. At a
    // progress of 0.5, step 40 lies a quarter of the way along and step 80 at the half. The trace
    // has straight segments, so sampling can only trim its corners slightly.
    const double length = beat.length() * progress;
    QPainterPath part;
    part.moveTo(beat.pointAtPercent(0));
    const int steps = 80;
    for (int i = 1; i <= steps; ++i) {
      const double at = beat.percentAtLength(length * i / steps);
      part.lineTo(beat.pointAtPercent(at));
    }
    p.drawPath(part);
  }
}

QImage logo(bool dark) {
  QImage image(600, 200, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  drawMark(p, QRectF(10, 10, 180, 180), 1.0, 1.0);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  // The largest size at which the word fits beside the mark.
  int size = 92;
  // The size is lowered after it has been set, so the font keeps the size that was last measured:
  // if 92 fits, it stays 92 although the variable already says 90. The second condition ends the
  // search at 22 pixels even if the word is still too wide.
  do {
    font.setPixelSize(size);
    size -= 2;
  } while (QFontMetrics(font).horizontalAdvance(QStringLiteral("Kestalon")) > 375 && size > 20);
  p.setFont(font);
  p.setPen(dark ? kArtPeach : kArtInk);
  p.drawText(QRectF(205, 20, 395, 120), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Kestalon"));
  // Copied from the fitted font to keep its family; size, weight and spacing are then set anew, so
  // the lower line does not shrink with the word above it.
  QFont small = font;
  small.setPixelSize(26);
  small.setBold(false);
  small.setLetterSpacing(QFont::AbsoluteSpacing, 6);
  p.setFont(small);
  p.setPen(dark ? QColor(0xDD, 0xDD, 0xDD) : kArtDeep);
  p.drawText(QRectF(210, 130, 390, 40), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("FIELD FORCE"));
  return image;
}

// A minimal GIF89a writer: a global palette of 256 colours, LZW-compressed
// frames, looping for ever.
class GifWriter {
 public:
  // Call begin once, then frame for each picture, then end; go no further if begin returns false.
  // The palette must have exactly 256 entries, because the header announces that many, and entry 0
  // is reserved for transparent pixels. Frames must be at least as large as the given width and
  // height.
  explicit GifWriter(const QString& path, int width, int height, std::vector<QRgb> palette)
      : file_(path), width_(width), height_(height), palette_(std::move(palette)) {}

  bool begin() {
    if (!file_.open(QIODevice::WriteOnly)) {
      return false;
    }
    file_.write("GIF89a");
    word(width_);
    word(height_);
    byte(0xF7);  // global colour table of 256 entries
    byte(0);
    byte(0);
    for (QRgb rgb : palette_) {
      byte(qRed(rgb));
      byte(qGreen(rgb));
      byte(qBlue(rgb));
    }
    // The length is passed explicitly because the block contains zero bytes, at which a plain
    // string write would stop. The zero loop count at its end means repeat without limit.
    file_.write("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    return true;
  }

  void frame(const QImage& image, int delayCs) {
    file_.write("\x21\xF9\x04", 3);
    // Clearing each frame before the next matters because the disc shrinks as well as grows;
    // otherwise the rim of a larger frame would remain visible around a smaller one. The delay
    // that follows is in hundredths of a second.
    byte(0x09);  // restore to background; transparent index
    word(delayCs);
    byte(0);  // transparent colour: index 0
    byte(0);
    byte(0x2C);
    word(0);
    word(0);
    word(width_);
    word(height_);
    byte(0);
    std::vector<int> indices;
    indices.reserve(size_t(width_) * height_);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        indices.push_back(nearest(image.pixel(x, y)));
      }
    }
    lzw(indices);
  }

  void end() {
    byte(0x3B);
    file_.close();
  }

 private:
  // GIF has no partial transparency, so a pixel is either dropped to index 0 or treated as opaque.
  // The search begins at 1, so that an opaque white pixel does not become transparent. On equal
  // distances the lower index wins.
  int nearest(QRgb pixel) const {
    if (qAlpha(pixel) < 128) {
      return 0;
    }
    int best = 1;
    int bestDistance = 1 << 30;
    for (int i = 1; i < int(palette_.size()); ++i) {
      const int dr = qRed(pixel) - qRed(palette_[i]);
      const int dg = qGreen(pixel) - qGreen(palette_[i]);
      const int db = qBlue(pixel) - qBlue(palette_[i]);
      const int d = dr * dr + dg * dg + db * db;
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    return best;
  }

  // Plain LZW with the table reset whenever it fills, 8-bit minimum code size.
  void lzw(const std::vector<int>& indices) {
    const int clear = 256;
    const int stop = 257;
    byte(8);
    std::vector<unsigned char> out;
    unsigned bits = 0;
    int bitCount = 0;
    int codeSize = 9;
    // Codes are packed from the lowest bit upwards. Fewer than 8 bits remain after each call, so
    // with a code of at most 12 bits the buffer holds no more than 19.
    auto put = [&](int code) {
      bits |= unsigned(code) << bitCount;
      bitCount += codeSize;
      while (bitCount >= 8) {
        out.push_back(bits & 0xFF);
        bits >>= 8;
        bitCount -= 8;
      }
    };
    // One row of 256 cells per code: the cell for a prefix and the next pixel holds the code of
    // the longer string, or -1 if it is not known yet. Codes 256 and 257 are taken, so new strings
    // start at 258.
    std::vector<int> table(4096 * 256, -1);
    int next = 258;
    put(clear);
    int prefix = indices.empty() ? 0 : indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
      const int k = indices[i];
      const int found = table[size_t(prefix) * 256 + k];
      if (found >= 0) {
        prefix = found;
        continue;
      }
      put(prefix);
      if (next < 4096) {
        table[size_t(prefix) * 256 + k] = next++;
        // The width grows only once code 512 itself has been assigned, that is when next becomes
        // 513, because a decoder builds its table one code behind the encoder. Growing earlier
        // would put the two out of step.
        if (next > (1 << codeSize) && codeSize < 12) {
          ++codeSize;
        }
      } else {
        put(clear);
        std::fill(table.begin(), table.end(), -1);
        next = 258;
        codeSize = 9;
      }
      // The pixel that broke the match begins the next string, also after a table reset, so no
      // pixel is lost.
      prefix = k;
    }
    put(prefix);
    put(stop);
    if (bitCount > 0) {
      out.push_back(bits & 0xFF);
    }
    // Image data is stored in blocks of at most 255 bytes, each led by its length: 600 bytes
    // become 255, 255 and 90. The zero byte after the loop ends the chain.
    for (size_t at = 0; at < out.size(); at += 255) {
      const size_t n = std::min<size_t>(255, out.size() - at);
      byte(int(n));
      file_.write(reinterpret_cast<const char*>(out.data() + at), qint64(n));
    }
    byte(0);
  }

  void byte(int value) { file_.putChar(char(value & 0xFF)); }
  // Low byte first, as GIF requires: 160 is written as A0 00.
  void word(int value) {
    byte(value);
    byte(value >> 8);
  }

  QFile file_;
  int width_;
  int height_;
  std::vector<QRgb> palette_;
};

std::vector<QRgb> rampPalette() {
  // Index 0 is transparent; the rest blend the logo's colours.
  std::vector<QRgb> palette{qRgb(255, 255, 255)};
  const QColor stops[] = {Qt::white, kArtPeach, kArtDeep, kArtDeep.darker(130), kArtInk};
  // Each of the four ramps gets 63 entries, which with index 0 makes 253; the loop at the end adds
  // three more to reach 256. A ramp stops just short of its end colour, because the next one
  // starts with it, so pure ink enters through that padding.
  const int perRamp = 255 / 4;
  for (int s = 0; s < 4; ++s) {
    for (int i = 0; i < perRamp; ++i) {
      const double t = double(i) / perRamp;
      const QColor a = stops[s];
      const QColor b = stops[s + 1];
      palette.push_back(qRgb(int(a.red() + (b.red() - a.red()) * t),
                             int(a.green() + (b.green() - a.green()) * t),
                             int(a.blue() + (b.blue() - a.blue()) * t)));
    }
  }
  while (palette.size() < 256) {
    palette.push_back(kArtInk.rgb());
  }
  return palette;
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts need a running QGuiApplication, so it has to exist before the first picture with text is
  // drawn.
  QGuiApplication application(argc, argv);
  if (argc == 3 && QByteArray(argv[1]) == "--photos") {
    const QString folder = QString::fromLocal8Bit(argv[2]);
    // Portraits are numbered from 1 with two digits, photo_01 to photo_17, and the number is also
    // the index that decides how each one looks.
    for (int i = 1; i <= 17; ++i) {
      const QString name =
          QStringLiteral("%1/photo_%2.png").arg(folder).arg(i, 2, 10, QLatin1Char('0'));
      if (!avatar(i, 256).save(name)) {
        std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(name));
        return 1;
      }
    }
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: make_art <folder for the pictures> | make_art --photos <folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // The first failed save ends the run with status 1, and files already written stay in place.
  // Status 2 is kept for wrong arguments.
  if (!logo(false).save(folder + "/l2.png") || !logo(true).save(folder + "/l3.png")) {
    std::fprintf(stderr, "make_art: cannot write the logos\n");
    return 1;
  }
  if (!otpPicture().save(folder + "/otp_image.png") || !donePicture().save(folder + "/done.png") ||
      !forgotPasswordPicture().save(folder + "/Forgot_password.png") ||
      !checkingBoxesPicture().save(folder + "/Checking_boxes.png")) {
    std::fprintf(stderr, "make_art: cannot write the account pictures\n");
    return 1;
  }
  const int side = 160;
  GifWriter gif(folder + "/animated_logo.gif", side, side, rampPalette());
  if (!gif.begin()) {
    std::fprintf(stderr, "make_art: cannot write the animated logo\n");
    return 1;
  }
  const int frames = 30;
  for (int i = 0; i < frames; ++i) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Time runs from 0 to 29/30 and never reaches 1, so the pulse flows into the first frame
    // without a repeated picture. The trace is complete once t reaches 0.625: frame 18 shows 96%
    // of it, and frames 19 to 29 show all. At 5 hundredths per frame, one loop lasts 1.5 seconds.
    const double t = double(i) / frames;
    const double progress = std::min(1.0, t * 1.6);
    const double pulse = 0.5 + 0.5 * std::sin(t * 2 * M_PI);
    drawMark(p, QRectF(8, 8, side - 16, side - 16), progress, pulse);
    p.end();
    gif.frame(image, 5);
  }
  gif.end();
  return 0;
}
