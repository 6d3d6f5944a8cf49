#pragma once

// Clicks as a user's arrive: QTest's mouse events on the window at the mapped
// place, so whatever lies at that place in the window takes them (a card that
// swallows the clicks of its buttons, a widget over the control).
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "wait.h"
#include "widgets/card_list.h"

// A left click at `at` in `widget` (its centre when not given). As a user
// waits for a closing dialog or a moving screen to be gone, it waits a while
// for `widget` to show at that place, then clicks whatever is there.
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

// Taps a row of a card list: scrolled into view, then a click on the middle
// of its card. Whether the row had a card to click.
inline bool tapCardListRow(CardList* list, int row) {
  if (!list || row < 0 || row >= list->count()) {
    return false;
  }
  list->scrollToRow(row);
  QWidget* card = list->cardForRow(row);
  if (!card || !card->isVisible()) {
    return false;
  }
  clickInWindow(card);
  return true;
}
