/*
 * Loads the representatives of one zone into `users`. onInit must settle `zone` before it starts
 * the load, because getData sends it as the request's one form field. The load runs detached, so
 * onInit returns before the list has arrived.
 */
#include "control/report/databaseadmincon.h"

#include "control/my_service.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"

DatabaseAdminCon::DatabaseAdminCon() : service(Services::instance().get<MyService>()) {}

void DatabaseAdminCon::onInit() {
  const QVariantMap arguments = Navigator::arguments().toMap();
  if (arguments.isEmpty()) {
    zone = service->prefs().textOf(QStringLiteral("zone"));
    title = QStringLiteral("Data Analysis");
  } else {
    zone = arguments.value(QStringLiteral("zone")).toString();
    title = zone;
  }
  detach(start());
}

QCoro::Task<> DatabaseAdminCon::start() {
  // Keeps the controller alive until the coroutine ends.
  auto self = this->self<DatabaseAdminCon>();
  co_await getData();
}

QCoro::Task<> DatabaseAdminCon::getData() {
  auto self = this->self<DatabaseAdminCon>();
  // Built before the wait: g++ 12 cannot keep braced temporaries across it.
  const QString endpoint = QStringLiteral("/API/report/dailyreportbynameadmin.php");
  const FormFields fields{{QStringLiteral("zone"), zone}};
  // Captures plain `this`, which `self` above keeps valid during the wait.
  const std::function<void(QList<UserModel>)> apply = [this](QList<UserModel> list) {
    users = std::move(list);
  };
  co_await loadLatestList<UserModel>(*this, loads_, statusRequest, endpoint, fields,
                                     &UserModel::fromJson, apply);
}
