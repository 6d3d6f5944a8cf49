#pragma once

#include <functional>

class QWidget;

// What the item list shows when its search finds nothing.

// The bold text "Item Not Found" (after a reload of the items).
QWidget* noItemText();

// The bold text `No results found for "<search>".`, following the list's
// search, above the button "Reload Items List", which runs `reload`.
QWidget* noItemWithReload(std::function<void()> reload);
