#pragma once

#include <QWidget>
#include <functional>

#include "widgets/font_icon.h"

class QLabel;
class QToolButton;

namespace homepages {

// A feature tile of the Home tab: a column 100 wide holding a rounded card in
// the accent colour (the dark card colour in dark mode) with the icon at 40,
// tappable, and under it the title in bold, centred, at most two lines.
class CategoryTile : public QWidget {
  Q_OBJECT

 public:
  CategoryTile(const FontGlyph& icon,
               const QString& title,
               std::function<void()> onTap,
               QWidget* parent = nullptr);

  QString title() const { return title_; }
  QToolButton* card() const { return card_; }
  QLabel* titleLabel() const { return label_; }

  static constexpr int kWidth = 100;

 private:
  void restyle();

  FontGlyph icon_;
  QString title_;
  QToolButton* card_{};
  QLabel* label_{};
};

// `text` broken into at most `lines` lines of `width` pixels, the last one
// cut with an ellipsis when the text goes on.
QString elidedLines(const QString& text, const QFont& font, int width, int lines);

}  // namespace homepages
