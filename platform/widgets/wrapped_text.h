#pragma once

#include <QString>
#include <QTextLayout>
#include <QWidget>

// A plain text shown whole: wrapped at word boundaries, a word wider than
// the line broken between its characters, line breaks kept; its height for a
// width is that of every line, so a layout gives it the room all of it needs.
// Lines stand at the left (the text's own direction orders their words).
// Drawn in the palette's window-text colour and the widget's font. UI thread
// only.
class WrappedText : public QWidget {
  Q_OBJECT

 public:
  explicit WrappedText(QWidget* parent = nullptr);

  void setText(const QString& text);
  const QString& text() const { return text_; }

  // The number of lines at the current width.
  int lineCount() const;

  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Lays the text out for `width`, kept until another width or text.
  QTextLayout& layoutFor(int width) const;

  QString text_;
  mutable QTextLayout layout_;
  mutable int laidWidth_ = -1;
  mutable int laidHeight_ = 0;
};
