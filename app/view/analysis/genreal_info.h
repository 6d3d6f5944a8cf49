#pragma once

#include <QWidget>

#include "widgets/font_icon.h"

class QLabel;

// One line of an icon and a text; a text too long for the line is cut with
// an ellipsis (the whole text stays readable through text()). Follows the
// theme. UI thread only.
class GenrealInfo : public QWidget {
  Q_OBJECT

 public:
  GenrealInfo(FontGlyph icon, const QString& text, QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const { return text_; }
  // What the line shows now.
  QString shownText() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void restyle();
  void elide();

  FontGlyph icon_;
  QString text_;
  QLabel* iconLabel_{};
  QLabel* textLabel_{};
};
