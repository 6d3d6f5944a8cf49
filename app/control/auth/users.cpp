#include "users.h"

#include <QJsonArray>
#include <QJsonObject>

#include "control/crud.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/users/user_row.h"
#include "state/async.h"
#include "state/services.h"
#include "state/session.h"

UsersView::UsersView()
    : usersData(Services::instance().get<Crud>(), Services::instance().get<MyService>()),
      search(std::make_unique<TextEditingController>()) {}

void UsersView::onInit() {
  detach(getData());
}

QCoro::Task<> UsersView::getData() {
  auto self = this->self<UsersView>();
  statusRequest = StatusRequest::loading;
  update();
  std::optional<RequestResult<QJsonObject>> result;
  try {
    result = co_await usersData.getData();
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
    // An answer that is no JSON object.
  }
  if (!result) {
    statusRequest = StatusRequest::fail;
  } else if (result->isFailure()) {
    statusRequest = result->failure();
  } else if (result->value().value(QStringLiteral("status")).toString() ==
             QLatin1String("success")) {
    statusRequest = StatusRequest::success;
    data = userRowsFromJson(result->value().value(QStringLiteral("data")).toArray());
    lowerNames_.clear();
    lowerNames_.reserve(data.size());
    for (const QVariantMap& row : data) {
      const QVariant name = row.value(QStringLiteral("users_name"));
      lowerNames_ << (name.isValid() && !name.isNull() ? textOf(name).toLower() : QString());
    }
    filtered = data;
  } else {
    statusRequest = StatusRequest::fail;
  }
  update();
}

void UsersView::filterData(const QString& text) {
  filtered.clear();
  if (text.isEmpty()) {
    filtered = data;
  } else {
    const QString needle = text.toLower();
    for (qsizetype i = 0; i < data.size(); ++i) {
      if (!lowerNames_[i].isEmpty() && lowerNames_[i].contains(needle)) {
        filtered.append(data[i]);
      }
    }
  }
  update();
}
