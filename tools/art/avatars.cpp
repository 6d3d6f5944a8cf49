/*
 * Draws a stylised portrait whose colours and features follow from the index alone, so the same
 * index and side give the same picture each time. Remainders of the index choose entries from the
 * colour tables and decide between a scarf and short hair. The shapes are then painted from back
 * to front on a grid of 100 units that is scaled to the requested side.
 */
#include "avatars.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QColor kBackgrounds[][2] = {
    {QColor(0xF6, 0xD8, 0xC4), QColor(0xE9, 0xA9, 0x86)},
    {QColor(0xC9, 0xE4, 0xF2), QColor(0x7F, 0xAF, 0xD3)},
    {QColor(0xD8, 0xEC, 0xD0), QColor(0x8D, 0xC0, 0x87)},
    {QColor(0xEC, 0xDB, 0xF3), QColor(0xB2, 0x92, 0xCF)},
    {QColor(0xF8, 0xEB, 0xC0), QColor(0xE2, 0xB9, 0x5B)},
    {QColor(0xD9, 0xDD, 0xE3), QColor(0x8E, 0x98, 0xA6)},
};
const QColor kSkins[] = {QColor(0xF1, 0xC2, 0x9A), QColor(0xD9, 0xA0, 0x73),
                         QColor(0xC0, 0x85, 0x5C), QColor(0x9C, 0x6A, 0x47),
                         QColor(0xE6, 0xB4, 0x8C)};
const QColor kHair[] = {QColor(0x2B, 0x1E, 0x16), QColor(0x4A, 0x31, 0x22),
                        QColor(0x1A, 0x1A, 0x1A), QColor(0x6B, 0x4A, 0x2F)};
const QColor kClothes[] = {QColor(0x2F, 0x4B, 0x7C), QColor(0x2A, 0x7F, 0x86),
                           QColor(0x3E, 0x6B, 0x4F), QColor(0x7A, 0x2E, 0x3B),
                           QColor(0x44, 0x44, 0x4C), QColor(0xFF, 0xFF, 0xFF)};

}  // namespace

QImage avatar(int index, int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // One unit is a hundredth of the side, so at 256 pixels it is 2.56 and the shoulders, at 70
  // units, begin near pixel 179.
  const double u = side / 100.0;
  const auto& background = kBackgrounds[index % 6];
  QLinearGradient sky(0, 0, 0, side);
  sky.setColorAt(0, background[0]);
  sky.setColorAt(1, background[1]);
  // The opaque gradient covers every pixel, which is why the image is not cleared beforehand.
  p.fillRect(image.rect(), sky);

  // The index must not be negative, as a negative remainder would read before the table. The
  // factors 3 and 5 share no divisor with the table sizes 5 and 6, so every colour can come up.
  // Index 1 takes skin 4, hair 3 and clothes 2.
  const QColor skin = kSkins[(index * 3 + 1) % 5];
  const QColor hair = kHair[(index + 2) % 4];
  const QColor cloth = kClothes[(index * 5 + 3) % 6];
  const bool scarf = index % 2 == 1;  // a head scarf, or short hair

  // Shoulders.
  QPainterPath body;
  body.moveTo(12 * u, 100 * u);
  body.cubicTo(14 * u, 78 * u, 30 * u, 70 * u, 50 * u, 70 * u);
  body.cubicTo(70 * u, 70 * u, 86 * u, 78 * u, 88 * u, 100 * u);
  body.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(cloth);
  p.drawPath(body);
  // Neck.
  p.setBrush(skin.darker(112));
  p.drawRoundedRect(QRectF(43 * u, 56 * u, 14 * u, 18 * u), 5 * u, 5 * u);

  if (scarf) {
    // The scarf can land on the same entry as the clothes, as with index 1, where both are entry
    // 2. That happens only when the index leaves 1 on division by 3, and then the scarf is
    // darkened, so the two stay distinct.
    const QColor cover = kClothes[(index + 1) % 6].darker(index % 3 == 0 ? 100 : 115);
    p.setBrush(cover);
    p.drawEllipse(QPointF(50 * u, 42 * u), 25 * u, 28 * u);
    p.drawRoundedRect(QRectF(27 * u, 44 * u, 46 * u, 32 * u), 14 * u, 14 * u);
  }
  // Face.
  QRadialGradient face(QPointF(46 * u, 38 * u), 24 * u);
  face.setColorAt(0, skin.lighter(106));
  face.setColorAt(1, skin);
  p.setBrush(face);
  p.drawEllipse(QPointF(50 * u, 43 * u), 17 * u, 20 * u);
  if (!scarf) {
    p.setBrush(hair);
    QPainterPath top;
    top.moveTo(32 * u, 42 * u);
    top.cubicTo(30 * u, 20 * u, 44 * u, 16 * u, 52 * u, 17 * u);
    top.cubicTo(64 * u, 17 * u, 71 * u, 26 * u, 68 * u, 42 * u);
    top.cubicTo(64 * u, 32 * u, 56 * u, 28 * u, 46 * u, 29 * u);
    top.cubicTo(40 * u, 30 * u, 35 * u, 34 * u, 32 * u, 42 * u);
    p.drawPath(top);
    if (index % 4 == 0) {  // a beard (the smile is drawn over it lighter)
      QPainterPath beard;
      beard.moveTo(34 * u, 46 * u);
      beard.cubicTo(36 * u, 66 * u, 64 * u, 66 * u, 66 * u, 46 * u);
      beard.cubicTo(60 * u, 56 * u, 40 * u, 56 * u, 34 * u, 46 * u);
      p.drawPath(beard);
    }
  }
  // Eyes and a smile.
  p.setBrush(QColor(0x2B, 0x2B, 0x2B));
  p.drawEllipse(QPointF(43.5 * u, 42 * u), 1.8 * u, 2.1 * u);
  p.drawEllipse(QPointF(56.5 * u, 42 * u), 1.8 * u, 2.1 * u);
  // Must match the condition under which the beard is drawn above, since it picks the light smile
  // that stands out against it.
  const bool beard = !scarf && index % 4 == 0;
  p.setPen(
      QPen(beard ? skin.lighter(130) : skin.darker(150), 1.6 * u, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // From 200 degrees through 340, the lower part of the ellipse, so the mouth curves upwards at
  // its ends.
  p.drawArc(QRectF(44 * u, 45 * u, 12 * u, 9 * u), 200 * 16, 140 * 16);
  p.end();
  return image;
}
