#include "plain_text.h"

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
}

PlainLabel::PlainLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(text);
}

QString plainToolTip(const QString& text) {
  if (text.isEmpty()) {
    return QString();
  }
  // A tooltip is rich text whenever it looks like it; escaped inside a marked
  // paragraph it is always rich text that shows exactly the text.
  return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
         QStringLiteral("</p>");
}
