/*
 * Takes the product's id, name and picture from the route and asks the server for that id's
 * records, so the arguments must be read before getData() builds its fields.
 */
#include "control/items/items_details_con.h"

#include <QVariantMap>

#include "control/crud_update.h"
#include "state/async.h"
#include "state/navigator.h"

void ItemsDetailsCon::onInit() {
  const QVariantMap arguments = Navigator::arguments().toMap();
  id = arguments.value(QStringLiteral("id")).toString();
  name = arguments.value(QStringLiteral("name")).toString();
  image = arguments.value(QStringLiteral("image")).toString();
  detach(getData());
}

QCoro::Task<bool> ItemsDetailsCon::getData() {
  auto self = this->self<ItemsDetailsCon>();
  const QString endpoint = QStringLiteral("/API/items/itemdetails.php");
  const FormFields fields{{QStringLiteral("id"), id}};
  // Kept in a flag instead of returning from the catch, so that a failed load ends the waiting
  // too.
  bool loaded = true;
  try {
    details = co_await CrudUpdate().fetchDataWithModelAndList<ItemsModel>(endpoint, fields,
                                                                           &ItemsModel::fromJson);
  } catch (const std::exception&) {
    loaded = false;
  }
  isLoading = false;
  update();
  co_return loaded;
}

void ItemsDetailsCon::openImage(const QString& address) {
  // Set before the route opens, so that the address is in place by then.
  imageAddress.set(address);
  detach(openRoute(QStringLiteral("/BlankForImageItem")));
}
