#pragma once

#include <QList>

#include "model/class/field_model.h"
#include "widgets/data_grid_source.h"

// The rows of the field-report grid: one per report, in answer order, with
// the ten named cells (the report's and the author's identifiers hidden).
// Built once for each load and held by std::shared_ptr (the controller and
// the grid share it). UI thread only.
class FieldDetailsTable : public DataGridRowSource {
 public:
  explicit FieldDetailsTable(QList<FieldModel> reports = {});

  const QList<FieldModel>& reports() const { return reports_; }

 private:
  void buildDataGridRow(const FieldModel& report);

  QList<FieldModel> reports_;
};
