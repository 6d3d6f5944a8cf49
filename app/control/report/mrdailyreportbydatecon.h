#pragma once

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

#include "control/decoded_list.h"
#include "control/report/database_by_date_table.h"
#include "control/status_request.h"
#include "state/controller.h"

class MyService;

// The report database of one representative for one month ("/DatabaseDetailsView"):
// the month's reports as the grid's table, the month choice, and the row
// actions (edit, analysis, delete) that the screen's row menu offers. Without
// route arguments it shows the signed-in user's reports, with {id, name}
// those of the user `id`. Registered by the screen and removed with its
// route; only the latest load is shown. UI thread only.
class MrDailyreportByDateCon : public Controller {
  Q_OBJECT

 public:
  MrDailyreportByDateCon();

  // Reads the route arguments and the preferences, then loads this month.
  void onInit() override;

  // Loads the reports of `userID` in `lastDate` into a new table.
  QCoro::Task<> getData();
  // The months that have reports, as maps {date: "MMM, yyyy"} in answer
  // order, those containing `query`; none when the list cannot be read.
  QCoro::Task<QVariantList> getDateList(QString query);
  // Chooses the month; the screen then loads it.
  void setDate(const QString& month);
  // Deletes the report and loads again; a refused delete ends with an error
  // and no reload.
  QCoro::Task<> deletPost(QString reportId);

  // The row actions, on a row of the table that was tapped (which a later
  // load may have replaced meanwhile).
  // The signed-in user's own report: it may be edited and deleted.
  bool isOwnRow(const DatabaseByDateTable& rows, int row) const;
  // Opens the report in the daily report form; reloads when it returns "done".
  QCoro::Task<> editReport(std::shared_ptr<const DatabaseByDateTable> rows, int row);
  // Opens the doctor's visit analysis.
  void openAnalysis(const DatabaseByDateTable& rows, int row);
  // Asks before deleting the report.
  void confirmDelete(const DatabaseByDateTable& rows, int row);
  // The arguments of the form's edit mode for a row, in the form's order.
  QVariantMap editArguments(const DatabaseByDateTable& rows, int row) const;

  std::shared_ptr<const DatabaseByDateTable> table;
  StatusRequest status = StatusRequest::loading;
  std::shared_ptr<MyService> service;
  QString userID;
  QString userCompany;
  QString insertedID;
  QString appBarTitle;
  QString lastDate;  // "MMM, yyyy"
  QDateTime now;

 private:
  QCoro::Task<> start();

  LatestLoad loads_;
};
