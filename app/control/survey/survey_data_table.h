#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include "model/survey/surveymodel.h"
#include "widgets/data_grid_source.h"

// How a screen shows the doctor rows: the header of the status column and
// whether notes that say "No Notes" are greyed (blank notes then say so too).
struct SurveyTableLook {
  QString prescribedTitle;
  bool greyNoNotes = false;

  // The doctor table of a region: "Dr's Status", "No Notes" in grey, also
  // for blank notes.
  static SurveyTableLook doctorTable();
  // The search results: "Prescribed", every note in the text colour.
  static SurveyTableLook searchResults();
};

// The grid rows of a list of doctors, one per record in the list's order,
// each with the eleven cells surveyid (hidden), name, class, speciality,
// pharmacy, region, zone, day, dayoff, prescribed and notes; an absent value
// shows as "null". Keeps the records. Set once; held by std::shared_ptr.
class SurveyDataTable : public DataGridRowSource {
 public:
  SurveyDataTable(QList<SurveyModel> records, SurveyTableLook look);

  const QList<SurveyModel>& records() const { return records_; }
  const SurveyTableLook& look() const { return look_; }

  // The arguments of the full edit form for `row`, from its record: id, name,
  // clas, speciality, pharmacy, region, zone, day, off, prescribed, notes;
  // an absent value is the empty text (never "null").
  QVariantMap editArguments(int row) const;
  // The arguments of the doctor's analysis: drid and name.
  QVariantMap analysisArguments(int row) const;

  void styleRow(int row,
                const DataGridTheme& theme,
                std::span<DataGridCellStyle> styles) const override;

 private:
  QList<SurveyModel> records_;
  SurveyTableLook look_;
  int notesColumn_ = -1;
};

// The search results are the same rows with the search's look.
using SearchResponseTable = SurveyDataTable;
