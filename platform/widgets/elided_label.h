#pragma once

#include <QString>

#include "plain_text.h"

// A plain label on one line that cuts its text with an ellipsis at its width
// (line breaks become blanks) and shows the whole text as its tooltip. The
// ellipsis stands at the end of the text's own writing direction. Lists
// refill it as they scroll: its text's width is measured once per text and
// font. UI thread only.
class ElidedLabel : public PlainLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

  void setFullText(const QString& text);
  const QString& fullText() const { return full_; }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void elide();
  // The width of the text on one line, measured once per text and font.
  qreal lineWidth() const;

  QString full_;
  QString line_;  // full_ with its line breaks as blanks
  mutable qreal lineWidth_ = -1;
};
