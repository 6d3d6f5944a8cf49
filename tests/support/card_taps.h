#pragma once

// Taps a row of a card list as a user would: scrolled into view, then a click
// on the middle of its card.
#include <QTest>

#include "widgets/card_list.h"

// Whether the row had a card to click.
inline bool tapCardListRow(CardList* list, int row) {
  if (!list || row < 0 || row >= list->count()) {
    return false;
  }
  list->scrollToRow(row);
  QWidget* card = list->cardForRow(row);
  if (!card || !card->isVisible()) {
    return false;
  }
  QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
  return true;
}
