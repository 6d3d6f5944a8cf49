#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QVariantMap>
#include <memory>

#include "control/decoded_list.h"
#include "control/msl/activity_details_table.h"
#include "control/status_request.h"
#include "state/controller.h"

class MyService;

// The activity grid ("/ActivityDetailsView"): every activity of the company
// with its totals, and the changes its author may make of a row (edit,
// delete) and the add of a new one through "/ActivityFormView". Registered by
// the screen and removed with its route; only the latest load is shown. UI
// thread only.
class ActivityDetailsCon : public Controller {
  Q_OBJECT

 public:
  ActivityDetailsCon();

  // Reads the preference `id` and loads; without it the screen fails.
  void onInit() override;

  // Loads every activity into a new table.
  QCoro::Task<> getData();
  // Deletes the activity; on "success" loads again and says so.
  QCoro::Task<> deleteActivity(QString activityID);

  // The row actions, on a tapped row of the table the grid showed (which a
  // later load may have replaced meanwhile).
  // The row's author is the signed-in user: the row menu may open.
  bool isOwnRow(const ActivityDetailsTable& rows, int row) const;
  // The form's edit map of a row; the helpers as "0" or "1".
  QVariantMap editArguments(const ActivityDetailsTable& rows, int row) const;
  // Opens the row in the form; loads again when the form returns "done".
  QCoro::Task<> editActivity(std::shared_ptr<const ActivityDetailsTable> rows, int row);
  // Asks before deleting the row's activity.
  void confirmDelete(const ActivityDetailsTable& rows, int row);
  // Opens the empty form; loads again when it returns "done".
  QCoro::Task<> addActivity();

  std::shared_ptr<const ActivityDetailsTable> table;
  StatusRequest status = StatusRequest::loading;
  std::shared_ptr<MyService> service;
  QString userID;

 private:
  // Opens the form and loads again when it saved.
  QCoro::Task<> openForm(QVariantMap arguments);

  LatestLoad loads_;
};
