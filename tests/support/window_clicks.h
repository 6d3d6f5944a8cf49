#pragma once

// A click as a user's arrives: at a place in the window, through the window
// system, so that it reaches whatever lies there (a row drawn over a list,
// a card taking the press) and not the widget a test names.
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "wait.h"

// A left click at `at` in `widget`'s coordinates (its centre by default). As
// a user waits for a closing dialog or a moving screen to be gone, it waits a
// while for `widget` to show at that place, then clicks whatever is there.
inline void clickInWindow(QWidget* widget, std::optional<QPoint> at = std::nullopt) {
  QWidget* top = widget->window();
  const auto place = [&] { return widget->mapTo(top, at.value_or(widget->rect().center())); };
  runUntil(
      [&] {
        QWidget* shown = top->childAt(place());
        return shown == widget || widget->isAncestorOf(shown);
      },
      2000);
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, place());
}
