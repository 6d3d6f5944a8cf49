#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class CustomDropMenuMulti;
class FormKey;
class QStackedWidget;
class QWidget;

// The product choice of the MSL forms over the product cache (box "item").
// Every widget is owned by its Qt parent.

struct MslProductChoice {
  std::function<QCoro::Task<QVariantList>(QString)> products;  // with the search text
  QVariantList chosen;                                         // at the start
  std::function<void(const QVariantList&)> onChanged;          // the ticked products
  std::function<std::optional<QString>(const QVariantList&)> validator;
  std::function<bool()> reloaded;  // the list was downloaded again on this screen
  std::function<void()> reload;    // downloads it again
  FormKey* form = nullptr;
};

// A searchable multiple choice titled "Choose product" with the hint "Choose
// product from list."; when none matches it says `No results found for
// "<search>".` with the button "Reload Items List" (closes the list, runs
// `reload`), or "Item Not Found" once reloaded. Gives the choice's place: the
// choice at index 0, the text "Loading items..." at index 1; `menu` receives
// the choice.
QStackedWidget* mslProductChooser(MslProductChoice choice,
                                  QWidget* parent,
                                  CustomDropMenuMulti** menu);
