/*
 * Loads one user's reports for one month into a new table and carries out the row actions. onInit
 * settles the user, month and company, then getData posts user and month, has the table built off
 * the UI thread and swaps it into `table`. setDate changes the month without loading, so its
 * caller has to run getData afterwards. A delete that was not refused and an edit that returns
 * "done" load again while the controller is live. The row actions read the table handed to them,
 * which may no longer be `table`.
 */
#include "control/report/mrdailyreportbydatecon.h"

#include <QGuiApplication>
#include <QJsonArray>

#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/design/dialogs.h"
#include "model/function/alert_exit.h"
#include "model/function/date_text.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"

// Starts with an empty table, so `table` is not null before the first load has finished.
MrDailyreportByDateCon::MrDailyreportByDateCon()
    : table(std::make_shared<DatabaseByDateTable>()),
      service(Services::instance().get<MyService>()),
      now(QDateTime::currentDateTime()) {}

// Keeps two ids apart: `userID` is whose reports are shown, `insertedID` is the signed-in user.
// They are equal without route arguments and may differ when another user's reports are opened.
void MrDailyreportByDateCon::onInit() {
  const QVariantMap arguments = Navigator::arguments().toMap();
  const Preferences& prefs = service->prefs();
  if (arguments.isEmpty()) {
    userID = prefs.textOf(QStringLiteral("id"));
    appBarTitle = QStringLiteral("Daily Report");
  } else {
    userID = arguments.value(QStringLiteral("id")).toString();
    appBarTitle = arguments.value(QStringLiteral("name")).toString();
  }
  // The month comes from `now`, taken once at construction.
  lastDate = monthText(now.date());
  insertedID = prefs.textOf(QStringLiteral("id"));
  userCompany = prefs.textOf(QStringLiteral("company"));
  detach(start());
}

QCoro::Task<> MrDailyreportByDateCon::start() {
  auto self = this->self<MrDailyreportByDateCon>();
  co_await getData();
}

QCoro::Task<> MrDailyreportByDateCon::getData() {
  auto self = this->self<MrDailyreportByDateCon>();
  // Built before the wait: g++ 12 cannot keep braced temporaries across it.
  const QString endpoint = QStringLiteral("/API/report/data_by_id.php");
  // Copies the user and month, so a setDate during the wait does not alter the request under way.
  const FormFields fields{{QStringLiteral("id"), userID}, {QStringLiteral("date"), lastDate}};
  // A month can hold thousands of reports: their table is built, and its texts measured in the
  // font the grid draws them in, off the UI thread, from copies of what it reads.
  using Table = std::shared_ptr<const DatabaseByDateTable>;
  // Captures no `this`, since it runs on another thread. The rule and font are read here as the
  // load starts, so a changed rule shows up with the next load.
  const std::function<Table(QList<DailyReportModel>)> build =
      [company = userCompany, rule = LateEntryRule::fromPreferences(service->prefs()),
       font = QGuiApplication::font()](QList<DailyReportModel> reports) -> Table {
    auto rows = std::make_shared<DatabaseByDateTable>(std::move(reports), company, rule);
    rows->measureTexts(font);
    return rows;
  };
  // Replaces the pointer and not the table's contents; whoever still holds the previous table can
  // go on reading it.
  const std::function<void(Table)> apply = [this](Table built) { table = std::move(built); };
  co_await loadLatestBuilt<DailyReportModel, Table>(*this, loads_, status, endpoint, fields,
                                                    &DailyReportModel::fromJson, build, apply);
}

QCoro::Task<QVariantList> MrDailyreportByDateCon::getDateList(QString query) {
  auto self = this->self<MrDailyreportByDateCon>();
  const QString endpoint = QStringLiteral("/API/report/database_by_date.php");
  const FormFields fields{{QStringLiteral("usersid"), userID}};
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  QVariantList months;
  // The order matters: `answer` is dereferenced only once it is known to be present. The last test
  // drops an answer that arrives after the controller has gone, before rowsOrTell could report
  // anything.
  if (!answer || !isSuccess(*answer) || !isLive()) {
    co_return months;
  }
  // A success without a list of months is unreadable, and told so.
  const std::optional<QJsonArray> rows = CrudUpdate::rowsOrTell(endpoint, *answer);
  if (!rows) {
    co_return months;
  }
  for (const QJsonValue& row : *rows) {
    const QString month = textOf(row[QLatin1String("formatted_date")]);
    // Case-sensitive: "Mar" finds "Mar, 2024" but "mar" does not. An empty query keeps every
    // month.
    if (month.contains(query)) {
      months.append(QVariantMap{{QStringLiteral("date"), month}});
    }
  }
  co_return months;
}

void MrDailyreportByDateCon::setDate(const QString& month) {
  lastDate = month;
  update();
}

// Takes the id by value, so the coroutine owns its copy across the waits even when the dialog
// callback that passed it is gone.
QCoro::Task<> MrDailyreportByDateCon::deletPost(QString reportId) {
  auto self = this->self<MrDailyreportByDateCon>();
  // A refused delete throws here and is not reloaded; a transport failure has
  // shown its snackbar, and the reload shows the state of the link.
  const QString endpoint = QStringLiteral("/API/report/deletereport.php");
  const FormFields fields{{QStringLiteral("reportid"), reportId}};
  const QString done = QStringLiteral("The selection has been deleted");
  // Said only over the grid that asked.
  const std::function<bool()> live = [this] { return isLive(); };
  co_await CrudUpdate().functionWithDialog(endpoint, fields, done, std::nullopt, live);
  if (isLive()) {
    co_await getData();  // a grid that has gone is not loaded again
  }
}

// Compares with `insertedID` and not `userID`, so a colleague's reports do not count as own just
// because they are the ones on display.
bool MrDailyreportByDateCon::isOwnRow(const DatabaseByDateTable& rows, int row) const {
  return insertedID == rows.cellText(row, QStringLiteral("user id"));
}

// Translates grid columns into the form's keys, which differ in places: "time" goes out as "date",
// "name" as "drname" and "visited" as "visit".
QVariantMap MrDailyreportByDateCon::editArguments(const DatabaseByDateTable& rows, int row) const {
  const auto cell = [&rows, row](const char* name) {
    return rows.cellText(row, QString::fromLatin1(name));
  };
  // Other companies send an empty type, because their hidden cell still holds a text, "Not Set"
  // when the report has none.
  const bool visitedType = userCompany == QLatin1String(DatabaseByDateTable::kVisitedTypeCompany);
  return {{QStringLiteral("isEdit"), true},
          {QStringLiteral("visitedType"), visitedType ? cell("visitedType") : QString()},
          {QStringLiteral("reportid"), cell("report id")},
          {QStringLiteral("date"), cell("time")},
          {QStringLiteral("drname"), cell("name")},
          {QStringLiteral("zone"), cell("zone")},
          {QStringLiteral("sequence"), cell("Sequence")},
          {QStringLiteral("items"), cell("items")},
          {QStringLiteral("responses"), cell("Response")},
          {QStringLiteral("visit"), cell("visited")},
          {QStringLiteral("need"), cell("needs")},
          {QStringLiteral("issue"), cell("issue")},
          {QStringLiteral("note"), cell("Notes")}};
}

// Shares ownership of the tapped table, so a load that replaces `table` cannot free it while this
// coroutine runs.
QCoro::Task<> MrDailyreportByDateCon::editReport(std::shared_ptr<const DatabaseByDateTable> rows,
                                                 int row) {
  auto self = this->self<MrDailyreportByDateCon>();
  const QString form = QStringLiteral("/dailyreportform");
  // Read before the form opens, so the form gets the texts of the row that was tapped.
  const QVariantMap arguments = editArguments(*rows, row);
  const QVariant result = co_await openRoute(form, arguments);
  // Leaving the form without a result gives an empty text here, which counts as nothing changed.
  if (result.toString() == QLatin1String("done") && isLive()) {
    co_await getData();
  }
}

// Does not wait for the route and ignores its result, so the table is not loaded again afterwards.
void MrDailyreportByDateCon::openAnalysis(const DatabaseByDateTable& rows, int row) {
  detach(
      openRoute(QStringLiteral("/DrAnalysisView"),
                QVariantMap{{QStringLiteral("drid"), rows.cellText(row, QStringLiteral("dr id"))},
                            {QStringLiteral("name"), rows.cellText(row, QStringLiteral("name"))}}));
}

void MrDailyreportByDateCon::confirmDelete(const DatabaseByDateTable& rows, int row) {
  // Both texts are copied before the dialog opens: the answer may come after a later load has
  // replaced the table, and `rows` is just a reference.
  const QString reportId = rows.cellText(row, QStringLiteral("report id"));
  const QString name = rows.cellText(row, QStringLiteral("name"));
  auto self = this->self<MrDailyreportByDateCon>();
  dialogWithBtn(
      DialogType::infoReverse, QStringLiteral("Attention !!"), QStringLiteral("Yes"),
      [self, reportId] { detach(self->deletPost(reportId)); }, QStringLiteral("No"),
      [] { dismissAllSnackbars(); },
      {.desc = QStringLiteral("Are sure to delete %1 from the datatbase?").arg(name)});
}
