#pragma once

#include <QList>
#include <QString>

#include "model/vacation/decision_status.h"
#include "model/vacation/vacation_model.h"
#include "widgets/data_grid_source.h"
#include "widgets/data_grid_summary.h"

// The leave grid's rows: one per record in list order, each with the twelve
// cells userID, status, timestamp, usersname, days, from, to, reason, zone,
// first, second and id; userID, zone and id are hidden. The status cell holds
// the status's text and shows its mark; the decision cells are bold, red for
// "Pending" or a refusal, green otherwise. Keeps the records. Set once; held
// by std::shared_ptr.
class VacationDataTable : public DataGridRowSource {
 public:
  explicit VacationDataTable(QList<VacationModel> records = {});

  const QList<VacationModel>& records() const { return records_; }

  // The status mark of one record.
  static DecisionStatus buildDecisionStatusIcon(const VacationModel& record);
  // "Total vacations : {count} ", the sum of the days of every row.
  static DataGridSummaryRow summaryRow();

  void styleRow(int row,
                const DataGridTheme& theme,
                std::span<DataGridCellStyle> styles) const override;

 private:
  void buildDataGridRow();

  QList<VacationModel> records_;
  int statusColumn_ = -1;
  int firstColumn_ = -1;
  int secondColumn_ = -1;
};
