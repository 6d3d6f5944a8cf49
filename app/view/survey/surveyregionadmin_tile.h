#pragma once

#include <QFrame>
#include <QPixmap>
#include <QStaticText>
#include <functional>

#include "widgets/font_icon.h"

namespace surveyregionadmin {

// A region tile of "Survey By Region": a card 100 wide holding the icon,
// large, above the title in small bold text, centred, at most two lines, cut
// with an ellipsis. A tap anywhere on it runs `onTap`. Drawn by itself, with
// no child widgets, into one opaque picture on the page's colour when its
// title or look changes, which its repaints copy: a page of tiles refills and
// repaints dozens of them at a scroll or a keystroke. Follows the theme.
class CategoryTile : public QFrame {
  Q_OBJECT

 public:
  CategoryTile(const FontGlyph& icon,
               const QString& title,
               std::function<void()> onTap,
               QWidget* parent = nullptr);

  QString title() const { return title_; }
  void setTitle(const QString& title);
  // The title as drawn: its lines joined by "\n".
  QString shownTitle() const { return shown_; }

  static constexpr int kWidth = 100;
  // Every tile's height.
  static int tileHeight();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restyle();
  // The picture is drawn again at the next paint.
  void redraw();
  void drawPicture(qreal ratio);

  FontGlyph icon_;
  QString title_;
  QString shown_;
  QStaticText lines_[2];
  std::function<void()> onTap_;
  QPixmap pin_;
  QPixmap picture_;  // the whole tile as painted
  bool pictureDrawn_ = false;
  bool hovered_ = false;
};

// `text` in at most `lines` lines of `width` pixels, the last one cut with an
// ellipsis when the text goes on.
QString elidedLines(const QString& text, const QFont& font, int width, int lines);

}  // namespace surveyregionadmin
