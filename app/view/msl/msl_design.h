#pragma once

#include <QFrame>
#include <QString>

#include "widgets/font_icon.h"

class QLabel;

// A tile of the MSL dashboard: a square card of 150 by 150 holding the icon
// (50) above the title in bold 15-point text. A tap opens its route on top of
// the screen that shows it, without arguments. No hover or press highlight.
// Its `tileTitle` property is the title. Follows the theme.
class MSLDesign : public QFrame {
  Q_OBJECT

 public:
  MSLDesign(const FontGlyph& icon,
            const QString& title,
            const QString& route,
            QWidget* parent = nullptr);

  QString title() const { return title_; }
  QString route() const { return route_; }
  QLabel* titleLabel() const { return label_; }

  static constexpr int kSide = 150;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void restyle();

  FontGlyph icon_;
  QString title_;
  QString route_;
  QLabel* picture_{};
  QLabel* label_{};
};
