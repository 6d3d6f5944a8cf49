#pragma once

#include <QString>
#include <QWidget>

#include "widgets/font_icon.h"

class QLabel;

// One line of a feedback card: an icon and a text of size 16 in the same
// grey (darker in the light theme, lighter in the dark one). The text takes
// the remaining width and wraps over at most `maxLines` lines, the last cut
// with an ellipsis when it goes on; the whole text is its tooltip. Cards of
// one height keep their lines bounded so. UI thread only.
namespace feedback_view {

class FeedbackWidget : public QWidget {
  Q_OBJECT

 public:
  FeedbackWidget(const FontGlyph& icon, int maxLines, QWidget* parent = nullptr);

  void setText(const QString& text);
  const QString& text() const { return text_; }
  void setBold(bool bold);

  // The height of `lines` lines of the text.
  int linesHeight(int lines) const;
  // The height of one line, room for a taller fallback font included.
  int lineHeight() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restyle();
  void fit();

  FontGlyph icon_;
  int maxLines_;
  bool bold_ = false;
  QString text_;
  QLabel* mark_{};
  QLabel* label_{};
};

}  // namespace feedback_view

namespace feedback_view_user {

// The same line on the cards of the user's own feedback.
using FeedbackWidget = feedback_view::FeedbackWidget;

}  // namespace feedback_view_user
