#include "control/cache/shared_caches.h"

#include <QJsonArray>
#include <QJsonObject>

#include "control/cache/cache_box.h"
#include "control/cache/stored_off_ui_thread.h"
#include "control/crud_error.h"
#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/function/snack_exception.h"
#include "state/session.h"
#include "vesko/vesko.h"

namespace {

// Rows of a successful answer; nothing for another status. Throws when no
// answer came or it holds no list (the client has shown why).
std::optional<QJsonArray> successRows(const QString& endpoint,
                                      const std::optional<QJsonValue>& answer) {
  if (!answer) {
    throw RequestError(QStringLiteral("No answer"));
  }
  if (!isSuccess(*answer)) {
    return std::nullopt;
  }
  auto rows = CrudUpdate::rowsOrTell(endpoint, *answer);
  if (!rows) {
    throw RequestError(QStringLiteral("No list"));
  }
  return rows;
}

std::string textOfMember(const JsonObjectView& row, const char* key) {
  return textOf(row.value(QLatin1String(key))).toStdString();
}

// One colleague as the cache keeps it. Off the UI thread.
vesko::Value colleagueEntry(const JsonObjectView& row) {
  return vesko::Map{{"id", textOfMember(row, "users_id")},
                    {"name", textOfMember(row, "users_name")},
                    {"zone", textOfMember(row, "users_zone")}};
}

}  // namespace

QCoro::Task<> getProductList(std::function<bool()> mayStore) {
  const quint64 session = Session::current();
  auto box = vesko::Vesko().box<std::string>("item");
  const QString endpoint = QStringLiteral("/API/report/report_item.php");
  const auto answer = co_await CrudUpdate().postData(endpoint, {});
  // The caches are the signed-in user's: a former user's answer stays out.
  Session::require(session);
  // A screen that has gone is told nothing, an unreadable list included.
  if (mayStore && !mayStore()) {
    co_return;
  }
  const auto rows = successRows(endpoint, answer);
  if (!rows) {
    co_return;
  }
  std::vector<std::string> names;
  for (const QJsonValue& row : *rows) {
    names.push_back(textOfMember(row.toObject(), "report_item_name"));
  }
  box->clear();
  box->addAll(std::move(names));
}

QCoro::Task<> fetchUserAndStoreInVesko(std::function<bool()> mayStore) {
  const quint64 session = Session::current();
  MyService& service = myService();
  auto box = openCacheBox<vesko::Value>("userBox");
  const FormFields fields{{QStringLiteral("co"), service.prefs().get(QStringLiteral("company"))},
                          {QStringLiteral("id"), service.prefs().textOf(QStringLiteral("id"))}};
  const QString endpoint = QStringLiteral("/API/users/users.php");
  const FromJson<vesko::Value> entry = &colleagueEntry;
  const std::function<vesko::EncodedFrames(QList<vesko::Value>)> encode =
      [](QList<vesko::Value> rows) {
        return framesOfList(vesko::Key("userList"), std::move(rows));
      };
  const std::optional<QString> database = QStringLiteral("users");
  // Made apart from its wait: g++ 12 destroys the temporaries of a co_await expression twice.
  QCoro::Task<RequestResult<vesko::EncodedFrames>> fetching =
      CrudUpdate().newfetchBuiltOffUiThread<vesko::Value, vesko::EncodedFrames>(
          endpoint, fields, entry, encode, database);
  RequestResult<vesko::EncodedFrames> read = co_await std::move(fetching);
  Session::require(session);
  if (mayStore && !mayStore()) {
    co_return;
  }
  if (read.isFailure()) {
    if (read.failure() == StatusRequest::fail) {
      snackException(QStringLiteral("There are unknown issues"));
      co_return;
    }
    // No answer, or none that could be read: the client's snackbar, and the caller hears of it.
    CrudUpdate::showFailure(read.failure());
    throw RequestError(QStringLiteral("The users could not be downloaded"), read.failure());
  }
  replaceStored(*box, std::move(read).value());
}

QCoro::Task<> refillQuietly(QCoro::Task<> refill) {
  try {
    co_await std::move(refill);
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
  }
}
