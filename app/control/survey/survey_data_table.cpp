/*
 * Turns doctor records into grid rows and into the arguments of the screens opened from them. The
 * constructor sets the columns, looks up the position of the notes column and then adds one row
 * for each record, so a row index addresses both the cells and the kept record. Cells show an
 * absent value as "null", while the edit arguments come from the record and use an empty text. The
 * look chosen at construction decides the status header and how blank notes appear.
 */
#include "control/survey/survey_data_table.h"

#include "model/theme/apptheme.h"

namespace {

// For display only: an absent value becomes "null", while an empty text stays empty.
QString cellOf(const std::optional<QString>& value) {
  return value.value_or(QStringLiteral("null"));
}

}  // namespace

SurveyTableLook SurveyTableLook::doctorTable() {
  return {QStringLiteral("Dr's Status"), true};
}

SurveyTableLook SurveyTableLook::searchResults() {
  // False leaves blank notes blank and gives no cell a colour of its own.
  return {QStringLiteral("Prescribed"), false};
}

SurveyDataTable::SurveyDataTable(QList<SurveyModel> records, SurveyTableLook look)
    : records_(std::move(records)), look_(std::move(look)) {
  // The hidden identifier column has to stay, because the analysis arguments and the delete action
  // read the id from its cell.
  setColumns({{QStringLiteral("surveyid"), QStringLiteral("surveyide"), false},
              {QStringLiteral("name"), QStringLiteral("Dr Name")},
              {QStringLiteral("class"), QStringLiteral("Class")},
              {QStringLiteral("speciality"), QStringLiteral("Speciality")},
              {QStringLiteral("pharmacy"), QStringLiteral("Pharmacy")},
              {QStringLiteral("region"), QStringLiteral("Region")},
              {QStringLiteral("zone"), QStringLiteral("Zone")},
              {QStringLiteral("day"), QStringLiteral("Clinic Time")},
              {QStringLiteral("dayoff"), QStringLiteral("Day Off")},
              {QStringLiteral("prescribed"), look_.prescribedTitle},
              {QStringLiteral("notes"), QStringLiteral("Notes")}});
  // Looked up once the columns are set, since the index depends on them; styleRow relies on it
  // later.
  notesColumn_ = columnIndex(QStringLiteral("notes"));
  // A doctor added without notes is kept with an empty text, those of the
  // directory's own with "No Notes": the table reads the same for both.
  const auto notesCell = [this](const std::optional<QString>& notes) {
    // With greyNoNotes set, a note of two spaces becomes "No Notes" and an absent one still shows
    // "null"; without it the spaces are shown as they are.
    return look_.greyNoNotes && notes && notes->trimmed().isEmpty() ? QStringLiteral("No Notes")
                                                                    : cellOf(notes);
  };
  reserveRows(static_cast<int>(records_.size()));
  for (const SurveyModel& doctor : records_) {
    addRow(
        {{"surveyid", doctor.surveyId ? QString::number(*doctor.surveyId) : QStringLiteral("null")},
         {"name", cellOf(doctor.surveyName)},
         {"class", cellOf(doctor.surveyClass)},
         {"speciality", cellOf(doctor.surveySpeciality)},
         {"pharmacy", cellOf(doctor.surveyPharmacy)},
         {"region", cellOf(doctor.surveyRegion)},
         {"zone", cellOf(doctor.surveyZone)},
         {"day", cellOf(doctor.surveyDay)},
         {"dayoff", cellOf(doctor.surveyOff)},
         {"prescribed", cellOf(doctor.surveyPrescribed)},
         {"notes", notesCell(doctor.surveyNotes)}});
  }
}

QVariantMap SurveyDataTable::editArguments(int row) const {
  // From the record, not its cells: "null" is only how the grid shows an
  // absent value, and the form would store it as the doctor's text. An
  // absent value is handed as the empty text, as the form fills it.
  if (row < 0 || row >= records_.size()) {
    return {};
  }
  const SurveyModel& doctor = records_[row];
  const auto text = [](const std::optional<QString>& value) { return value.value_or(QString()); };
  // Some of the form's keys differ from the column names: `id` for surveyid, `clas` for class and
  // `off` for dayoff.
  return {{QStringLiteral("id"), doctor.surveyId ? QString::number(*doctor.surveyId) : QString()},
          {QStringLiteral("name"), text(doctor.surveyName)},
          {QStringLiteral("clas"), text(doctor.surveyClass)},
          {QStringLiteral("speciality"), text(doctor.surveySpeciality)},
          {QStringLiteral("pharmacy"), text(doctor.surveyPharmacy)},
          {QStringLiteral("region"), text(doctor.surveyRegion)},
          {QStringLiteral("zone"), text(doctor.surveyZone)},
          {QStringLiteral("day"), text(doctor.surveyDay)},
          {QStringLiteral("off"), text(doctor.surveyOff)},
          {QStringLiteral("prescribed"), text(doctor.surveyPrescribed)},
          {QStringLiteral("notes"), text(doctor.surveyNotes)}};
}

QVariantMap SurveyDataTable::analysisArguments(int row) const {
  return {{QStringLiteral("drid"), cellText(row, QStringLiteral("surveyid"))},
          {QStringLiteral("name"), cellText(row, QStringLiteral("name"))}};
}

void SurveyDataTable::styleRow(int row,
                               const DataGridTheme&,
                               std::span<DataGridCellStyle> styles) const {
  // The cell's text is compared, so notes stored as "No Notes" and blank ones replaced in the
  // constructor are both greyed.
  if (look_.greyNoNotes && text(row, notesColumn_) == QLatin1String("No Notes")) {
    styles[static_cast<std::size_t>(notesColumn_)].color = AppColor::grey;
  }
}
