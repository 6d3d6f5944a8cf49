#pragma once

#include <QList>

#include "model/class/quartile_details_model.h"
#include "widgets/data_grid_source.h"

// The rows of the assessment grid: one per assessment, in answer order, with
// the fourteen named cells (the assessment's and the representative's
// identifiers hidden). Built once for each load and held by std::shared_ptr
// (the controller and the grid share it). UI thread only.
class AssessmentDetailsTable : public DataGridRowSource {
 public:
  explicit AssessmentDetailsTable(QList<QuartileDetailsModel> assessments = {});

  const QList<QuartileDetailsModel>& assessments() const { return assessments_; }

 private:
  void buildDataGridRow(const QuartileDetailsModel& assessment);

  QList<QuartileDetailsModel> assessments_;
};
