/*
 * Shows a wrapped text and reports the height it needs for a width. Size queries, line counting
 * and painting all go through one cached layout, which is rebuilt when the width differs from the
 * last one; a new text or font drops the cache by setting the remembered width to -1.
 */
#include "widgets/wrapped_text.h"

#include <QEvent>
#include <QPainter>
#include <QTextOption>
#include <QtMath>
#include <algorithm>

WrappedText::WrappedText(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void WrappedText::setText(const QString& text) {
  if (text == text_) {
    return;
  }
  text_ = text;
  laidWidth_ = -1;
  updateGeometry();
  update();
}

QTextLayout& WrappedText::layoutFor(int width) const {
  // The width is at least 1 from here on, so it never equals the -1 that marks the cache as stale.
  width = std::max(1, width);
  if (width == laidWidth_) {
    return layout_;
  }
  laidWidth_ = width;
  // A line feed is a paragraph break to QTextLayout only as a line separator.
  QString shown = text_;
  shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
  layout_.clearLayout();
  layout_.setText(shown);
  layout_.setFont(font());
  QTextOption option;
  // A long address or code in a message is shown whole, not cut at the edge.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  // Without AlignAbsolute, Qt mirrors AlignLeft for right-to-left text and the lines would stand
  // at the right.
  option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  layout_.setTextOption(option);
  qreal y = 0;
  layout_.beginLayout();
  for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout_.endLayout();
  // An empty text keeps the height of one line, although lineCount() reports 0 for it. Other
  // heights are rounded up so that the last line is not clipped.
  laidHeight_ = text_.isEmpty() ? fontMetrics().height() : qCeil(y);
  return layout_;
}

int WrappedText::lineCount() const {
  return text_.isEmpty() ? 0 : layoutFor(width()).lineCount();
}

bool WrappedText::hasHeightForWidth() const {
  return true;
}

int WrappedText::heightForWidth(int width) const {
  layoutFor(width);
  return laidHeight_;
}

QSize WrappedText::sizeHint() const {
  const int width =
      std::max(fontMetrics().horizontalAdvance(text_.section(QLatin1Char('\n'), 0, 0)),
               fontMetrics().averageCharWidth());
  return {std::min(width, 400), heightForWidth(std::min(width, 400))};
}

QSize WrappedText::minimumSizeHint() const {
  return {fontMetrics().averageCharWidth(), fontMetrics().height()};
}

void WrappedText::paintEvent(QPaintEvent*) {
  if (text_.isEmpty()) {
    return;
  }
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  layoutFor(width()).draw(&painter, QPointF(0, 0));
}

void WrappedText::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    laidWidth_ = -1;
    updateGeometry();
  }
}
