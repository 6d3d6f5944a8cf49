/*
 * Turns reports into grid rows of text and marks late entries by the colour of their timestamp
 * cell. The constructor sets the columns, then adds one row per report and judges its timing from
 * the timestamp and visit date cells just written. The verdicts are kept by row number, so
 * styleRow parses no dates and merely picks the colour for the current theme. getTextStyle gives
 * the same answer for loose texts, parsing them at every call. An absent day or hour gets its
 * default in entryTiming, an absent colour in timingColor.
 */
#include "control/report/database_by_date_table.h"

#include "model/constant/late_entry.h"
#include "model/function/date_text.h"
#include "services/preferences.h"

namespace {

QString orEmpty(const std::optional<QString>& text) {
  return text.value_or(QString());
}

// A missing number becomes empty text rather than "0", so it stays distinct from a real zero.
QString numberText(const std::optional<qint64>& number) {
  return number ? QString::number(*number) : QString();
}

}  // namespace

// The values are positional and must follow the field order of the struct: day, hours, color.
LateEntryRule LateEntryRule::fromPreferences(const Preferences& prefs) {
  return {prefs.getInt(QString::fromLatin1(LateEntry::kDayKey)),
          prefs.getInt(QString::fromLatin1(LateEntry::kHoursKey)),
          prefs.getInt(QString::fromLatin1(LateEntry::kColorKey))};
}

EntryTiming entryTiming(const QString& timestamp,
                        const QString& fieldDate,
                        const LateEntryRule& rule) {
  // Tested before any parsing, so an empty timestamp gives `none` even when the visit date cannot
  // be read.
  if (timestamp.isEmpty()) {
    return EntryTiming::none;
  }
  const std::optional<QDateTime> entered = parseDateText(timestamp);
  const std::optional<QDateTime> visit = parseDateText(fieldDate);
  if (!entered || !visit) {
    return EntryTiming::onTime;
  }
  // Hours past 23 run over into the following days, as a calendar counts them.
  const qint64 hours = rule.hours.value_or(LateEntry::kDefaultHour);
  // Integer division rounds toward zero, so a negative remainder takes one more day off. With day
  // 1, hours 30 gives 1 + 1 = 2 days at 6:00, and hours -1 gives 1 + 0 - 1 = 0 days at 23:00.
  const qint64 days = rule.day.value_or(LateEntry::kDefaultDay) + hours / 24 - (hours % 24 < 0);
  // Brings the remainder into 0 to 23, the range QTime needs to be valid.
  const int hour = static_cast<int>(((hours % 24) + 24) % 24);
  // The visit's time of day is dropped. With the defaults, a visit on 3 March has its limit on 4
  // March at 12:00 local time.
  const QDateTime threshold(visit->date().addDays(days), QTime(hour, 0), Qt::LocalTime);
  // The limit itself still counts as on time.
  return *entered <= threshold ? EntryTiming::onTime : EntryTiming::late;
}

namespace {

std::optional<QColor> timingColor(EntryTiming timing, const LateEntryRule& rule, bool dark) {
  switch (timing) {
    case EntryTiming::none:
      return std::nullopt;
    case EntryTiming::onTime:
      return dark ? QColor(Qt::white) : QColor(Qt::black);
    case EntryTiming::late:
      break;
  }
  // The mask keeps the low 32 bits, so a colour stored as a negative number works too: -65536
  // becomes 0xFFFF0000, opaque red.
  const quint32 argb =
      rule.color ? static_cast<quint32>(*rule.color & 0xFFFFFFFF) : LateEntry::kColors[0].argb;
  // fromRgba keeps the alpha byte, which the QColor constructor for an QRgb value would ignore.
  return QColor::fromRgba(argb);
}

}  // namespace

std::optional<QColor> getTextStyle(const QString& timestamp,
                                   const QString& fieldDate,
                                   const LateEntryRule& rule,
                                   bool dark) {
  return timingColor(entryTiming(timestamp, fieldDate, rule), rule, dark);
}

DatabaseByDateTable::DatabaseByDateTable(QList<DailyReportModel> reports,
                                         const QString& userCompany,
                                         LateEntryRule rule)
    : reports_(std::move(reports)), rule_(rule) {
  // Decides the column's visibility alone; the cell is filled for every company.
  const bool visitedType = userCompany == QLatin1String(kVisitedTypeCompany);
  setColumns({DataGridColumn::integer("dr id", "Dr ID", false),
              DataGridColumn::integer("report id", "Report ID", false),
              {"timestamp", "Timestamp"},
              {"time", "Field Date"},
              {"name", "Dr Name"},
              {"class", "Class"},
              {"speciality", "Speciality"},
              {"pharmacy", "Pharmacy"},
              {"region", "Region"},
              {"zone", "Zone"},
              {"Sequence", "Sequence of visit"},
              {"items", "Items"},
              {"Response", "Response"},
              {"visitedType", "Visited Type", visitedType},
              {"visited", "Visited With"},
              {"needs", "Needs"},
              {"issue", "Issue Description"},
              {"Notes", "Notes"},
              DataGridColumn::integer("user id", "User ID", false)});
  // Looked up once the columns are set; the loop below and styleRow rely on both indexes.
  timestampColumn_ = columnIndex(QStringLiteral("timestamp"));
  timeColumn_ = columnIndex(QStringLiteral("time"));
  reserveRows(static_cast<int>(reports_.size()));
  timings_.reserve(static_cast<std::size_t>(reports_.size()));
  for (const DailyReportModel& report : reports_) {
    buildDataGridRow(report);
    // Judged once here: the grid styles every row again at each theme switch.
    const int row = rowCount() - 1;
    // Pushed right after its row was added, so the index in timings_ equals the row number.
    timings_.push_back(entryTiming(text(row, timestampColumn_), text(row, timeColumn_), rule_));
  }
}

// The keys must match the column names set in the constructor. The fallback texts such as "Not
// Set" or "No Issue" are ordinary cell texts, so code that reads the cells back gets them as well.
void DatabaseByDateTable::buildDataGridRow(const DailyReportModel& report) {
  addRow({{"dr id", numberText(report.drId)},
          {"report id", numberText(report.reportId)},
          {"timestamp", report.reportTimestamp ? dateTimeText(*report.reportTimestamp) : QString()},
          {"time", report.reportFieldate ? dateText(report.reportFieldate->date()) : QString()},
          {"name", orEmpty(report.reportDrname)},
          {"class", orEmpty(report.reportClass)},
          {"speciality", orEmpty(report.reportSpeciality)},
          {"pharmacy", orEmpty(report.reportPharmacy)},
          {"region", orEmpty(report.reportRegion)},
          {"zone", orEmpty(report.reportZone)},
          {"Sequence", orEmpty(report.reportSequence)},
          {"items", orEmpty(report.reportItems)},
          {"Response", orEmpty(report.reportResponses)},
          {"visitedType", report.reportVisitedType.value_or(QStringLiteral("Not Set"))},
          {"visited", orEmpty(report.reportVisited)},
          {"needs", orEmpty(report.reportNeeds)},
          {"issue", report.reportIssueDescription.value_or(QStringLiteral("No Issue"))},
          {"Notes", report.reportNote.value_or(QStringLiteral("No Notes"))},
          {"user id", numberText(report.usersId)}});
}

void DatabaseByDateTable::styleRow(int row,
                                   const DataGridTheme& theme,
                                   std::span<DataGridCellStyle> styles) const {
  const std::optional<QColor> color =
      timingColor(timings_[static_cast<std::size_t>(row)], rule_, theme.dark);
  // Without a colour the cell keeps the style it came with.
  if (color) {
    styles[static_cast<std::size_t>(timestampColumn_)].color = *color;
  }
}
