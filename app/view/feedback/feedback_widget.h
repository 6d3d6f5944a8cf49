#pragma once

#include <QString>
#include <QWidget>

#include "widgets/font_icon.h"

class QLabel;
class WrappedText;

// One line of a feedback card: an icon and a text of size 16 in the same
// grey (darker in the light theme, lighter in the dark one). The text takes
// the remaining width and wraps; all of it is shown, so the line is as high
// as its text needs at its width. UI thread only.
namespace feedback_view {

class FeedbackWidget : public QWidget {
  Q_OBJECT

 public:
  explicit FeedbackWidget(const FontGlyph& icon, QWidget* parent = nullptr);

  void setText(const QString& text);
  const QString& text() const;
  void setBold(bool bold);

  WrappedText* textView() const { return text_; }

 private:
  void restyle();

  FontGlyph icon_;
  bool bold_ = false;
  QLabel* mark_{};
  WrappedText* text_{};
};

}  // namespace feedback_view

namespace feedback_view_user {

// The same line on the cards of the user's own feedback.
using FeedbackWidget = feedback_view::FeedbackWidget;

}  // namespace feedback_view_user
