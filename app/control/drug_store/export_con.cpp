/*
 * Exports the invoices of a date range to an Excel workbook, narrowed by zone, region and item.
 * onInit settles which zones can be offered, and the choose methods keep each choice both as a
 * list and as joined text, of which the text goes into the requests. pressExport checks the range
 * and hands over to generateExcelFromApi, which fetches the rows, has createExcel write and open
 * the workbook, and drives the progress value from 0 to 100. An ended session is passed on to the
 * caller, while other failures of a request are handled here.
 */
#include "control/drug_store/export_con.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>

#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/crud_upload.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/function/snack_exception.h"
#include "model/list/applist.h"
#include "services/outgoing_files.h"
#include "state/file_opener.h"
#include "state/session.h"

namespace {

const QString kExportDatabase = QStringLiteral("drug_store");

// A null or missing value becomes a visible choice, so rows without a region or name can still be
// picked. Other values go through textOf.
QString absentAsNoInfo(const QJsonValue& value) {
  return value.isNull() || value.isUndefined() ? QStringLiteral("No Info") : textOf(value);
}

}  // namespace

void ExportCon::onInit() {
  const Preferences& prefs = myService().prefs();
  userZone = prefs.textOrEmpty(QStringLiteral("zone"));
  userRule = prefs.textOrEmpty(QStringLiteral("rule"));
  // Rule "2" is offered the application's whole zone list; other users get only the zones stored
  // in their own preferences.
  if (userRule == QLatin1String("2")) {
    userZoneList = AppList::zonesList();
  } else {
    userZoneList.clear();
    // No zone offers none, never an empty one.
    for (const QString& zone : userZone.split(QLatin1Char(','))) {
      // "North, ,South" gives "North" and "South". Splitting an empty text yields one empty part,
      // which is skipped here as well.
      if (!zone.trimmed().isEmpty()) {
        userZoneList << zone.trimmed();
      }
    }
  }
}

void ExportCon::setRange(const QString& start, const QString& end) {
  if (start.isEmpty() || end.isEmpty()) {
    return;
  }
  // The two days go into the requests, and the joined text below goes into the workbook, so they
  // are set together.
  startDate = start;
  endDate = end;
  dateController.setText(start + QStringLiteral(" To ") + end);
  update();
}

void ExportCon::chooseZones(const QStringList& zones) {
  chosenZones = zones;
  // getRegionData and exportFields send this joined text rather than chosenZones, so the
  // separator, here a comma and a space, is part of the request.
  zonesController.setText(zones.join(QStringLiteral(", ")));
  update();
}

void ExportCon::chooseRegions(const QStringList& regions) {
  chosenRegions = regions;
  regionsController.setText(regions.join(QLatin1Char(',')));
  update();
}

void ExportCon::chooseItems(const QStringList& items) {
  chosenItems = items;
  itemsController.setText(items.join(QLatin1Char(',')));
  update();
}

QCoro::Task<QList<QVariantMap>> ExportCon::getRegionData(QString filter) {
  return choices(QStringLiteral("/API/drug_store/get_region_according_zone.php"),
                 {{QStringLiteral("startDate"), startDate},
                  {QStringLiteral("endDate"), endDate},
                  {QStringLiteral("zone"), zonesController.text()}},
                 std::move(filter), true);
}

QCoro::Task<QList<QVariantMap>> ExportCon::getItemsData(QString filter) {
  return choices(QStringLiteral("/API/drug_store/get_items_according_zone.php"),
                 {{QStringLiteral("startDate"), startDate}, {QStringLiteral("endDate"), endDate}},
                 std::move(filter), false);
}

// Serves both pickers: `regions` decides whether a row becomes a region with its zone or a single
// item name. A refused or missing answer gives an empty list, so the picker has no error to
// handle.
QCoro::Task<QList<QVariantMap>> ExportCon::choices(QString endpoint,
                                                   FormFields fields,
                                                   QString filter,
                                                   bool regions) {
  auto self = this->self<ExportCon>();
  const std::optional<QString> database = kExportDatabase;
  QList<QVariantMap> found;
  try {
    const std::optional<QJsonValue> answer =
        co_await CrudUpdate().postData(endpoint, fields, database);
    if (!answer || !isSuccess(*answer)) {
      co_return found;
    }
    for (const QJsonValue& row : dataRows(*answer)) {
      QVariantMap choice;
      if (regions) {
        choice = {{QStringLiteral("region"), absentAsNoInfo(row[QLatin1String("pharmacy_region")])},
                  {QStringLiteral("zone"), textOf(row[QLatin1String("pharmacy_zone")])}};
      } else {
        choice = {{QStringLiteral("items"), absentAsNoInfo(row[QLatin1String("name")])}};
      }
      // The server is not told the filter; it is applied here to the shown text. The match is
      // case-sensitive, so "north" does not find "North", and an empty filter keeps every row.
      if (choice.value(regions ? QStringLiteral("region") : QStringLiteral("items"))
              .toString()
              .contains(filter)) {
        found << choice;
      }
    }
  } catch (...) {
    // An ended session must reach the caller and not pass for an empty list.
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
    found.clear();  // an unreadable answer offers nothing, as a refused one
  }
  co_return found;
}

FormFields ExportCon::exportFields() const {
  // With no zone chosen, rule "2" sends an empty zone, and other users send their stored zone text
  // as it is, not the trimmed list.
  QString zone = zonesController.text();
  if (zone.isEmpty()) {
    zone = userRule == QLatin1String("2") ? QString() : userZone;
  }
  return {
      {QStringLiteral("startDate"), startDate},
      {QStringLiteral("endDate"), endDate},
      {QStringLiteral("zone"), zone},
      {QStringLiteral("region"), regionsController.text()},
      {QStringLiteral("items"), itemsController.text()},
      {QStringLiteral("sumOnly"), summary() ? QStringLiteral("true") : QStringLiteral("false")}};
}

QCoro::Task<ExportRows> ExportCon::fetchInvoicesByDate() {
  auto self = this->self<ExportCon>();
  const std::weak_ptr<ExportCon> weak = self;
  // The callback holds the controller weakly, so a copy of it that outlives the request neither
  // keeps the controller alive nor touches a destroyed one.
  const ProgressCallback moved = [weak](qint64 done, qint64 total) {
    auto controller = weak.lock();
    // A total of zero would divide by zero; without a usable total the bar stays where it is.
    // Otherwise a transfer half done sets half of kTransferShare.
    if (!controller || total <= 0) {
      return;
    }
    // Both the request and the answer move the bar; only the written
    // workbook completes it.
    controller->progress.set(static_cast<double>(done) / static_cast<double>(total) *
                             kTransferShare);
  };
  // summary() is read for the field "sumOnly" and again for the model just below. No await lies
  // between the two, so the request and the reader of its answer agree.
  const FormFields fields = exportFields();
  if (summary()) {
    const FromJson<SummaryExportModel> reader = &SummaryExportModel::fromJson;
    co_return co_await CRUDUpload().fetchDataWithModelAndList<SummaryExportModel>(fields, reader,
                                                                                  moved);
  }
  const FromJson<ExportModel> reader = &ExportModel::fromJson;
  co_return co_await CRUDUpload().fetchDataWithModelAndList<ExportModel>(fields, reader, moved);
}

void ExportCon::createExcel(const ExportRows& rows) {
  // bounded(10000) gives 0 to 9999, so a name looks like Invoices_4821.xlsx.
  const QString name =
      QStringLiteral("Invoices_%1.xlsx").arg(QRandomGenerator::global()->bounded(10000));
  QString failure;
  std::unique_ptr<QFile> file = createOutgoingFile(name, &failure);
  if (!file) {
    throw RequestError(QStringLiteral("The file %1 cannot be made: %2").arg(name, failure));
  }
  // Made here for the user alone; the writer then fills this very file.
  const QString path = file->fileName();
  // The handle is given up before the writer opens the file by its path, so the file is not held
  // open twice.
  file->close();
  file.reset();
  try {
    writeInvoiceWorkbook(path, dateController.text(), rows);
  } catch (...) {
    QFile::remove(path);  // a half-written workbook is of no use
    throw;
  }
  // Set once the workbook is complete and before it is opened, so it names the file even when
  // opening fails.
  lastWorkbook = path;
  if (!FileOpener::open(path)) {
    throw RequestError(QStringLiteral("The file %1 cannot be opened").arg(name));
  }
}

QCoro::Task<> ExportCon::generateExcelFromApi() {
  auto self = this->self<ExportCon>();
  progress.set(0.0);
  bool done = false;
  try {
    const ExportRows rows = co_await fetchInvoicesByDate();
    // The screen may have closed during the fetch; then no file is written and nothing is opened.
    if (!isLive()) {
      // Nobody waits for this workbook any more.
      progress.set(0.0);
      co_return;
    }
    createExcel(rows);
    // Reached only when the workbook was written and opened; a throw from either step above leaves
    // it false.
    done = true;
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
  }
  if (done) {
    // The transfer alone does not bring the bar here; this marks the finished workbook.
    progress.set(100.0);
    co_return;
  }
  progress.set(0.0);
  if (isLive()) {
    snackException(QStringLiteral("No invoices found for the selected criteria."),
                   QStringLiteral("No Data"));
  }
}

QCoro::Task<> ExportCon::pressExport() {
  auto self = this->self<ExportCon>();
  // The request needs both days and the workbook needs the text, so all three must be there before
  // anything is fetched.
  if (dateController.text().isEmpty() || startDate.isEmpty() || endDate.isEmpty()) {
    snackException(QStringLiteral("Please select a date range"));
    co_return;
  }
  co_await generateExcelFromApi();
}
