/*
 * Paints the still pictures of the account and invoice-check screens in fixed pixel coordinates
 * and returns each as a QImage. Every picture starts from a cleared canvas with a soft disc in the
 * middle, then adds its shapes from back to front, so a later shape hides what it overlaps and the
 * order of the drawing calls is part of the design. Pen and brush are state of the painter that
 * the helpers change too, so each shape sets what it needs before it is drawn. The colours come
 * partly from the shared art palette and partly from the two constants below.
 */
#include "account_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kPaper = QColor(0xFF, 0xFB, 0xF7);
const QColor kGreen = QColor(0x3F, 0xA3, 0x5B);

// A new QImage holds uninitialised pixels, so the fill is what makes the background transparent.
// Without it, stray memory would show wherever nothing is painted.
QImage canvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// The soft disc behind every picture.
void backdrop(QPainter& p, const QPointF& centre, double radius) {
  // The centre is 4% brighter than the rim: the red channel of the peach goes from 241 to about
  // 250. The painter is left with no pen and this gradient as its brush, which is why callers set
  // both before their own shapes.
  QRadialGradient fill(centre, radius);
  fill.setColorAt(0, kArtPeach.lighter(104));
  fill.setColorAt(1, kArtPeach);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawEllipse(centre, radius, radius);
}

// Round caps and joins keep the corners of thick lines soft. The stroke is centred on the shape's
// edge, so a width of 7 reaches 3.5 pixels beyond the rectangle it outlines.
QPen outline(double width) {
  return QPen(kArtInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void sparkle(QPainter& p, const QPointF& at, double size) {
  p.setPen(QPen(kArtDeep, size / 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(at - QPointF(size, 0), at + QPointF(size, 0));
  p.drawLine(at - QPointF(0, size), at + QPointF(0, size));
}

}  // namespace

QImage otpPicture() {
  QImage image = canvas(480, 400);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  backdrop(p, QPointF(240, 205), 185);

  // The envelope's back and the card rising out of it.
  const QRectF envelope(95, 170, 290, 180);
  p.setPen(outline(7));
  p.setBrush(kArtDeep.lighter(135));
  p.drawRoundedRect(envelope, 14, 14);
  const QRectF card(125, 70, 230, 190);
  p.setBrush(kPaper);
  p.drawRoundedRect(card, 12, 12);
  // Five code boxes on the card, the first three filled.
  for (int i = 0; i < 5; ++i) {
    // The boxes start at x 143, 183, 223, 263 and 303, and the last one ends at 335, inside the
    // card, which spans 125 to 355. A change in the number of boxes needs a new step or start to
    // stay within it.
    const QRectF box(143 + i * 40, 150, 32, 40);
    p.setPen(outline(4));
    p.setBrush(i < 3 ? kArtPeach : kPaper);
    p.drawRoundedRect(box, 6, 6);
    // The dot switches the outline off, which is why the pen is set again at the top of each pass.
    if (i < 3) {
      p.setPen(Qt::NoPen);
      p.setBrush(kArtInk);
      p.drawEllipse(box.center(), 6, 6);
    }
  }
  p.setPen(QPen(kArtInk.lighter(250), 8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(150, 100), QPointF(290, 100));
  p.drawLine(QPointF(150, 124), QPointF(240, 124));

  // The envelope's front folds over the card.
  QPainterPath front;
  // The upper edge is a V that runs from y 200 at both sides down to 290 in the middle. The card
  // reaches down to 260, so its lower corners disappear behind the front, while the code boxes end
  // at 190 and stay in full view.
  front.moveTo(envelope.topLeft() + QPointF(0, 30));
  front.lineTo(envelope.center() + QPointF(0, 30));
  front.lineTo(envelope.topRight() + QPointF(0, 30));
  front.lineTo(envelope.bottomRight() - QPointF(0, 14));
  // The two lower corners bend over 14 pixels to match the corner radius of the envelope's back,
  // which would otherwise show around them.
  front.quadTo(envelope.bottomRight(), envelope.bottomRight() - QPointF(14, 0));
  front.lineTo(envelope.bottomLeft() + QPointF(14, 0));
  front.quadTo(envelope.bottomLeft(), envelope.bottomLeft() - QPointF(0, 14));
  front.closeSubpath();
  p.setPen(outline(7));
  p.setBrush(kArtDeep.lighter(115));
  p.drawPath(front);
  p.setPen(outline(5));
  p.drawLine(envelope.bottomLeft() + QPointF(12, -10), envelope.center() + QPointF(-30, 60));
  p.drawLine(envelope.bottomRight() + QPointF(-12, -10), envelope.center() + QPointF(30, 60));

  // A shield with a check: the code keeps the account safe.
  QPainterPath shield;
  // Every point of the shield and its tick is an offset from this one, so changing it moves both
  // together. The left half of the outline mirrors the right half with the sign of x reversed;
  // edit the curves in pairs to keep it symmetrical.
  const QPointF s(372, 110);
  shield.moveTo(s + QPointF(0, -48));
  shield.cubicTo(s + QPointF(22, -36), s + QPointF(40, -36), s + QPointF(48, -36));
  shield.cubicTo(s + QPointF(48, 10), s + QPointF(30, 40), s + QPointF(0, 56));
  shield.cubicTo(s + QPointF(-30, 40), s + QPointF(-48, 10), s + QPointF(-48, -36));
  shield.cubicTo(s + QPointF(-40, -36), s + QPointF(-22, -36), s + QPointF(0, -48));
  p.setPen(outline(6));
  p.setBrush(kGreen);
  p.drawPath(shield);
  p.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  QPainterPath tick;
  tick.moveTo(s + QPointF(-20, 2));
  tick.lineTo(s + QPointF(-5, 18));
  tick.lineTo(s + QPointF(22, -14));
  p.drawPath(tick);

  sparkle(p, QPointF(85, 110), 14);
  sparkle(p, QPointF(410, 300), 10);
  p.end();
  return image;
}

// The same build-up on a smaller square. The disc's radius of 112 leaves 8 pixels free at each
// side, and the green circle with half its outline reaches 81.5, so a peach ring of about 30
// pixels remains around it.
QImage donePicture() {
  QImage image = canvas(240, 240);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(120, 120);
  backdrop(p, centre, 112);
  p.setPen(outline(7));
  p.setBrush(kGreen);
  p.drawEllipse(centre, 78, 78);
  p.setPen(QPen(Qt::white, 18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  QPainterPath tick;
  tick.moveTo(centre + QPointF(-38, 2));
  tick.lineTo(centre + QPointF(-10, 30));
  tick.lineTo(centre + QPointF(40, -26));
  p.drawPath(tick);
  p.end();
  return image;
}

QImage forgotPasswordPicture() {
  QImage image = canvas(480, 400);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  backdrop(p, QPointF(240, 205), 185);

  // The padlock: shackle, body and a question mark on it.
  p.setPen(QPen(kArtInk, 26, Qt::SolidLine, Qt::RoundCap));
  // The backdrop's gradient is still the current brush here, and drawPath fills an open path as if
  // it were closed. Without this line the opening of the shackle would be painted over.
  p.setBrush(Qt::NoBrush);
  QPainterPath shackle;
  shackle.moveTo(180, 190);
  shackle.lineTo(180, 135);
  // Angles are in degrees, counter-clockwise from three o'clock. The arc starts at 180, which is
  // the point (180, 135) where the left leg ends, and the negative sweep takes it clockwise over
  // the top to (300, 135).
  shackle.arcTo(QRectF(180, 70, 120, 130), 180, -180);
  shackle.lineTo(300, 190);
  p.drawPath(shackle);
  // The same path is stroked again with a narrower pen: 10 over 26 leaves a dark border of 8
  // pixels on either side. The legs end at y 190, below the top of the body at 180, so the body
  // drawn next covers their ends.
  p.setPen(QPen(kArtDeep.lighter(150), 10, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(shackle);
  const QRectF body(140, 180, 200, 170);
  p.setPen(outline(7));
  p.setBrush(kArtDeep);
  p.drawRoundedRect(body, 22, 22);
  p.setPen(Qt::NoPen);
  p.setBrush(kArtDeep.lighter(118));
  p.drawRoundedRect(body.adjusted(12, 12, -12, -100), 12, 12);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  // A size in pixels keeps the question mark in proportion to the lock whatever the screen's
  // resolution.
  font.setPixelSize(110);
  p.setFont(font);
  p.setPen(kPaper);
  p.drawText(body.adjusted(0, 10, 0, 0), Qt::AlignCenter, QStringLiteral("?"));

  // A key leaning on the lock.
  p.save();
  // The key is drawn in its own coordinates, with the middle of its ring at the origin and the
  // blade along the x axis. Negative angles turn counter-clockwise, so the blade points up to the
  // right. The restore after it is needed because the sparkles use picture coordinates again.
  p.translate(362, 268);
  p.rotate(-35);
  p.setPen(outline(6));
  p.setBrush(QColor(0xF2, 0xC1, 0x4E));
  p.drawEllipse(QPointF(0, 0), 34, 34);
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(-6, 0), 11, 11);
  p.setBrush(QColor(0xF2, 0xC1, 0x4E));
  QPainterPath blade;
  // The blade begins at 30, inside the ring's radius of 34, so the two overlap without a gap.
  blade.moveTo(30, -9);
  blade.lineTo(118, -9);
  blade.lineTo(118, 9);
  blade.lineTo(104, 9);
  blade.lineTo(104, 26);
  blade.lineTo(88, 26);
  blade.lineTo(88, 9);
  blade.lineTo(74, 9);
  blade.lineTo(74, 20);
  blade.lineTo(60, 20);
  blade.lineTo(60, 9);
  blade.lineTo(30, 9);
  blade.closeSubpath();
  p.drawPath(blade);
  p.restore();

  sparkle(p, QPointF(96, 120), 14);
  sparkle(p, QPointF(392, 96), 10);
  p.end();
  return image;
}

QImage checkingBoxesPicture() {
  QImage image = canvas(480, 400);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  backdrop(p, QPointF(240, 205), 185);

  // The board, its paper and the clip.
  const QRectF board(130, 50, 210, 300);
  p.setPen(outline(7));
  p.setBrush(kArtDeep);
  p.drawRoundedRect(board, 18, 18);
  const QRectF paper = board.adjusted(18, 34, -18, -18);
  p.setPen(outline(5));
  p.setBrush(kPaper);
  p.drawRoundedRect(paper, 8, 8);
  p.setPen(outline(6));
  p.setBrush(kArtInk.lighter(260));
  p.drawRoundedRect(QRectF(192, 34, 86, 36), 10, 10);

  // Three rows: two boxes ticked, the last one still open.
  for (int i = 0; i < 3; ++i) {
    // The paper runs from (148, 84) to (322, 332), so the boxes sit at x 166 and at y 112, 188 and
    // 264. The last ends at 304; a fourth row at this step would fall off the paper.
    const QRectF box(paper.left() + 18, paper.top() + 28 + i * 76, 40, 40);
    p.setPen(outline(5));
    p.setBrush(i < 2 ? kArtPeach : kPaper);
    p.drawRoundedRect(box, 7, 7);
    if (i < 2) {
      QPainterPath tick;
      tick.moveTo(box.center() + QPointF(-12, 0));
      tick.lineTo(box.center() + QPointF(-3, 10));
      tick.lineTo(box.center() + QPointF(15, -14));
      p.setPen(QPen(kGreen, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPath(tick);
    }
    p.setPen(QPen(kArtInk.lighter(250), 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(box.right() + 18, box.top() + 12),
               QPointF(paper.right() - 18, box.top() + 12));
    p.drawLine(QPointF(box.right() + 18, box.top() + 30),
               QPointF(paper.right() - 50, box.top() + 30));
  }

  // The magnifying glass over the last row.
  const QPointF lens(338, 286);
  // The handle goes first. It starts about 51 pixels from the centre, just within the lens's
  // radius of 52, so the rim covers its round end.
  p.setPen(QPen(kArtInk, 20, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(lens + QPointF(36, 36), lens + QPointF(82, 82));
  p.setPen(outline(9));
  QColor glass = kArtPeach.lighter(112);
  // Partial opacity lets the ends of the last row's lines show through the lens.
  glass.setAlpha(150);
  p.setBrush(glass);
  p.drawEllipse(lens, 52, 52);
  p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // drawArc counts in sixteenths of a degree: the glint runs from 100 to 170 degrees, at the upper
  // left of the lens.
  p.drawArc(QRectF(lens - QPointF(34, 34), QSizeF(68, 68)), 100 * 16, 70 * 16);

  sparkle(p, QPointF(92, 118), 14);
  sparkle(p, QPointF(400, 100), 10);
  p.end();
  return image;
}
