#include "elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : PlainLabel(parent) {
  setMinimumWidth(40);
  setFullText(text);
}

void ElidedLabel::setFullText(const QString& text) {
  full_ = text;
  setToolTip(plainToolTip(text));
  elide();
}

QSize ElidedLabel::minimumSizeHint() const {
  return QSize(minimumWidth(), PlainLabel::minimumSizeHint().height());
}

QSize ElidedLabel::sizeHint() const {
  const QFontMetrics metrics(font());
  return QSize(metrics.horizontalAdvance(full_) + 4, PlainLabel::sizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  PlainLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
  PlainLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    elide();
  }
}

void ElidedLabel::elide() {
  QString line = full_;
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  setText(fontMetrics().elidedText(line, Qt::ElideRight, std::max(0, width())));
}
