#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "control/decoded_list.h"
#include "control/msl/field_details_table.h"
#include "control/status_request.h"
#include "state/controller.h"

class MyService;

// The field reports of one author ("/FieldDetailsView", arguments {userID,
// name}), one date at a time: the latest first, another by the date chooser.
// The author's own rows may be edited (the date shown is loaded again) and
// deleted (back to the latest date). Registered by the screen and removed
// with its route; only the latest load is shown. UI thread only.
class FieldDetailsCon : public Controller {
  Q_OBJECT

 public:
  FieldDetailsCon();

  // Reads the preference `id` and the route's `userID`, then loads the latest date.
  void onInit() override;

  // The latest date, then its reports. No answer or another status than
  // "success" asks for the reports of "No Data"; a "success" without dates
  // or with a row that cannot be read ends in `fail` without asking.
  QCoro::Task<> initializeDate();
  // The author's latest date (the status is loading meanwhile): "No Data"
  // without an answer or for another status than "success"; nothing when
  // the answer holds no readable date.
  QCoro::Task<std::optional<QString>> fetchLastDate();
  // Loads the reports of the date shown into a new table.
  QCoro::Task<> getData();
  // The chooser's entries: maps {date} in the backend's order, those
  // containing `filter` (letter case counts); none when the list cannot be had
  // (a "success" that cannot be read also says so while live).
  QCoro::Task<QVariantList> getDateGroup(QString filter);
  void setDate(const QString& chosen);
  // The chooser's choice: shows that date and loads it.
  void chooseDate(const QString& chosen);
  // Deletes the report; on "success" returns to the latest date and says so.
  // Another answer changes nothing.
  QCoro::Task<> deleteActivity(QString fieldID);

  // The row actions, on a tapped row of the table the grid showed (which a
  // later load may have replaced meanwhile).
  // The row's author is the signed-in user: the row menu may open.
  bool isOwnRow(const FieldDetailsTable& rows, int row) const;
  // The form's edit map of a row.
  QVariantMap editArguments(const FieldDetailsTable& rows, int row) const;
  // Opens the row in the form; loads the same date again when it returns "done".
  QCoro::Task<> editReport(std::shared_ptr<const FieldDetailsTable> rows, int row);
  // Asks before deleting the row's report.
  void confirmDelete(const FieldDetailsTable& rows, int row);

  std::shared_ptr<const FieldDetailsTable> table;
  QString userID;
  QString date;
  StatusRequest status = StatusRequest::loading;
  std::shared_ptr<MyService> service;
  QString insertedBy;

 private:
  LatestLoad loads_;
};
