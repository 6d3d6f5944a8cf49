#pragma once

#include <QFrame>

class QPainter;

// A frame painted as a rounded card in the theme's card colour, with a faint
// outline. The base of the analysis cards and of the calendars' cards. UI
// thread only.
class CardFrame : public QFrame {
  Q_OBJECT

 public:
  explicit CardFrame(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Draws the card of a CardFrame `size` large at the painter's origin: the
// path itself, which the copied pieces of CardFrame's paint stand for.
void drawCardShape(QPainter& painter, QSize size);
