/*
 * Keeps the full product list and the part of it on show: the first comes from the server, the
 * second is worked out in memory. A load that succeeds puts the whole catalogue into both lists,
 * while a change of the search text rebuilds only shownItems from items, with no request. The
 * coroutines hold self so that the controller outlives their waits.
 */
#include "control/items/items_con.h"

#include <QVariantMap>
#include <utility>

#include "control/crud_update.h"
#include "state/async.h"
#include "state/off_ui_thread.h"

ItemsCon::~ItemsCon() {
  releaseOffUiThread(std::pair(std::move(items), std::move(shownItems)));
}

void ItemsCon::onInit() {
  connect(&search, &TextEditingController::textChanged, this, &ItemsCon::filterData);
  detach(firstLoad());
}

QCoro::Task<> ItemsCon::firstLoad() {
  auto self = this->self<ItemsCon>();
  // A reload that came first may have shown the catalogue already.
  if (!co_await getData() && shown == Shown::waiting) {
    shown = Shown::failed;
    update();
  }
}

QCoro::Task<bool> ItemsCon::getData() {
  auto self = this->self<ItemsCon>();
  const int load = loads_.begin();
  const QString endpoint = QStringLiteral("/API/items/items.php");
  QList<ItemsModel> loaded;
  try {
    loaded = co_await CrudUpdate().fetchDataWithModelAndList<ItemsModel>(endpoint, {},
                                                                         &ItemsModel::fromJson);
  } catch (const std::exception&) {
    co_return false;
  }
  // An overtaken answer is dropped, yet true is given, so that firstLoad does not take it for a
  // failure.
  if (!loads_.isLatest(load)) {
    co_return true;
  }
  // An unfiltered shownItems shares its data with items, so both old lists go together: one left
  // here could be the last owner and free it on this thread.
  releaseOffUiThread(std::pair(std::exchange(items, std::move(loaded)), std::move(shownItems)));
  shownItems = items;
  shown = Shown::catalogue;
  update();
  co_return true;
}

void ItemsCon::filterData(const QString& text) {
  shownItems.clear();
  if (text.isEmpty()) {
    shownItems = items;
  } else {
    const QString wanted = text.toLower();
    for (const ItemsModel& item : items) {
      // A product with no trade name is found only by the empty text.
      if (item.proTrade && item.proTrade->toLower().contains(wanted)) {
        shownItems.append(item);
      }
    }
  }
  update();
}

QCoro::Task<> ItemsCon::clearSearch() {
  auto self = this->self<ItemsCon>();
  search.clear();
  co_await getData();
}

void ItemsCon::openDetails(int row) {
  if (row < 0 || row >= shownItems.size()) {
    return;
  }
  const ItemsModel& item = shownItems[row];
  const QVariantMap arguments{
      {QStringLiteral("name"), item.proTrade.value_or(QString())},
      {QStringLiteral("image"), item.proImage.value_or(QString())},
      {QStringLiteral("id"), item.proId ? QString::number(*item.proId) : QString()}};
  detach(openRoute(QStringLiteral("/ItemDetails"), arguments));
}
