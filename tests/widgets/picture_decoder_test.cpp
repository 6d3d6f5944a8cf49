// The decoding of fetched pictures: the size a picture takes for its box,
// and pictures of every stored kind reduced to it with their colours.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "widgets/picture_decoder.h"

namespace {

TEST(PictureDecoderTest, APictureMeetsItsBoxAndIsNeverEnlarged) {
  const struct {
    QSize natural;
    QSize box;
    Qt::AspectRatioMode mode;
    QSize kept;
  } cases[] = {
      {{5600, 5600}, {60, 80}, Qt::KeepAspectRatioByExpanding, {80, 80}},
      {{5600, 5600}, {800, 600}, Qt::KeepAspectRatio, {600, 600}},
      {{5600, 2800}, {1920, 150}, Qt::IgnoreAspectRatio, {1920, 150}},
      {{40, 30}, {800, 600}, Qt::KeepAspectRatio, {40, 30}},
      {{40, 30}, {60, 80}, Qt::KeepAspectRatioByExpanding, {40, 30}},
      {{100, 30}, {60, 80}, Qt::IgnoreAspectRatio, {60, 30}},
      {{100, 1}, {10, 10}, Qt::KeepAspectRatio, {10, 1}},
      {{300, 200}, {}, Qt::IgnoreAspectRatio, {300, 200}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureDecoder::targetSize(c.natural, {c.box, c.mode}), c.kept)
        << c.natural.width() << "x" << c.natural.height() << " in " << c.box.width() << "x"
        << c.box.height();
  }
}

QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes;
}

// A picture 630 x 420, its left third red and the rest blue (half
// transparent where it can be), stored as each kind of file.
TEST(PictureDecoderTest, EveryKindOfPictureIsReducedWithItsColours) {
  QImage colours(630, 420, QImage::Format_ARGB32);
  colours.fill(QColor(0, 0, 255, 128));
  for (int y = 0; y < colours.height(); ++y) {
    for (int x = 0; x < 210; ++x) {
      colours.setPixelColor(x, y, QColor(255, 0, 0, 128));
    }
  }
  const QImage opaque = colours.convertToFormat(QImage::Format_RGB32);
  // A palette whose entries are half transparent (a tRNS chunk).
  QImage seeThrough(colours.size(), QImage::Format_Indexed8);
  seeThrough.setColorTable({qRgba(255, 0, 0, 128), qRgba(0, 0, 255, 128)});
  for (int y = 0; y < seeThrough.height(); ++y) {
    for (int x = 0; x < seeThrough.width(); ++x) {
      seeThrough.setPixel(x, y, x < 210 ? 0 : 1);
    }
  }
  const struct {
    const char* kind;
    QByteArray bytes;
    int alpha;
  } pictures[] = {
      {"palette PNG", encoded(opaque.convertToFormat(QImage::Format_Indexed8), "PNG"), 255},
      {"32-bit PNG with alpha", encoded(colours, "PNG"), 128},
      {"24-bit PNG", encoded(opaque.convertToFormat(QImage::Format_RGB888), "PNG"), 255},
      {"palette PNG with transparency", encoded(seeThrough, "PNG"), 128},
      {"64-bit PNG", encoded(colours.convertToFormat(QImage::Format_RGBA64), "PNG"), 128},
      {"JPEG", encoded(opaque, "JPEG"), 255},
      {"BMP", encoded(opaque, "BMP"), 255},
  };
  for (const auto& picture : pictures) {
    const PictureDecoder::Result result =
        PictureDecoder::decodeNow(picture.bytes, {{63, 42}, Qt::IgnoreAspectRatio});
    ASSERT_EQ(result.image.size(), QSize(63, 42)) << picture.kind;
    EXPECT_EQ(result.natural, QSize(630, 420)) << picture.kind;
    const QColor left = result.image.pixelColor(10, 20);
    const QColor right = result.image.pixelColor(50, 20);
    EXPECT_GT(left.red(), 230) << picture.kind;
    EXPECT_LT(left.blue(), 25) << picture.kind;
    EXPECT_GT(right.blue(), 230) << picture.kind;
    EXPECT_LT(right.red(), 25) << picture.kind;
    EXPECT_NEAR(right.alpha(), picture.alpha, 2) << picture.kind;
  }
  EXPECT_TRUE(PictureDecoder::decodeNow("not a picture", {{63, 42}}).image.isNull());
}

// A PNG whose rows stop early is no picture, whether it is reduced a row at a
// time or decoded as it is stored; it is not refused for its size.
TEST(PictureDecoderTest, APngCutShortIsNoPicture) {
  QImage noise(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x) {
      noise.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x + y * 3) % 256));
    }
  }
  const QByteArray whole = encoded(noise, "PNG");
  const QByteArray cut = whole.left(whole.size() / 2);
  for (const QSize box : {QSize(30, 20), QSize(300, 200)}) {
    const PictureDecoder::Result result =
        PictureDecoder::decodeNow(cut, {box, Qt::KeepAspectRatio});
    EXPECT_TRUE(result.image.isNull()) << box.width();
    EXPECT_FALSE(result.tooLarge) << box.width();
    EXPECT_EQ(result.natural, QSize(300, 200)) << box.width();
  }
  EXPECT_EQ(PictureDecoder::decodeNow(whole, {{30, 20}, Qt::KeepAspectRatio}).image.size(),
            QSize(30, 20));
}

}  // namespace
