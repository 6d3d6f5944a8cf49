#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "widgets/font_icon.h"

class QPainter;

namespace dashbordview {

// One line of a user card: an icon at size 20, a gap of 10 and the text at
// size 14, cut with an ellipsis when it is too long. Stateless: the card
// delegates paint it inside their cards, so a list of thousands of users
// builds no widgets.
struct InfoRow {
  static constexpr int kIconSize = 20;
  static constexpr int kGap = 10;
  static constexpr int kTextSize = 14;

  FontGlyph icon;
  QString text;
  bool bold = false;

  // The text's font: `base` at size 14.
  QFont font(const QFont& base) const;
  // The row's height with that font.
  static int height(const QFont& base);
  void paint(QPainter& painter,
             const QRect& rect,
             const QFont& base,
             QColor textColor,
             QColor iconColor) const;
};

}  // namespace dashbordview
