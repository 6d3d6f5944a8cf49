#pragma once

#include <QFrame>
#include <functional>

#include "widgets/font_icon.h"

class QLabel;

namespace surveyregionadmin {

// A region tile of "Survey By Region": a card 100 wide holding the icon,
// large, above the title in small bold text, centred, at most two lines, cut
// with an ellipsis. A tap anywhere on it runs `onTap`. Follows the theme.
class CategoryTile : public QFrame {
  Q_OBJECT

 public:
  CategoryTile(const FontGlyph& icon,
               const QString& title,
               std::function<void()> onTap,
               QWidget* parent = nullptr);

  QString title() const { return title_; }
  QLabel* titleLabel() const { return label_; }

  static constexpr int kWidth = 100;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void restyle();

  FontGlyph icon_;
  QString title_;
  std::function<void()> onTap_;
  QLabel* pin_{};
  QLabel* label_{};
  bool hovered_ = false;
};

// `text` in at most `lines` lines of `width` pixels, the last one cut with an
// ellipsis when the text goes on.
QString elidedLines(const QString& text, const QFont& font, int width, int lines);

}  // namespace surveyregionadmin
