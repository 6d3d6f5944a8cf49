#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "model/class/daily_report_model.h"
#include "widgets/data_grid_source.h"

class Preferences;

// The late-entry rule as stored by the Settings tab; an absent key takes its
// default when the rule is applied.
struct LateEntryRule {
  std::optional<qint64> day;    // days after the visit; 1 when absent
  std::optional<qint64> hours;  // the hour of that day; 12 when absent
  std::optional<qint64> color;  // ARGB in the low 32 bits; "Red" when absent

  static LateEntryRule fromPreferences(const Preferences& prefs);
};

// Whether a report was entered late by the rule: `none` for an empty
// timestamp; a date that cannot be read counts as on time.
enum class EntryTiming { none, onTime, late };
EntryTiming entryTiming(const QString& timestamp,
                        const QString& fieldDate,
                        const LateEntryRule& rule);

// The colour of a report's "timestamp" cell from its text and the row's
// "time" cell (the visit date): the rule's colour when the entry came after
// the visit date plus `day` days at `hours` o'clock, else white in dark and
// black in light mode. Nothing (the default style) for an empty timestamp.
std::optional<QColor> getTextStyle(const QString& timestamp,
                                   const QString& fieldDate,
                                   const LateEntryRule& rule,
                                   bool dark);

// The rows of the report grid: one per report, in list order, with the 19
// named cells; late timestamps coloured. Built once by MrDailyreportByDateCon
// for each loaded month, on a pool thread, and read-only from then on; held by
// std::shared_ptr (the controller and the grid share it).
class DatabaseByDateTable : public DataGridRowSource {
 public:
  DatabaseByDateTable(QList<DailyReportModel> reports = {},
                      const QString& userCompany = {},
                      LateEntryRule rule = {});

  const QList<DailyReportModel>& reports() const { return reports_; }
  const LateEntryRule& rule() const { return rule_; }

  void styleRow(int row,
                const DataGridTheme& theme,
                std::span<DataGridCellStyle> styles) const override;

  // The company whose grid shows the "Visited Type" column.
  static constexpr const char* kVisitedTypeCompany = "talvor";

 private:
  void buildDataGridRow(const DailyReportModel& report);

  QList<DailyReportModel> reports_;
  LateEntryRule rule_;
  int timestampColumn_ = -1;
  int timeColumn_ = -1;
  std::vector<EntryTiming> timings_;  // per row
};
