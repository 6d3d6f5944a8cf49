#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "control/survey/survey_data_table.h"
#include "state/controller.h"

class MyService;

// The doctors of one region of one zone ("/table" {survey_region, zone}) and
// the row actions of its grid. The region and the zone are read from the
// route arguments when the controller is made, the user's zones when it
// starts. Registered by its screen and removed with its route; UI thread only.
class SurveyDetailView : public Controller {
  Q_OBJECT

 public:
  SurveyDetailView();

  // Reads userZone, then loads.
  void onInit() override;

  // Loads the region's doctors into a new table; a failed load (a transport
  // failure after its snackbar, another status, a row that cannot be read)
  // keeps the table on show. The loading flag is set meanwhile.
  QCoro::Task<> getData();
  // Opens the insert form; a doctor added there ("done") is shown at once:
  // the table loads again.
  QCoro::Task<> addDoctor();
  // Deletes the doctor; on "success" says so and loads again. The loading
  // flag is set meanwhile.
  QCoro::Task<> deletSurvey(QString id);

  // The values of the menu entries for `row` of `rows`: Analysis always, Edit
  // and Delete when the user's zones cover the row's zone.
  QStringList menuEntries(const SurveyDataTable& rows, int row) const;
  // Runs the menu entry `value` on the row it was opened over.
  void chooseEntry(const QString& value, std::shared_ptr<const SurveyDataTable> rows, int row);

  bool isLoading = false;
  std::shared_ptr<const SurveyDataTable> table;
  std::shared_ptr<MyService> service;
  QString region;
  QString zone;
  QString userZone;
};
