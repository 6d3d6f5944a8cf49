/*
 * Shows one author's field reports for one date and carries out the row actions. Loading is a
 * chain: fetchLastDate finds a date, initializeDate stores it in `date`, and getData posts it with
 * `userID` and swaps in a new table. A chosen date or a finished edit enters the chain at getData,
 * while a deletion starts it again from the date list. onInit has to fill `userID` and
 * `insertedBy` first, because the requests and the ownership check read them.
 */
#include "control/msl/field_details_con.h"

#include <QJsonArray>

#include "control/crud_update.h"
#include "control/msl/msl_access.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/design/dialogs.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"

namespace {

const QString kNoDate = QStringLiteral("No Data");

// Shared by fetchLastDate and getDateGroup, so the first date shown and the chooser's entries come
// from the same list.
QString dateGroupEndpoint() {
  return QStringLiteral("/API/msl/field_date_group.php");
}

// The dates of a "success" answer of the date list, in its order; nothing
// when `data` is no list or a row holds no date.
std::optional<QStringList> datesOf(const QJsonValue& answer) {
  const QJsonValue data = answer[QLatin1String("data")];
  // A missing `data` member reads as undefined and ends here too. An empty array passes and gives
  // an empty list, which fetchLastDate turns into nothing and getDateGroup into no entries.
  if (!data.isArray()) {
    return std::nullopt;
  }
  QStringList dates;
  for (const QJsonValue& row : data.toArray()) {
    const QJsonValue date = row[QLatin1String("formatted_date")];
    // One unreadable row discards the whole list: a dated row followed by an empty map gives
    // nothing, not the first date alone.
    if (!row.isObject() || date.isNull() || date.isUndefined()) {
      return std::nullopt;
    }
    dates << textOf(date);
  }
  return dates;
}

}  // namespace

// The table starts without rows but with its columns set, so `table` is not null before the first
// load ends.
FieldDetailsCon::FieldDetailsCon()
    : table(std::make_shared<FieldDetailsTable>()),
      service(Services::instance().get<MyService>()) {}

void FieldDetailsCon::onInit() {
  // Without route arguments the map is empty and `userID` becomes empty text.
  userID = Navigator::arguments().toMap().value(QStringLiteral("userID")).toString();
  const std::optional<QString> id = storedPreference(QStringLiteral("id"));
  if (!id) {
    // Only a signed-in user gets here; without an identifier nothing is loaded.
    status = StatusRequest::fail;
    return;
  }
  insertedBy = *id;
  detach(initializeDate());
}

QCoro::Task<> FieldDetailsCon::initializeDate() {
  auto self = this->self<FieldDetailsCon>();
  // A plain lambda that hands on getData's own task. `date` is assigned before the call because
  // getData copies it into its request fields.
  const std::function<QCoro::Task<>(QString)> show = [this](QString found) {
    date = std::move(found);
    return getData();
  };
  // A QCoro task runs at once up to its first real wait, so the loading status is already set when
  // loadLatestGroup receives it.
  QCoro::Task<std::optional<QString>> latest = fetchLastDate();
  co_await loadLatestGroup(*this, loads_, status, std::move(latest), show);
}

QCoro::Task<std::optional<QString>> FieldDetailsCon::fetchLastDate() {
  auto self = this->self<FieldDetailsCon>();
  status = StatusRequest::loading;
  update();
  const QString endpoint = dateGroupEndpoint();
  const FormFields fields{{QStringLiteral("userID"), userID}};
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  if (!answer || !isSuccess(*answer)) {
    // The reports are asked for this date, and their answer decides the status.
    co_return kNoDate;
  }
  const std::optional<QStringList> dates = datesOf(*answer);
  if (!dates || dates->isEmpty()) {
    co_return std::nullopt;
  }
  // Nothing is sorted here: the first entry counts as the latest because of the order in which the
  // backend lists the dates.
  co_return dates->first();
}

QCoro::Task<> FieldDetailsCon::getData() {
  auto self = this->self<FieldDetailsCon>();
  const QString endpoint = QStringLiteral("/API/msl/field_details.php");
  // Both values are copied before the wait, so a setDate meanwhile does not alter this request.
  const FormFields fields{{QStringLiteral("date"), date}, {QStringLiteral("userID"), userID}};
  const std::function<std::shared_ptr<FieldDetailsTable>(QList<FieldModel>)> make =
      [](QList<FieldModel> rows) { return std::make_shared<FieldDetailsTable>(std::move(rows)); };
  // Only the pointer is replaced. A grid or a row action that still holds the earlier table keeps
  // its rows unchanged.
  const std::function<void(std::shared_ptr<const FieldDetailsTable>)> apply =
      [this](std::shared_ptr<const FieldDetailsTable> built) { table = std::move(built); };
  co_await loadLatestTable<FieldModel, FieldDetailsTable>(*this, loads_, status, endpoint, fields,
                                                          &FieldModel::fromJson, make, apply);
}

QCoro::Task<QVariantList> FieldDetailsCon::getDateGroup(QString filter) {
  auto self = this->self<FieldDetailsCon>();
  const QString endpoint = dateGroupEndpoint();
  const FormFields fields{{QStringLiteral("userID"), userID}};
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  QVariantList choices;
  // When the route has gone during the wait, this returns before the failure message below.
  if (!answer || !isSuccess(*answer) || !isLive()) {
    co_return choices;
  }
  const std::optional<QStringList> dates = datesOf(*answer);
  if (!dates) {
    // No list, or a row without its date: said like any unreadable answer.
    CrudUpdate::showFailure(StatusRequest::unknownError);
    unreadableAnswer(endpoint, QStringLiteral("no list of dates"));
    co_return choices;
  }
  for (const QString& each : *dates) {
    // An empty filter is contained in every text and so keeps the whole list.
    if (each.contains(filter)) {
      choices.append(QVariantMap{{QStringLiteral("date"), each}});
    }
  }
  co_return choices;
}

void FieldDetailsCon::setDate(const QString& chosen) {
  date = chosen;
  update();
}

void FieldDetailsCon::chooseDate(const QString& chosen) {
  setDate(chosen);
  detach(getData());
}

QCoro::Task<> FieldDetailsCon::deleteActivity(QString fieldID) {
  auto self = this->self<FieldDetailsCon>();
  const QString endpoint = QStringLiteral("/API/msl/field_delete.php");
  const FormFields fields{{QStringLiteral("fieldID"), fieldID}};
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  if (!answer || !isSuccess(*answer) || !isLive()) {
    co_return;  // a grid that has gone is not reloaded
  }
  // The deleted report may have been the last one of its date, so the date list is asked for again
  // instead of reloading `date`.
  co_await initializeDate();
  // Asked a second time because the reload waited too, and the route may have closed during it.
  if (isLive()) {
    dialogWithoutBtn(QStringLiteral("Success"), QStringLiteral("The selection has been deleted"),
                     DialogType::success);
  }
}

bool FieldDetailsCon::isOwnRow(const FieldDetailsTable& rows, int row) const {
  // The leading `::` reaches the free function; without it the name would find this member. The
  // author's identifier comes from the hidden "userID" cell.
  return ::isOwnRow(rows.cellText(row, QStringLiteral("userID")), insertedBy);
}

QVariantMap FieldDetailsCon::editArguments(const FieldDetailsTable& rows, int row) const {
  QVariantMap arguments{{QStringLiteral("isEdit"), true},
                        {QStringLiteral("fieldID"), rows.cellText(row, QStringLiteral("id"))}};
  // Each name serves both as the table's column and as the form's argument, so renaming a column
  // in FieldDetailsTable has to be followed here. Only the identifier changes its name, from "id"
  // to "fieldID".
  for (const char* name :
       {"date", "medRepName", "drName", "zone", "region", "items", "notes", "evaluation"}) {
    const QString key = QString::fromLatin1(name);
    arguments.insert(key, rows.cellText(row, key));
  }
  return arguments;
}

QCoro::Task<> FieldDetailsCon::editReport(std::shared_ptr<const FieldDetailsTable> rows, int row) {
  auto self = this->self<FieldDetailsCon>();
  // Built before the wait: g++ 12 cannot keep temporaries across it.
  const QString form = QStringLiteral("/FieldReportFormView");
  const QVariant arguments = editArguments(*rows, row);
  const QVariant result = co_await openRoute(form, arguments);
  if (result.toString() == QLatin1String("done") && isLive()) {
    co_await getData();
  }
}

void FieldDetailsCon::confirmDelete(const FieldDetailsTable& rows, int row) {
  // Both texts are taken out before the dialog opens: `rows` is only a reference, and "Yes" may
  // come after the caller has let the table go. The callback therefore holds just the controller
  // and the identifier.
  const QString fieldID = rows.cellText(row, QStringLiteral("id"));
  const QString drName = rows.cellText(row, QStringLiteral("drName"));
  auto self = this->self<FieldDetailsCon>();
  dialogWithBtn(DialogType::info,
                QStringLiteral("Are you sure to delete this ") + drName + QLatin1Char('?'),
                QStringLiteral("Yes"), [self, fieldID] { detach(self->deleteActivity(fieldID)); },
                QStringLiteral("No"), {});
}
