#pragma once

#include <QList>
#include <QPropertyAnimation>
#include <QWidget>
#include <functional>

#include "widgets/font_icon.h"

class QToolButton;

// The home shell's bottom bar: one button a tab (icon over label); a pill
// behind the selected one slides to the next selection. A tap reports its
// index; the bar shows whatever index it is given. Follows the theme.
class HomeBottomBar : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QRect pill READ pill WRITE setPill)

 public:
  struct Item {
    FontGlyph icon;
    QString label;
  };

  HomeBottomBar(QList<Item> items, std::function<void(int)> onTap, QWidget* parent = nullptr);

  void setSelected(int index);
  int selected() const { return selected_; }
  QToolButton* button(int index) const { return buttons_.value(index); }

  QRect pill() const { return pill_; }
  void setPill(const QRect& pill);

  static constexpr int kHeight = 72;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QRect pillFor(int index) const;
  void restyle();
  // Sets the icon and weight of button `index` for whether it is the selected one.
  void markChosen(int index);
  QColor inkOf(int index) const;

  QList<Item> items_;
  QList<QToolButton*> buttons_;
  int selected_ = 0;
  QRect pill_;
  QPropertyAnimation slide_;
};
