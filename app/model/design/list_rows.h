#pragma once

#include <QFrame>
#include <QWidget>
#include <functional>

class QLabel;

// A card that runs `onTap` when tapped anywhere but on a control inside it,
// which takes its own clicks: margins 8 horizontal and 5
// vertical around card(), which subclasses fill; drawn in the theme's card
// colour with a soft elevation, a little lighter (dark) or darker (light)
// while hovered. Without `onTap` it is a plain card.
class TappableCard : public QFrame {
  Q_OBJECT

 public:
  TappableCard(std::function<void()> onTap, qreal radius, QWidget* parent = nullptr);

  QWidget* card() const { return card_; }
  // Looks tappable (pointing hand, hover) though another widget takes the
  // taps, as a list of cards does.
  void setTapLook(bool tappable);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QWidget* card_{};
  std::function<void()> onTap_{};
  qreal radius_{};
  bool tappable_ = false;
  bool hovered_ = false;
};

// A label/value row: `title` small above `subtitle` in the larger style, with
// an empty trailing slot.
class CustomListTile : public QWidget {
  Q_OBJECT

 public:
  CustomListTile(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QLabel* subtitleLabel() const { return subtitle_; }

 private:
  void restyle();

  QLabel* title_{};
  QLabel* subtitle_{};
};

// A card holding one row: `title` in bold and a right arrow in a circle at
// the end; a tap anywhere on the card runs `onTap`.
class SurveyDesign : public TappableCard {
  Q_OBJECT

 public:
  SurveyDesign(const QString& title, std::function<void()> onTap, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  // Shows another title (a card reused for another row).
  void setTitle(const QString& title);

 private:
  void restyle();

  QLabel* title_{};
  QLabel* arrow_{};
};

// The caption above a form field, in fontStyle15Bold, 20 from the left and
// 10 below the control before it.
class CustomTextLabel : public QWidget {
  Q_OBJECT

 public:
  explicit CustomTextLabel(const QString& text, QWidget* parent = nullptr);

  QLabel* label() const { return label_; }

 private:
  QLabel* label_{};
};
