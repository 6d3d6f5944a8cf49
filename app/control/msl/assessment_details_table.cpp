/*
 * Turns decoded assessments into grid rows, one row of texts for each. The constructor takes over
 * the list, declares the columns and then fills the rows; AssessmentDetailsCon reads the cells
 * back by name to build the form's arguments and to delete a row.
 */
#include "control/msl/assessment_details_table.h"

AssessmentDetailsTable::AssessmentDetailsTable(QList<QuartileDetailsModel> assessments)
    : assessments_(std::move(assessments)) {
  // The names a1 to a6 and aTotal are also the form's field names, so renaming one here breaks the
  // prefill of an edit. The false hides a column while keeping its cell readable.
  setColumns({DataGridColumn::integer("assessmentID", "assessmentID", false),
              {"name", "Name"},
              {"zone", "Zone"},
              DataGridColumn::integer("userID", "userID", false),
              {"quartile", "Quartiles"},
              DataGridColumn::integer("a1", "Core Msg"),
              DataGridColumn::integer("a2", "Guidelines"),
              DataGridColumn::integer("a3", "Dosage and Administration"),
              DataGridColumn::integer("a4", "Drug Family and Mech. of Action"),
              DataGridColumn::integer("a5", "Compe. Know."),
              DataGridColumn::integer("a6", "Selling Skills"),
              DataGridColumn::integer("aTotal", "Total Score"),
              {"by", "Eval. By"},
              {"updatedBy", "Updated By"}});
  reserveRows(static_cast<int>(assessments_.size()));
  // Loops over the member, because the constructor's parameter has already been moved from.
  for (const QuartileDetailsModel& assessment : assessments_) {
    buildDataGridRow(assessment);
  }
}

void AssessmentDetailsTable::buildDataGridRow(const QuartileDetailsModel& assessment) {
  addRow({{"assessmentID", QString::number(assessment.assessmentId)},
          {"name", assessment.assessmentName},
          {"zone", assessment.assessmentZone},
          {"userID", QString::number(assessment.assessmentUserID)},
          {"quartile", assessment.assessmentQuartile},
          {"a1", QString::number(assessment.assessmentA1)},
          {"a2", QString::number(assessment.assessmentA2)},
          {"a3", QString::number(assessment.assessmentA3)},
          {"a4", QString::number(assessment.assessmentA4)},
          {"a5", QString::number(assessment.assessmentA5)},
          {"a6", QString::number(assessment.assessmentA6)},
          {"aTotal", QString::number(assessment.assessmentTotal)},
          {"by", assessment.assessmentBy},
          {"updatedBy", assessment.assessmentUpdatedBy}});
}
