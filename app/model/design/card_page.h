#pragma once

#include <QScrollArea>

class CardFrame;
class QVBoxLayout;

// A scrolling page holding one card, centred and at most 700 wide, 12 from
// the page's edges; the forms and details fill card()'s column. Owns its
// children through Qt parenting.
class CardPage : public QScrollArea {
  Q_OBJECT

 public:
  explicit CardPage(QWidget* parent = nullptr);

  CardFrame* card() const { return card_; }
  // The card's column, with margins inside the card's outline.
  QVBoxLayout* column() const { return column_; }

 private:
  CardFrame* card_{};
  QVBoxLayout* column_{};
};

class QString;
class QWidget;

// Gives `screen` a column without margins that starts with the app bar of
// `title` (MyAppBar, 70 high, no actions given); the caller adds the body.
QVBoxLayout* appBarColumn(QWidget* screen, const QString& title, bool isBack);
