/*
 * Loads the activity grid and carries out the row actions on it. onInit takes the user's
 * identifier from the preferences and starts getData, which swaps in a new table; a successful
 * delete, or a form that returns "done", runs getData again. Row actions read the table handed to
 * them rather than the member, because a load may replace the member while a menu or dialog is
 * open.
 */
#include "control/msl/activity_details_con.h"

#include "control/crud_update.h"
#include "control/msl/msl_access.h"
#include "control/my_service.h"
#include "model/design/dialogs.h"
#include "state/async.h"
#include "state/services.h"

ActivityDetailsCon::ActivityDetailsCon()
    : table(std::make_shared<ActivityDetailsTable>()),
      service(Services::instance().get<MyService>()) {}

void ActivityDetailsCon::onInit() {
  const std::optional<QString> id = storedPreference(QStringLiteral("id"));
  if (!id) {
    // Only a signed-in user gets here; without an identifier nothing is loaded.
    status = StatusRequest::fail;
    return;
  }
  userID = *id;
  // userID is set before the load starts, since isOwnRow compares the rows with it.
  detach(getData());
}

QCoro::Task<> ActivityDetailsCon::getData() {
  auto self = this->self<ActivityDetailsCon>();
  // Built before the wait: g++ 12 cannot keep braced temporaries across it.
  const QString endpoint = QStringLiteral("/API/msl/activity_details.php");
  const std::function<std::shared_ptr<ActivityDetailsTable>(QList<ActivityModel>)> make =
      [](QList<ActivityModel> rows) {
        return std::make_shared<ActivityDetailsTable>(std::move(rows));
      };
  // A load replaces the pointer and leaves the old table unchanged, so a holder of the earlier
  // table can still read its rows.
  const std::function<void(std::shared_ptr<const ActivityDetailsTable>)> apply =
      [this](std::shared_ptr<const ActivityDetailsTable> built) { table = std::move(built); };
  const FormFields none;
  co_await loadLatestTable<ActivityModel, ActivityDetailsTable>(
      *this, loads_, status, endpoint, none, &ActivityModel::fromJson, make, apply);
}

QCoro::Task<> ActivityDetailsCon::deleteActivity(QString activityID) {
  auto self = this->self<ActivityDetailsCon>();
  const QString endpoint = QStringLiteral("/API/msl/activity_delete.php");
  const FormFields fields{{QStringLiteral("activityID"), activityID}};
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  // A grid that has gone is not reloaded.
  if (answer && isSuccess(*answer) && isLive()) {
    // The route may close during this second wait, hence the further isLive check before the
    // dialog.
    co_await getData();
    if (isLive()) {
      dialogWithoutBtn(QStringLiteral("Success"), QStringLiteral("The selection has been deleted"),
                       DialogType::success);
    }
  }
  update();
}

// The leading :: calls the free function of the same name; without it the member would hide that
// function.
bool ActivityDetailsCon::isOwnRow(const ActivityDetailsTable& rows, int row) const {
  return ::isOwnRow(rows.cellText(row, QStringLiteral("byID")), userID);
}

QVariantMap ActivityDetailsCon::editArguments(const ActivityDetailsTable& rows, int row) const {
  const auto cell = [&rows, row](const char* name) {
    return rows.cellText(row, QString::fromLatin1(name));
  };
  // These keys are the ones ActivityCon::onInit reads, so a renamed key would leave its field
  // empty in the form.
  return {{QStringLiteral("isEdit"), true},
          {QStringLiteral("activityID"), cell("id")},
          {QStringLiteral("date"), cell("date")},
          {QStringLiteral("type"), cell("type")},
          {QStringLiteral("name"), cell("name")},
          {QStringLiteral("gove"), cell("gove")},
          {QStringLiteral("location"), cell("location")},
          {QStringLiteral("rtdHelper"), cell("rtdHelper")},
          {QStringLiteral("eventHelper"), cell("eventHelper")}};
}

QCoro::Task<> ActivityDetailsCon::editActivity(std::shared_ptr<const ActivityDetailsTable> rows,
                                               int row) {
  return openForm(editArguments(*rows, row));
}

void ActivityDetailsCon::confirmDelete(const ActivityDetailsTable& rows, int row) {
  // The identifier and name are copied now because the answer may come after rows has gone; the
  // callback holds its own copy of the identifier and a handle on the controller.
  const QString activityID = rows.cellText(row, QStringLiteral("id"));
  const QString name = rows.cellText(row, QStringLiteral("name"));
  auto self = this->self<ActivityDetailsCon>();
  dialogWithBtn(
      DialogType::info, QStringLiteral("Are you sure to delete this ") + name + QLatin1Char('?'),
      QStringLiteral("Yes"), [self, activityID] { detach(self->deleteActivity(activityID)); },
      QStringLiteral("No"), {});
}

QCoro::Task<> ActivityDetailsCon::addActivity() {
  return openForm({});
}

QCoro::Task<> ActivityDetailsCon::openForm(QVariantMap arguments) {
  auto self = this->self<ActivityDetailsCon>();
  // Built before the wait: g++ 12 cannot keep temporaries across it.
  const QString form = QStringLiteral("/ActivityFormView");
  // An empty map becomes an invalid QVariant, which ActivityCon::onInit reads as no arguments and
  // so as a new activity.
  const QVariant given = arguments.isEmpty() ? QVariant() : QVariant(arguments);
  const QVariant result = co_await openRoute(form, given);
  if (result.toString() == QLatin1String("done") && isLive()) {
    co_await getData();
  }
}
