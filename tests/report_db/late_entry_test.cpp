// The late-entry rule: which timestamps are late, and the colours of the cells.
#include <gtest/gtest.h>

#include <optional>

#include "control/report/database_by_date_table.h"
#include "report_db_fixture.h"

namespace {

// The value is read as alpha, red, green, blue, so the leading FF makes the colour opaque.
const QColor kGreen = QColor::fromRgba(0xFF00FF00);
const QColor kRed = QColor::fromRgba(0xFFF44336);  // the Settings tab's "Red"

// One row of the table: a visit date, the time of its entry, and the allowance in days and hours.
// An empty day or hours leaves the rule to its default.
struct LateCase {
  const char* what;
  const char* visit;
  const char* entry;
  std::optional<qint64> day;
  std::optional<qint64> hours;
  bool late;
};

class LateEntry : public ::testing::TestWithParam<LateCase> {};

// Runs each row in both themes. A late entry takes the rule's colour, or red when the rule has
// none; one in time takes the theme's text colour, white on dark and black on light.
TEST_P(LateEntry, ColoursOnlyLateTimestamps) {
  const LateCase& c = GetParam();
  for (const bool dark : {false, true}) {
    const QColor onTime = dark ? QColor(Qt::white) : QColor(Qt::black);
    const LateEntryRule green{c.day, c.hours, 0xFF00FF00};
    EXPECT_EQ(getTextStyle(c.entry, c.visit, green, dark), c.late ? kGreen : onTime)
        << (dark ? "dark" : "light");
    const LateEntryRule noColour{c.day, c.hours, std::nullopt};
    EXPECT_EQ(getTextStyle(c.entry, c.visit, noColour, dark), c.late ? kRed : onTime)
        << (dark ? "dark" : "light");
  }
}

// The limit is midnight of the visit day plus the days and hours, and only a later time is late.
// For 2024-02-28 with 2 days and 7 hours it is 2024-03-01 07:00:00, as 29 February counts, so
// 07:00:01 is late.
INSTANTIATE_TEST_SUITE_P(
    Table,
    LateEntry,
    ::testing::Values(
        LateCase{"defaults at noon next day", "2024-03-05", "2024-03-06 12:00:00", {}, {}, false},
        LateCase{"a second after noon", "2024-03-05", "2024-03-06 12:00:01", 1, 12, true},
        LateCase{"the visit day itself", "2024-03-05", "2024-03-05 23:59:59", 1, 12, false},
        LateCase{"same day at 23", "2024-03-05", "2024-03-05 23:00:00", 0, 23, false},
        LateCase{"same day after 23", "2024-03-05", "2024-03-05 23:00:01", 0, 23, true},
        LateCase{"over the month end", "2024-01-31", "2024-02-01 12:00:01", 1, 12, true},
        LateCase{"over the year end", "2024-12-31", "2025-01-02 00:00:01", 2, 0, true},
        LateCase{"over a leap day", "2024-02-28", "2024-03-01 07:00:01", 2, 7, true}),
    CaseName());

TEST(LateEntryColour, StoredColourIsReadAsItsLow32Bits) {
  // The ninth hex digit lies above the low 32 bits; without it 0xFF00FF00 is left, the green
  // expected below.
  const LateEntryRule rule{1, 12, 0x1FF00FF00LL};
  EXPECT_EQ(getTextStyle("2024-03-07 00:00:00", "2024-03-05", rule, false), kGreen);
}

// No timestamp yields no colour at all, rather than the theme's text colour.
TEST(LateEntryColour, EmptyTimestampKeepsTheDefaultStyle) {
  EXPECT_EQ(getTextStyle("", "2024-03-05", {}, false), std::nullopt);
  EXPECT_EQ(getTextStyle("", "2024-03-05", {}, true), std::nullopt);
}

TEST(LateEntryColour, TableStylesTheTimestampCellAlone) {
  // Row 0 is late under the default allowance. Row 1 lacks the timestamp key altogether, so its
  // cell has to keep the colour it came with.
  QJsonObject late = reportRow(1, "Dr. Ali Hassan", 7, "2024-03-05", "2024-03-07 09:00:00");
  QJsonObject noTime = reportRow(2, "Dr. Noor Jabbar", 7);
  noTime.remove("report_timestamp");
  const DatabaseByDateTable table(
      {DailyReportModel::fromJson(late), DailyReportModel::fromJson(noTime)}, "DemoPharma",
      {std::nullopt, std::nullopt, 0xFF00FF00});
  const QColor preset(10, 20, 30);
  for (const bool dark : {false, true}) {
    for (int row = 0; row < 2; ++row) {
      // Each cell starts with a colour that the rule never gives, so any cell that styleRow()
      // touches stands out.
      std::vector<DataGridCellStyle> styles(table.columnCount(), DataGridCellStyle{preset});
      table.styleRow(row, {dark, {}}, styles);
      for (int column = 0; column < table.columnCount(); ++column) {
        const bool timestamp = table.columns()[column].name == "timestamp";
        const QColor expected = timestamp && row == 0 ? kGreen : preset;
        EXPECT_EQ(styles[column].color, expected)
            << "row " << row << " column " << column << (dark ? " dark" : " light");
        EXPECT_FALSE(styles[column].bold);
      }
    }
  }
}

}  // namespace
