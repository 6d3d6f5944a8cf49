// Paints the four pictures of the status view (no data, no connection, server
// error, time-out) and the doctor search's "no result" in the app's peach accent with greys, 800 x
// 600 each, so that they stay sharp at their 300-pixel height on high-density screens.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>
#include <functional>

namespace {

const QColor kPeach(0xF1, 0xCC, 0xB3);
const QColor kPeachDeep(0xE2, 0xA9, 0x86);
const QColor kPeachDark(0xC9, 0x8A, 0x66);
const QColor kPeachLight(0xFA, 0xEB, 0xE0);
const QColor kGreyDark(0x61, 0x61, 0x61);
const QColor kGrey(0x9E, 0x9E, 0x9E);
const QColor kGreyLight(0xC7, 0xC7, 0xC7);
const QColor kGreyPale(0xEE, 0xEE, 0xEE);
constexpr int kWidth = 800;
constexpr int kHeight = 600;

QColor alpha(QColor color, int a) {
  color.setAlpha(a);
  return color;
}

QPen line(const QColor& color, double width) {
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The soft round backdrop, the floor shadow and a few sparkles shared by all.
void backdrop(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(alpha(kPeach, 70));
  p.drawEllipse(QPointF(400, 290), 250, 235);
  p.setBrush(alpha(kPeach, 45));
  p.drawEllipse(QPointF(610, 150), 46, 46);
  p.drawEllipse(QPointF(190, 420), 30, 30);
  p.setBrush(alpha(kGrey, 45));
  p.drawEllipse(QPointF(400, 505), 190, 20);
  p.setPen(line(kGreyLight, 5));
  auto sparkle = [&p](QPointF c, double r) {
    p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
    p.drawLine(c - QPointF(0, r), c + QPointF(0, r));
  };
  sparkle({175, 170}, 12);
  sparkle({640, 420}, 10);
  sparkle({560, 80}, 7);
  p.setPen(Qt::NoPen);
  p.setBrush(kGreyLight);
  p.drawEllipse(QPointF(240, 105), 6, 6);
  p.drawEllipse(QPointF(660, 300), 5, 5);
}

// An open, empty box with a magnifying glass searching it.
void noData(QPainter& p) {
  backdrop(p);
  // Inside of the box, seen through the open top.
  QPolygonF inside({{270, 270}, {530, 270}, {560, 230}, {300, 230}});
  p.setPen(Qt::NoPen);
  p.setBrush(kPeachDark);
  p.drawPolygon(inside);
  // Back flaps.
  p.setBrush(kPeachDeep);
  p.drawPolygon(QPolygonF({{300, 230}, {560, 230}, {590, 185}, {330, 185}}));
  // Front of the box.
  QPainterPath front;
  front.addRoundedRect(QRectF(270, 270, 260, 210), 10, 10);
  p.setBrush(kPeach);
  p.drawPath(front);
  // Side of the box.
  p.setBrush(kPeachDeep);
  p.drawPolygon(QPolygonF({{530, 270}, {560, 230}, {560, 440}, {530, 480}}));
  // The left flap, folded open.
  p.setBrush(kPeachDeep);
  p.drawPolygon(QPolygonF({{300, 230}, {270, 270}, {205, 245}, {240, 205}}));
  p.setPen(line(alpha(kPeachDark, 160), 4));
  p.drawLine(QPointF(272, 270), QPointF(528, 270));
  // A label on the front.
  p.setPen(Qt::NoPen);
  p.setBrush(alpha(Qt::white, 200));
  p.drawRoundedRect(QRectF(330, 370, 140, 60), 8, 8);
  p.setBrush(kGreyLight);
  p.drawRoundedRect(QRectF(348, 388, 104, 9), 4, 4);
  p.drawRoundedRect(QRectF(348, 406, 70, 9), 4, 4);
  // The magnifying glass.
  p.save();
  p.translate(545, 185);
  p.rotate(-35);
  p.setPen(Qt::NoPen);
  p.setBrush(kGreyDark);
  p.drawRoundedRect(QRectF(-11, 62, 22, 92), 10, 10);
  p.setBrush(alpha(Qt::white, 190));
  p.setPen(line(kGrey, 14));
  p.drawEllipse(QPointF(0, 0), 62, 62);
  p.setPen(line(alpha(Qt::white, 230), 8));
  p.drawArc(QRectF(-40, -40, 80, 80), 100 * 16, 60 * 16);
  p.restore();
  // A question mark in the lens.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(64);
  font.setBold(true);
  p.setFont(font);
  p.setPen(kPeachDeep);
  p.drawText(QRectF(485, 125, 120, 120), Qt::AlignCenter, QStringLiteral("?"));
}

// A cloud, a Wi-Fi symbol in grey and a peach badge that crosses it out.
void noConnection(QPainter& p) {
  backdrop(p);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  QPainterPath cloud;
  cloud.setFillRule(Qt::WindingFill);
  cloud.addEllipse(QPointF(330, 330), 95, 85);
  cloud.addEllipse(QPointF(440, 285), 115, 110);
  cloud.addEllipse(QPointF(540, 345), 80, 72);
  cloud.addRoundedRect(QRectF(240, 330, 380, 110), 55, 55);
  const QPainterPath outline = cloud.simplified();
  p.drawPath(outline);
  p.setPen(line(kGreyPale, 6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(outline);
  // The Wi-Fi arcs.
  const QPointF base(430, 400);
  for (int i = 0; i < 3; ++i) {
    const double r = 55 + i * 48;
    p.setPen(line(i == 0 ? kGreyDark : kGrey, 22));
    p.drawArc(QRectF(base.x() - r, base.y() - r, 2 * r, 2 * r), 50 * 16, 80 * 16);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kGreyDark);
  p.drawEllipse(base + QPointF(0, -8), 18, 18);
  // The badge.
  const QPointF badge(565, 205);
  p.setBrush(alpha(kPeachDark, 60));
  p.drawEllipse(badge + QPointF(4, 6), 52, 52);
  p.setBrush(kPeachDeep);
  p.drawEllipse(badge, 52, 52);
  p.setPen(line(Qt::white, 13));
  p.drawLine(badge + QPointF(-19, -19), badge + QPointF(19, 19));
  p.drawLine(badge + QPointF(19, -19), badge + QPointF(-19, 19));
}

// Two stacked servers and a peach warning sign in front of them.
void serverError(QPainter& p) {
  backdrop(p);
  for (int i = 0; i < 3; ++i) {
    const QRectF unit(270, 150 + i * 105, 250, 88);
    p.setPen(Qt::NoPen);
    p.setBrush(i == 1 ? kGrey : kGreyLight);
    p.drawRoundedRect(unit, 16, 16);
    p.setBrush(alpha(Qt::white, 150));
    for (int s = 0; s < 3; ++s) {
      p.drawRoundedRect(QRectF(unit.left() + 30, unit.top() + 22 + s * 17, 110, 8), 4, 4);
    }
    p.setBrush(i == 1 ? kPeachDeep : kPeach);
    p.drawEllipse(QPointF(unit.right() - 40, unit.center().y()), 11, 11);
    p.setBrush(alpha(Qt::white, 170));
    p.drawEllipse(QPointF(unit.right() - 72, unit.center().y()), 8, 8);
  }
  p.setPen(line(kGreyLight, 10));
  p.drawLine(QPointF(395, 460), QPointF(395, 500));
  // The warning sign.
  QPainterPath sign;
  const QPointF top(540, 270);
  sign.moveTo(top);
  sign.lineTo(top + QPointF(105, 185));
  sign.lineTo(top + QPointF(-105, 185));
  sign.closeSubpath();
  p.setPen(line(alpha(kPeachDark, 70), 34));
  p.setBrush(alpha(kPeachDark, 70));
  p.drawPath(sign.translated(5, 7));
  p.setPen(line(kPeachDeep, 34));
  p.setBrush(kPeachDeep);
  p.drawPath(sign);
  p.setPen(line(Qt::white, 20));
  p.drawLine(top + QPointF(0, 62), top + QPointF(0, 128));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(top + QPointF(0, 163), 12, 12);
}

// A stopwatch whose peach sector shows the time that has gone by.
void timeout(QPainter& p) {
  backdrop(p);
  const QPointF c(400, 310);
  const double r = 160;
  p.setPen(Qt::NoPen);
  p.setBrush(kGreyDark);
  p.drawRoundedRect(QRectF(c.x() - 30, c.y() - r - 52, 60, 34), 10, 10);
  p.drawRoundedRect(QRectF(c.x() - 12, c.y() - r - 24, 24, 30), 6, 6);
  p.save();
  p.translate(c);
  p.rotate(45);
  p.drawRoundedRect(QRectF(-14, -r - 30, 28, 34), 7, 7);
  p.restore();
  p.setBrush(kGrey);
  p.drawEllipse(c, r + 16, r + 16);
  p.setBrush(Qt::white);
  p.drawEllipse(c, r, r);
  // Time gone by, from twelve o'clock clockwise.
  p.setBrush(kPeach);
  p.drawPie(QRectF(c.x() - r + 18, c.y() - r + 18, 2 * r - 36, 2 * r - 36), 90 * 16, -290 * 16);
  // Ticks.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    const QPointF dir(std::sin(a), -std::cos(a));
    p.setPen(line(i % 3 == 0 ? kGreyDark : kGreyLight, i % 3 == 0 ? 9 : 6));
    p.drawLine(c + dir * (r - 14), c + dir * (r - (i % 3 == 0 ? 40 : 30)));
  }
  // Hands.
  p.setPen(line(kGreyDark, 14));
  const double a = -290 * M_PI / 180 + M_PI / 2;
  p.drawLine(c, c + QPointF(std::cos(a), -std::sin(a)) * (r - 48));
  p.setPen(line(kPeachDark, 10));
  p.drawLine(c, c + QPointF(0, -(r - 70)));
  p.setPen(Qt::NoPen);
  p.setBrush(kGreyDark);
  p.drawEllipse(c, 17, 17);
  p.setBrush(kPeach);
  p.drawEllipse(c, 7, 7);
  // Motion lines.
  p.setPen(line(kGreyLight, 10));
  p.drawLine(QPointF(170, 250), QPointF(215, 250));
  p.drawLine(QPointF(150, 300), QPointF(210, 300));
  p.drawLine(QPointF(175, 350), QPointF(215, 350));
}

// Two doctor cards, one behind the other, and a magnifying glass over them
// that finds nothing: a cross in its lens.
void noResult(QPainter& p) {
  backdrop(p);
  const auto card = [&p](QRectF box, double angle, const QColor& fill) {
    p.save();
    p.translate(box.center());
    p.rotate(angle);
    box.moveCenter({0, 0});
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(kGrey, 50));
    p.drawRoundedRect(box.translated(6, 8), 18, 18);
    p.setBrush(fill);
    p.drawRoundedRect(box, 18, 18);
    // The doctor's portrait: head and shoulders in a peach circle.
    const QPointF face(box.left() + 70, box.top() + 75);
    p.setBrush(kPeachLight);
    p.drawEllipse(face, 44, 44);
    p.setBrush(kPeachDeep);
    p.drawEllipse(face + QPointF(0, -10), 16, 16);
    QPainterPath shoulders;
    shoulders.moveTo(face + QPointF(-30, 34));
    shoulders.quadTo(face + QPointF(0, -2), face + QPointF(30, 34));
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    // Name, speciality and pharmacy lines.
    p.setBrush(kGreyLight);
    p.drawRoundedRect(QRectF(box.left() + 135, box.top() + 45, 130, 14), 7, 7);
    p.drawRoundedRect(QRectF(box.left() + 135, box.top() + 72, 95, 11), 5, 5);
    p.setBrush(kGreyPale);
    p.drawRoundedRect(QRectF(box.left() + 30, box.top() + 140, box.width() - 60, 11), 5, 5);
    p.drawRoundedRect(QRectF(box.left() + 30, box.top() + 162, box.width() - 110, 11), 5, 5);
    p.restore();
  };
  card(QRectF(255, 205, 300, 200), -8, QColor(0xF7, 0xF7, 0xF7));
  card(QRectF(225, 255, 300, 200), 4, Qt::white);
  // The magnifying glass.
  p.save();
  p.translate(540, 215);
  p.rotate(-40);
  p.setPen(Qt::NoPen);
  p.setBrush(kGreyDark);
  p.drawRoundedRect(QRectF(-12, 68, 24, 100), 11, 11);
  p.setBrush(alpha(Qt::white, 200));
  p.setPen(line(kPeachDark, 15));
  p.drawEllipse(QPointF(0, 0), 68, 68);
  p.setPen(line(alpha(Qt::white, 230), 8));
  p.drawArc(QRectF(-44, -44, 88, 88), 100 * 16, 60 * 16);
  p.restore();
  // The cross: nothing found.
  p.setPen(line(kPeachDeep, 16));
  p.drawLine(QPointF(515, 190), QPointF(565, 240));
  p.drawLine(QPointF(565, 190), QPointF(515, 240));
}

bool paint(const QString& path, const std::function<void(QPainter&)>& draw) {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  painter.end();
  return image.save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
  bool ok = paint(out.filePath(QStringLiteral("No_data.png")), noData);
  ok = paint(out.filePath(QStringLiteral("Noconnection.png")), noConnection) && ok;
  ok = paint(out.filePath(QStringLiteral("error.png")), serverError) && ok;
  ok = paint(out.filePath(QStringLiteral("timeout.png")), timeout) && ok;
  ok = paint(out.filePath(QStringLiteral("No_result.png")), noResult) && ok;
  QTextStream(stdout) << (ok ? "painted into " : "failed to paint into ") << out.path() << "\n";
  return ok ? 0 : 1;
}
