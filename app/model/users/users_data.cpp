#include "users_data.h"

#include <functional>
#include <optional>

#include "control/crud.h"
#include "control/crud_rows.h"
#include "control/json_view.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/users/user_row.h"

ColleagueRows colleagueRowsOf(const JsonView& answer) {
  ColleagueRows read;
  read.rows = userRowsFromJson(answer[QLatin1String("data")].toArray());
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
  // Thousands of rows made maps held the UI thread for a frame and more: they are made where the
  // answer is parsed. Nothing for another status.
  const std::function<std::optional<ColleagueRows>(const JsonView&)> read =
      [](const JsonView& answer) -> std::optional<ColleagueRows> {
    if (!isSuccess(answer)) {
      return std::nullopt;
    }
    return colleagueRowsOf(answer);
  };
  // Made apart from its wait: g++ 12 destroys the temporaries of a co_await expression twice.
  QCoro::Task<RequestResult<std::optional<ColleagueRows>>> posting =
      crud_->postDataRead<std::optional<ColleagueRows>>(endpoint, fields, read, database);
  RequestResult<std::optional<ColleagueRows>> answer = co_await std::move(posting);
  if (answer.isFailure()) {
    co_return answer.failure();
  }
  if (!answer.value()) {
    co_return StatusRequest::fail;
  }
  co_return std::move(*std::move(answer).value());
}
