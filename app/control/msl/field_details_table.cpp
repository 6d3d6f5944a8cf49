/*
 * Turns a list of field reports into grid rows of named text cells. The constructor declares the
 * columns and then adds one row per report through buildDataGridRow. FieldDetailsCon reads the
 * cells back by these names, the hidden ones included.
 */
#include "control/msl/field_details_table.h"

FieldDetailsTable::FieldDetailsTable(QList<FieldModel> reports) : reports_(std::move(reports)) {
  setColumns({DataGridColumn::integer("id", "Field ID", false),
              {"date", "Date"},
              {"medRepName", "Med. Rep. Name"},
              {"drName", "Dr. Name"},
              {"zone", "Zone"},
              {"region", "Region"},
              {"items", "Items"},
              {"notes", "Notes"},
              DataGridColumn::integer("evaluation", "Evaluation"),
              DataGridColumn::integer("userID", "User ID", false)});
  // Reads the member, since the parameter `reports` has been moved from.
  reserveRows(static_cast<int>(reports_.size()));
  for (const FieldModel& report : reports_) {
    buildDataGridRow(report);
  }
}

// Numbers are stored as decimal text, so an evaluation of 4 becomes "4".
void FieldDetailsTable::buildDataGridRow(const FieldModel& report) {
  addRow({{"id", QString::number(report.fieldId)},
          {"date", report.fieldDate},
          {"medRepName", report.fieldMedRepName},
          {"drName", report.fieldDrName},
          {"zone", report.fieldZone},
          {"region", report.fieldRegion},
          {"items", report.fieldItems},
          {"notes", report.fieldNotes},
          {"evaluation", QString::number(report.fieldEvaluation)},
          {"userID", QString::number(report.fieldById)}});
}
