#pragma once

#include <functional>

#include "model/design/list_rows.h"
#include "widgets/font_icon.h"

class QLabel;

// A settings row: a card holding the leading icon, the title in fontStyle18
// in the theme's title colour, the optional subtitle under it (never cut),
// and a right arrow in a circle at the end. A tap anywhere runs `onTap`.
class CustomListTile2 : public TappableCard {
  Q_OBJECT

 public:
  CustomListTile2(const QString& title,
                  const QString& subtitle,
                  std::function<void()> onTap,
                  const FontGlyph& leading,
                  QWidget* parent = nullptr);

  void setLeading(const FontGlyph& leading);
  QLabel* titleLabel() const { return title_; }
  QLabel* subtitleLabel() const { return subtitle_; }

 private:
  void restyle();

  FontGlyph glyph_;
  QLabel* leading_{};
  QLabel* title_{};
  QLabel* subtitle_{};
  QLabel* arrow_{};
};
