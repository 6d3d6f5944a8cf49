#pragma once

#include <QFrame>

// A frame painted as a rounded card in the theme's card colour, with a faint
// outline. The base of the analysis cards. UI thread only.
class CardFrame : public QFrame {
  Q_OBJECT

 public:
  explicit CardFrame(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
