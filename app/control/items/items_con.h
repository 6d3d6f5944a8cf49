#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include "control/decoded_list.h"
#include "model/class/items_model.h"
#include "state/controller.h"
#include "widgets/text_editing_controller.h"

// The product catalogue ("/items"): every product of the company, searched
// by trade name as the search text changes; a product opens its details.
// Registered by its screen and removed with its route; only the latest load
// is applied. UI thread only.
class ItemsCon : public Controller {
  Q_OBJECT

 public:
  // Where the first load stands: the screen waits, shows the no-data picture,
  // or the catalogue.
  enum class Shown { waiting, failed, catalogue };

  ~ItemsCon() override;

  // Loads at once; every change of `search` filters.
  void onInit() override;

  // Loads the products; on success both lists hold all of them and it gives
  // true. A failed load changes nothing (the client shows a transport
  // failure's snackbar) and gives false.
  QCoro::Task<bool> getData();
  // The products whose trade name holds `text`, letter case aside, in load
  // order; all for an empty text.
  void filterData(const QString& text);
  // Empties the search, then loads again and shows all products.
  QCoro::Task<> clearSearch();
  // Opens the details of the shown product at `row`.
  void openDetails(int row);

  QList<ItemsModel> items;
  QList<ItemsModel> shownItems;
  TextEditingController search;
  Shown shown = Shown::waiting;

 private:
  QCoro::Task<> firstLoad();

  LatestLoad loads_;
};
