#pragma once

#include <QList>

#include "model/class/activity_model.h"
#include "widgets/data_grid_source.h"

// The rows of the activity grid: one per activity, in answer order, with the
// ten named cells (the identifiers, the helpers and the author's identifier
// hidden). Built once for each load and held by std::shared_ptr (the
// controller and the grid share it). UI thread only.
class ActivityDetailsTable : public DataGridRowSource {
 public:
  explicit ActivityDetailsTable(QList<ActivityModel> activities = {});

  const QList<ActivityModel>& activities() const { return activities_; }

 private:
  void buildDataGridRow(const ActivityModel& activity);

  QList<ActivityModel> activities_;
};
