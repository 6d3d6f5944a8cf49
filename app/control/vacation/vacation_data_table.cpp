/*
 * Turns the leave records into grid rows once, at construction, and later styles a row from the
 * record behind it, not from its cell texts. The constructor declares the columns, looks up the
 * three that need styling and then adds the rows. Row `n` of the grid must stay `records_[n]`,
 * since styleRow uses the row number as an index into the records.
 */
#include "control/vacation/vacation_data_table.h"

#include "model/vacation/decision_marks.h"

namespace {

const QColor kVacationDecisionRed = QColor::fromRgba(0xFFF44336);
const QColor kVacationDecisionGreen = QColor::fromRgba(0xFF4CAF50);

// Green is the fallback: a level added to DecisionLevel later shows green until it is named here.
DataGridCellStyle vacationDecisionStyle(const QString& decision) {
  const DecisionLevel level = decisionLevelOf(decision);
  const bool red = level == DecisionLevel::pending || level == DecisionLevel::refused;
  return {red ? kVacationDecisionRed : kVacationDecisionGreen, true, {}};
}

}  // namespace

VacationDataTable::VacationDataTable(QList<VacationModel> records) : records_(std::move(records)) {
  setColumns({DataGridColumn::integer(QStringLiteral("userID"), QStringLiteral("User ID"), false),
              {QStringLiteral("status"), QStringLiteral("Status"), true, Qt::AlignCenter, 100},
              {QStringLiteral("timestamp"), QStringLiteral("Timestamp")},
              {QStringLiteral("usersname"), QStringLiteral("Name")},
              DataGridColumn::integer(QStringLiteral("days"), QStringLiteral("Vacation Duration")),
              {QStringLiteral("from"), QStringLiteral("Start Date")},
              {QStringLiteral("to"), QStringLiteral("End Date")},
              {QStringLiteral("reason"), QStringLiteral("Reason")},
              {QStringLiteral("zone"), QStringLiteral("Zone"), false},
              {QStringLiteral("first"), QStringLiteral("First Decision")},
              {QStringLiteral("second"), QStringLiteral("Second Decision")},
              DataGridColumn::integer(QStringLiteral("id"), QStringLiteral("Vacation ID"), false)});
  // These lookups need the columns set above. They go by key, so columns can be reordered without
  // touching styleRow, but renaming a key means changing it here and in buildDataGridRow too.
  statusColumn_ = columnIndex(QStringLiteral("status"));
  firstColumn_ = columnIndex(QStringLiteral("first"));
  secondColumn_ = columnIndex(QStringLiteral("second"));
  buildDataGridRow();
}

void VacationDataTable::buildDataGridRow() {
  reserveRows(static_cast<int>(records_.size()));
  for (const VacationModel& record : records_) {
    // The text comes from the same status that styleRow turns into the mark, so the two agree.
    const QString status = decisionStatusText(buildDecisionStatusIcon(record));
    addRow({{"userID", QString::number(record.usersid)},
            {"status", status, status},
            {"timestamp", record.vacationTimestamp},
            {"usersname", record.usersname},
            {"days", QString::number(record.vacationDays)},
            {"from", record.vacationFrom},
            {"to", record.vacationTo},
            {"reason", record.vacationReason},
            {"zone", record.userZone},
            {"first", record.vacationFirst},
            {"second", record.vacationSecond},
            {"id", QString::number(record.vacationId)}});
  }
}

DecisionStatus VacationDataTable::buildDecisionStatusIcon(const VacationModel& record) {
  return decisionStatusOf(record.vacationFirst, record.vacationSecond);
}

// The placeholder is filled with a sum over `days`, not a number of rows: leaves of 3 and 5 days
// give 8.
DataGridSummaryRow VacationDataTable::summaryRow() {
  return {QStringLiteral("Total vacations : {count} "),
          {{QStringLiteral("count"), QStringLiteral("days"), DataGridSummaryKind::sum,
            QStringLiteral("0")}}};
}

void VacationDataTable::styleRow(int row,
                                 const DataGridTheme&,
                                 std::span<DataGridCellStyle> styles) const {
  const VacationModel& record = records_.at(row);
  // Only the mark of the status cell is set, which keeps the rest of its style, while the two
  // decision cells are replaced whole. `styles` must reach as far as the largest of the three
  // column indices.
  styles[static_cast<std::size_t>(statusColumn_)].mark =
      decisionMark(buildDecisionStatusIcon(record));
  styles[static_cast<std::size_t>(firstColumn_)] = vacationDecisionStyle(record.vacationFirst);
  styles[static_cast<std::size_t>(secondColumn_)] = vacationDecisionStyle(record.vacationSecond);
}
