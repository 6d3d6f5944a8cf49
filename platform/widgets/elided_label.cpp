#include "elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : PlainLabel(parent) {
  setMinimumWidth(40);
  setFullText(text);
}

void ElidedLabel::setFullText(const QString& text) {
  full_ = text;
  line_ = text;
  line_.replace(QLatin1Char('\n'), QLatin1Char(' '));
  lineWidth_ = -1;
  setToolTip(plainToolTip(text));
  elide();
}

QSize ElidedLabel::minimumSizeHint() const {
  return QSize(minimumWidth(), PlainLabel::minimumSizeHint().height());
}

QSize ElidedLabel::sizeHint() const {
  return QSize(qRound(lineWidth()) + 4, PlainLabel::sizeHint().height());
}

qreal ElidedLabel::lineWidth() const {
  if (lineWidth_ < 0) {
    lineWidth_ = QFontMetricsF(font()).horizontalAdvance(line_);
  }
  return lineWidth_;
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  PlainLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
  PlainLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    lineWidth_ = -1;
    elide();
  }
}

void ElidedLabel::elide() {
  const int room = std::max(0, width());
  // A text that fits is shown as it is, without laying it out once more to
  // cut it (a text of several variants is left to the cutting, which picks one).
  if (lineWidth() <= room && !line_.contains(QChar(0x9c))) {
    setText(line_);
    return;
  }
  setText(fontMetrics().elidedText(line_, Qt::ElideRight, room));
}
