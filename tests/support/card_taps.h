#pragma once

// Taps on card lists, by the mouse as a user's arrive.
#include "window_clicks.h"
#include "widgets/card_list.h"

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
