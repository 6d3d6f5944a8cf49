#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "control/decoded_list.h"
#include "control/msl/assessment_details_table.h"
#include "control/status_request.h"
#include "state/controller.h"

class MyService;

// The assessment grid ("/AssessmentDetailsView"): the assessments of one
// quartile, the latest by default, another by the quartile chooser; for MSL
// users the add, edit and delete through "/AssessmentFormView". Every change
// returns to the default quartile. Registered by the screen and removed with
// its route; only the latest load is shown. UI thread only.
class AssessmentDetailsCon : public Controller {
  Q_OBJECT

 public:
  AssessmentDetailsCon();

  // Reads the preference `position` and loads the default quartile; without
  // the preference the screen fails.
  void onInit() override;

  // The default quartile, then its assessments. A default that cannot be
  // found (no answer, or "success" without rows) ends the load in `fail`
  // without asking for the grid.
  QCoro::Task<> initializeQuartile();
  // The default quartile: the first row's of "/API/msl/assessment_by_quartile.php"
  // (the status is loading meanwhile). "No Data" for another status than
  // "success"; nothing when no answer came or it has no rows, and when it
  // cannot be read (no list, or a row without its quartile), which also says
  // so while live.
  QCoro::Task<std::optional<QString>> fetchLastQuartile();
  // Loads the assessments of the current quartile into a new table.
  QCoro::Task<> getData();
  // The chooser's entries: maps {quartile} in the backend's order, repeats
  // kept, those containing `filter`; none when the list cannot be had (a
  // "success" that cannot be read, a row without its quartile included, also
  // says so while live).
  QCoro::Task<QVariantList> getQuartileData(QString filter);
  void setQuartile(const QString& chosen);
  // The chooser's choice: shows that quartile and loads it.
  void chooseQuartile(const QString& chosen);
  // Deletes the assessment; on "success" returns to the default quartile and
  // says so. Another answer changes nothing.
  QCoro::Task<> deleteAssessment(QString assessmentID);

  // The assessment-editor rule on the preference `position`, read now (for
  // the add button when the screen is built).
  bool isVisible() const;
  // The same rule on the position read at the start (for the row menu).
  bool canChangeRows() const;

  // The row actions, on a tapped row of the table the grid showed (which a
  // later load may have replaced meanwhile).
  QVariantMap editArguments(const AssessmentDetailsTable& rows, int row) const;
  QCoro::Task<> editAssessment(std::shared_ptr<const AssessmentDetailsTable> rows, int row);
  void confirmDelete(const AssessmentDetailsTable& rows, int row);
  QCoro::Task<> addAssessment();

  std::shared_ptr<const AssessmentDetailsTable> table;
  QString quartile;
  StatusRequest status = StatusRequest::loading;
  QString usersPosition;
  std::shared_ptr<MyService> service;

 private:
  QCoro::Task<> openForm(QVariantMap arguments);

  LatestLoad loads_;
};
