/*
 * Draws the icon for each leave status and picks the tooltip colours that go with it. Refused and
 * pending get a bare red glyph, the other two a glyph on a filled square, and the tooltip
 * backgrounds come from the same three colour constants, so a changed constant alters mark and
 * tooltip together.
 */
#include "model/vacation/decision_marks.h"

#include <QPainter>
#include <QPixmap>
#include <array>

#include "model/theme/app_icons.h"

namespace {

constexpr int kDecisionMarkSide = 22;
constexpr qreal kDecisionMarkScale = 2.0;

const QColor kDecisionMarkRed = QColor::fromRgba(0xFFF44336);
const QColor kDecisionMarkYellow = QColor::fromRgba(0xFFFFC107);
const QColor kDecisionMarkGreen = QColor::fromRgba(0xFF4CAF50);

QIcon plainDecisionMark(const FontGlyph& glyph, QColor color) {
  return QIcon(glyphPixmap(glyph, color, kDecisionMarkSide, kDecisionMarkScale));
}

// The glyph on a filled rounded square.
QIcon squareDecisionMark(const FontGlyph& glyph, QColor fill, QColor ink) {
  // Backed by 22 * 2.0 = 44 pixels a side; with the ratio set, the painter below works in the 22
  // logical units, so the 3-unit inset leaves a 16-unit glyph.
  QPixmap pixmap(QSize(kDecisionMarkSide, kDecisionMarkSide) * kDecisionMarkScale);
  pixmap.setDevicePixelRatio(kDecisionMarkScale);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(0, 0, kDecisionMarkSide, kDecisionMarkSide), 5, 5);
  painter.drawPixmap(QRectF(3, 3, kDecisionMarkSide - 6, kDecisionMarkSide - 6),
                     glyphPixmap(glyph, ink, kDecisionMarkSide - 6, kDecisionMarkScale), QRectF());
  painter.end();
  return QIcon(pixmap);
}

}  // namespace

QIcon decisionMark(DecisionStatus status) {
  // Built on the first call and not at start-up, since a QPixmap needs a running QGuiApplication.
  // The order must follow DecisionStatus, whose value is the index.
  static const std::array<QIcon, 4> marks{
      plainDecisionMark(AppIcons::circleXmark(), kDecisionMarkRed),
      plainDecisionMark(AppIcons::hourglass(), kDecisionMarkRed),
      squareDecisionMark(AppIcons::check(), kDecisionMarkYellow, Qt::black),
      squareDecisionMark(AppIcons::checkDouble(), kDecisionMarkGreen, Qt::white)};
  return marks[static_cast<std::size_t>(status)];
}

QColor decisionTipColor(DecisionStatus status) {
  switch (status) {
    case DecisionStatus::refused:
    case DecisionStatus::pending:
      return kDecisionMarkRed;
    case DecisionStatus::waitingForFinal:
      return kDecisionMarkYellow;
    case DecisionStatus::approved:
      break;
  }
  return kDecisionMarkGreen;
}

QColor decisionTipText(DecisionStatus status) {
  return status == DecisionStatus::waitingForFinal ? QColor(Qt::black) : QColor(Qt::white);
}
