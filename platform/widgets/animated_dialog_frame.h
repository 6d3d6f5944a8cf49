#pragma once

#include <QColor>
#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

class QVBoxLayout;

// A dialog card with an animated header picture per kind (drawn half above
// the card), then whatever the caller puts in contentLayout(). It asks for the
// width of its parent (the dialog barrier), at most `maxWidth`, and the height
// its contents need at that width. Children are owned through Qt parenting.
class AnimatedDialogFrame : public QWidget {
  Q_OBJECT

 public:
  enum class Kind { success, error, warning, info, infoReverse, question, noHeader };

  AnimatedDialogFrame(Kind kind, QColor background, int maxWidth = 450, QWidget* parent = nullptr);

  Kind kind() const { return kind_; }
  QVBoxLayout* contentLayout() const { return content_; }
  void setBackground(QColor background);
  // Draws `icon` in the header in place of the kind's own picture.
  void setHeaderIcon(const QPixmap& icon);

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  static QColor kindColor(Kind kind);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  int headerSize() const { return kind_ == Kind::noHeader ? 0 : 72; }
  void paintHeader(QPainter& painter, QRectF circle, qreal progress);

  Kind kind_{};
  QColor background_{};
  QPixmap headerIcon_{};
  int maxWidth_{};
  QVBoxLayout* content_{};
  QVariantAnimation reveal_{};
};
