/*
 * Lays out and paints a rounded card whose header disc overlaps its top edge. The constructor
 * reserves the room for the disc through the layout margins, so the size queries need only ask the
 * layout. Showing the widget starts reveal_, and each change of its value repaints the widget.
 * paintEvent() turns that value into a progress from 0 to 1, from which paintHeader() derives both
 * the growth of the disc and the drawing of the mark.
 */
#include "animated_dialog_frame.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int kRadius = 16;
}

AnimatedDialogFrame::AnimatedDialogFrame(Kind kind,
                                         QColor background,
                                         int maxWidth,
                                         QWidget* parent)
    : QWidget(parent), kind_(kind), background_(background), maxWidth_(maxWidth) {
  // The strip beside the upper half of the disc and the corners outside the rounding stay
  // unpainted and must let the backdrop through.
  setAttribute(Qt::WA_TranslucentBackground);
  auto* outer = new QVBoxLayout(this);
  const int header = headerSize();
  // With a header of 72 the contents begin at 84: 12 below the disc and 48 below the card's top
  // edge, which lies at 36. Without a header they begin at 24.
  outer->setContentsMargins(24, header ? header + 12 : 24, 24, 20);
  outer->setSpacing(0);
  content_ = new QVBoxLayout;
  content_->setSpacing(12);
  outer->addLayout(content_);
  reveal_.setStartValue(0.0);
  reveal_.setEndValue(1.0);
  reveal_.setDuration(600);
  reveal_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&reveal_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void AnimatedDialogFrame::setBackground(QColor background) {
  background_ = background;
  update();
}

void AnimatedDialogFrame::setHeaderIcon(const QPixmap& icon) {
  headerIcon_ = icon;
  update();
}

QColor AnimatedDialogFrame::kindColor(Kind kind) {
  switch (kind) {
    case Kind::success:
      return QColor::fromRgba(0xFF00CA71);
    case Kind::error:
      return QColor::fromRgba(0xFFD93E47);
    case Kind::warning:
      return QColor::fromRgba(0xFFFEB800);
    case Kind::info:
    case Kind::infoReverse:
      return QColor::fromRgba(0xFF3282B8);
    case Kind::question:
      return QColor::fromRgba(0xFF7E57C2);
    // A card without a header has no colour of its own, so the result is an invalid QColor.
    case Kind::noHeader:
      break;
  }
  return {};
}

QSize AnimatedDialogFrame::sizeHint() const {
  const int available = parentWidget() ? parentWidget()->width() : maxWidth_;
  // With a maximum of 450, a parent 300 wide gives 300 and one 800 wide gives 450.
  const int width = qMin(maxWidth_, available);
  return {width, heightForWidth(width)};
}

int AnimatedDialogFrame::heightForWidth(int width) const {
  return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                       : layout()->totalSizeHint().height();
}

void AnimatedDialogFrame::showEvent(QShowEvent*) {
  // A show event during the animation does not restart it; one after its end plays it again.
  if (reveal_.state() != QAbstractAnimation::Running) {
    reveal_.start();
  }
}

void AnimatedDialogFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int header = headerSize();
  const QRectF card = QRectF(rect()).adjusted(0, header / 2.0, 0, 0);
  QPainterPath path;
  path.addRoundedRect(card, kRadius, kRadius);
  painter.fillPath(path, background_);
  if (header) {
    // An animation that is not running counts as finished, so a paint before the first start or
    // after the end shows the complete header.
    const qreal progress =
        reveal_.state() == QAbstractAnimation::Running ? reveal_.currentValue().toReal() : 1.0;
    paintHeader(painter, QRectF((width() - header) / 2.0, 0, header, header), progress);
  }
}

void AnimatedDialogFrame::paintHeader(QPainter& painter, QRectF circle, qreal progress) {
  const QColor color = kindColor(kind_);
  const bool reversed = kind_ == Kind::infoReverse;
  // A ring in the card's colour separates the picture from the card edge.
  painter.setPen(Qt::NoPen);
  painter.setBrush(background_);
  painter.drawEllipse(circle);
  const QRectF disc = circle.adjusted(5, 5, -5, -5);
  // The disc grows from 0.6 to its full size in the first half of the animation: progress 0.25
  // gives 0.6 + 0.4 * 0.5 = 0.8.
  const qreal grow = 0.6 + 0.4 * qMin(1.0, progress * 2);
  const QRectF scaled(disc.center() - QPointF(disc.width() * grow / 2, disc.height() * grow / 2),
                      disc.size() * grow);
  if (!headerIcon_.isNull()) {
    painter.drawPixmap(scaled.toRect(), headerIcon_);
    return;
  }
  painter.setBrush(reversed ? QColor(Qt::white) : color);
  if (reversed) {
    painter.setPen(QPen(color, 3));
  }
  painter.drawEllipse(scaled);
  const QColor mark = reversed ? color : QColor(Qt::white);
  QPen pen(mark, disc.width() * 0.1);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const QPointF c = disc.center();
  // The marks below are placed in fractions of the disc's radius, so they scale with it: a header
  // of 72 leaves a disc of 62 and a u of 31.
  const qreal u = disc.width() / 2;
  // Stays 0 up to progress 0.25 and reaches 1 at 0.875; progress 0.5 gives 0.8 - 0.4 = 0.4.
  const qreal draw = qBound(0.0, progress * 1.6 - 0.4, 1.0);  // strokes follow the disc
  if (draw <= 0) {
    return;
  }
  switch (kind_) {
    case Kind::success: {
      QPainterPath check;
      check.moveTo(c + QPointF(-0.45 * u, 0.02 * u));
      check.lineTo(c + QPointF(-0.12 * u, 0.34 * u));
      check.lineTo(c + QPointF(0.48 * u, -0.3 * u));
      const qreal length = check.length() * draw;
      QPainterPath partial;
      partial.moveTo(check.pointAtPercent(0));
      // Forty short lines follow the check as far as it is drawn, so the tip moves evenly along
      // its length and turns the corner on the way.
      for (int i = 1; i <= 40; ++i) {
        const qreal at = check.percentAtLength(length * i / 40.0);
        partial.lineTo(check.pointAtPercent(at));
      }
      painter.drawPath(partial);
      break;
    }
    case Kind::error: {
      const qreal d = 0.36 * u * draw;
      painter.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
      painter.drawLine(c + QPointF(d, -d), c + QPointF(-d, d));
      break;
    }
    case Kind::warning:
      // The stroke grows downwards from -0.45 to 0.15 of the radius, while the dot below it is
      // there from the start.
      painter.drawLine(c + QPointF(0, -0.45 * u), c + QPointF(0, (-0.45 + 0.6 * draw) * u));
      painter.drawPoint(c + QPointF(0, 0.42 * u));
      break;
    case Kind::info:
    case Kind::infoReverse:
      painter.drawPoint(c + QPointF(0, -0.42 * u));
      painter.drawLine(c + QPointF(0, -0.1 * u), c + QPointF(0, (-0.1 + 0.55 * draw) * u));
      break;
    case Kind::question: {
      QFont font = painter.font();
      font.setPixelSize(qRound(u * 1.15));
      font.setBold(true);
      painter.setFont(font);
      // A glyph has no stroke to draw step by step, so it fades in instead.
      painter.setOpacity(draw);
      painter.drawText(disc, Qt::AlignCenter, QStringLiteral("?"));
      painter.setOpacity(1);
      break;
    }
    case Kind::noHeader:
      break;
  }
}
