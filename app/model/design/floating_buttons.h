#pragma once

#include <QToolButton>
#include <functional>
#include <optional>

#include "widgets/font_icon.h"

// A floating action button on peach (corner radius 30) showing `icon` in
// black. A tap runs `onPressed`, or opens `routeName` when there is none.
class CustomFloatingButton : public QToolButton {
  Q_OBJECT

 public:
  struct Args {
    QString tooltip{};
    std::optional<FontGlyph> icon{};  // default the regular pen-on-square
    double iconSize = 30;
    std::function<void()> onPressed{};
    QString routeName{};
  };

  explicit CustomFloatingButton(Args args, QWidget* parent = nullptr);
};

// The "+" button that opens "/galleryinsert", shown only to MSL staff and
// managers; hidden it takes no space.
class FloatingButtonDesign : public CustomFloatingButton {
  Q_OBJECT

 public:
  explicit FloatingButtonDesign(QWidget* parent = nullptr);
};
