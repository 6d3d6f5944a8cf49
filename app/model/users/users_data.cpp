#include "users_data.h"

#include <QJsonArray>

#include "control/crud.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/users/user_row.h"
#include "state/off_ui_thread.h"

ColleagueRows colleagueRowsOf(const QJsonObject& answer) {
  ColleagueRows read;
  read.rows = userRowsFromJson(answer.value(QStringLiteral("data")).toArray());
  read.lowerNames.reserve(read.rows.size());
  for (const QVariantMap& row : read.rows) {
    const QVariant name = row.value(QStringLiteral("users_name"));
    read.lowerNames << (name.isValid() && !name.isNull() ? textOf(name).toLower() : QString());
  }
  return read;
}

UsersData::UsersData(std::shared_ptr<Crud> crud, std::shared_ptr<MyService> service)
    : crud_(std::move(crud)), service_(std::move(service)) {}

QCoro::Task<RequestResult<ColleagueRows>> UsersData::getData() {
  const Preferences& prefs = service_->prefs();
  // Named before the await (g++ 12 and the temporaries of an awaited call).
  const FormFields fields{{QStringLiteral("co"), prefs.get(QStringLiteral("company"))},
                          {QStringLiteral("id"), prefs.textOf(QStringLiteral("id"))}};
  const QString endpoint = QStringLiteral("/API/users/users.php");
  const std::optional<QString> database = QStringLiteral("users");
  QCoro::Task<RequestResult<QJsonObject>> posting = crud_->postData(endpoint, fields, database);
  RequestResult<QJsonObject> answer = co_await std::move(posting);
  if (answer.isFailure()) {
    co_return answer.failure();
  }
  if (answer.value().value(QStringLiteral("status")).toString() != QLatin1String("success")) {
    co_return StatusRequest::fail;
  }
  // Thousands of rows made maps held the UI thread for a frame and more; the answer goes with
  // the work, and is freed there.
  QCoro::Task<ColleagueRows> reading =
      offUiThread([answer = std::move(answer).value()] { return colleagueRowsOf(answer); });
  co_return co_await std::move(reading);
}
