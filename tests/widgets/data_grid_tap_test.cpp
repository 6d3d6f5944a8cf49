// Sorting by header taps, cell taps mapped back to the source, and keyboard moves.
#include <QSignalSpy>

#include "data_grid_fixture.h"
#include "widgets/data_grid_dates.h"

namespace {

// Source rows 0..4. In code unit order capitals come first and "10 times" before "2 times".
std::shared_ptr<TableSource> doctors() {
  // Names and sequences are chosen so that text order differs from what a reader expects. By name,
  // both Bravos and Charlie come before alpha and delta; by sequence, "1 times" precedes "10
  // times" because a space sorts before the digit 0.
  return std::make_shared<TableSource>(namedColumns({"id", "name", "sequence"}),
                                       std::vector<QStringList>{
                                           {"0", "Charlie", "2 times"},
                                           {"1", "alpha", "10 times"},
                                           {"2", "Bravo", "3 times"},
                                           {"3", "delta", "1 times"},
                                           {"4", "Bravo", "1 times"},
                                       });
}

// One row of a sort table, shared by three suites. headerTaps clicks on the header of column must
// end in order.
struct SortCase {
  const char* what;
  int column;
  int headerTaps;
  Qt::SortOrder order;
  // The index is the shown row and the value is the source row expected there, so {2, 4, 0, 1, 3}
  // puts source row 2 on top.
  std::vector<int> shownSourceRows;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SortCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const SortCase& c, std::ostream* os) {
  *os << c.what;
}

// The table of cases is bound to the fixture class, so suites that share SortCase still need a
// class each to get their own rows.
class DataGridSort : public DataGridTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(DataGridSort, HeaderTapsSortAndATapGivesTheSourceRowShownThere) {
  const SortCase& c = GetParam();
  // With two frozen columns, 0 and 1 are tapped through frozen() and column 2 through view(). That
  // split decides which pane the taps below go to.
  show({.frozenColumns = 2}, doctors());
  QSignalSpy taps(grid_.get(), &DataGrid::cellTapped);
  for (int i = 0; i < c.headerTaps; ++i) {
    // The header of the frozen columns sorts as the main one does.
    tapHeader(c.column < 2 ? frozen() : view(), c.column);
  }
  // The indicator is read from both headers, whichever was tapped: the order from the main one and
  // the section from the frozen one. A sort that updated just the tapped header would fail here.
  EXPECT_EQ(grid_->sortColumn(), c.column);
  EXPECT_EQ(grid_->sortOrder(), c.order);
  EXPECT_EQ(view()->horizontalHeader()->sortIndicatorOrder(), c.order);
  EXPECT_EQ(frozen()->horizontalHeader()->sortIndicatorSection(), c.column);
  for (int shown = 0; shown < static_cast<int>(c.shownSourceRows.size()); ++shown) {
    EXPECT_EQ(grid_->sourceRow(shown), c.shownSourceRows[shown]) << "shown row " << shown;
  }
  // A tap on the third shown row, once in the frozen columns and once in the others.
  tapCell(frozen(), 2, 1);
  tapCell(view(), 2, 2);
  // An assertion that stops the test, since the lines below index both recorded taps.
  ASSERT_EQ(taps.count(), 2);
  // The signal carries the source row, the column and a global point. Sorted ascending by name,
  // shown row 2 is Charlie, so both taps must report source row 0 and not 2.
  for (const QList<QVariant>& tap : taps) {
    EXPECT_EQ(tap.at(0).toInt(), c.shownSourceRows[2]);
  }
  // The column is counted over the whole table, not from the left edge of the pane: the main
  // view's tap reports 2 although two columns are frozen beside it.
  EXPECT_EQ(taps.at(0).at(1).toInt(), 1);
  EXPECT_EQ(taps.at(1).at(1).toInt(), 2);
  EXPECT_EQ(taps.at(1).at(2).toPoint(), view()->viewport()->mapToGlobal(cellCentre(view(), 2, 2)));
}

// Descending is not the ascending list reversed: the two Bravos, rows 2 and 4, stay in source
// order both ways. The third tap returns to ascending, so tapping does not pass through an
// unsorted state.
INSTANTIATE_TEST_SUITE_P(
    Taps,
    DataGridSort,
    ::testing::Values(
        SortCase{"ascending, equal names keep their order",
                 1,
                 1,
                 Qt::AscendingOrder,
                 {2, 4, 0, 1, 3}},
        SortCase{"descending on the second tap", 1, 2, Qt::DescendingOrder, {3, 1, 0, 2, 4}},
        SortCase{"ascending again on the third", 1, 3, Qt::AscendingOrder, {2, 4, 0, 1, 3}},
        SortCase{"numbers in text sort as text", 2, 1, Qt::AscendingOrder, {3, 4, 1, 0, 2}}),
    CaseName());

// Source rows 0..5 of a whole-number and a decimal column, each with equal cells and cells
// without a number (empty, or a text that is none).
std::shared_ptr<TableSource> scores() {
  // The column kind is what makes these texts compare as numbers. As text, "10" would come before
  // "2" in total, and "10" before "2.25" in share.
  return std::make_shared<TableSource>(
      std::vector<DataGridColumn>{
          {"id", "ID"},
          DataGridColumn::integer("total", "TOTAL"),
          {"share", "SHARE", true, Qt::AlignCenter, 0, DataGridCellKind::decimal}},
      std::vector<QStringList>{
          {"0", "10", "2.5"},
          {"1", "2", "-1"},
          {"2", "", "10"},
          {"3", "7", ""},
          {"4", "1", "2.25"},
          {"5", "2", "null"},
      });
}

// Same parameter type as the suite above but no frozen columns, so the header taps all go to the
// main view.
class DataGridNumberSort : public DataGridTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(DataGridNumberSort, NumbersInOrderAndCellsWithoutOneFirst) {
  const SortCase& c = GetParam();
  show({}, scores());
  for (int i = 0; i < c.headerTaps; ++i) {
    tapHeader(view(), c.column);
  }
  ASSERT_EQ(grid_->sortOrder(), c.order);
  // Collecting the rows first makes a failure print the complete order beside the expected one,
  // instead of a single differing row.
  std::vector<int> shown;
  for (int row = 0; row < static_cast<int>(c.shownSourceRows.size()); ++row) {
    shown.push_back(grid_->sourceRow(row));
  }
  EXPECT_EQ(shown, c.shownSourceRows);
}

// Cells without a number lead in both directions and keep source order: in share, rows 3 (empty)
// and 5 ("null") come first ascending and descending. Just the numbers turn round, as total shows
// with 1, 2, 2, 7, 10 against 10, 7, 2, 2, 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds,
    DataGridNumberSort,
    ::testing::Values(
        SortCase{"whole numbers ascending", 1, 1, Qt::AscendingOrder, {2, 4, 1, 5, 3, 0}},
        SortCase{"whole numbers descending", 1, 2, Qt::DescendingOrder, {2, 0, 3, 1, 5, 4}},
        SortCase{"decimals ascending", 2, 1, Qt::AscendingOrder, {3, 5, 1, 4, 0, 2}},
        SortCase{"decimals descending", 2, 2, Qt::DescendingOrder, {3, 5, 2, 0, 4, 1}}),
    CaseName());

// Source rows 0..6: the backend's dates, padded or not, with and without a time, and a row
// without one; beside them a column where one text is no date, which sorts as text.
std::shared_ptr<TableSource> leaves() {
  // The columns are given by name alone, so their texts have to decide how they sort. In start,
  // rows 3 and 6 are the same day with different padding and must tie; in stamp, rows 1, 0 and 3
  // differ by seconds and then by 250 milliseconds.
  return std::make_shared<TableSource>(namedColumns({"id", "start", "stamp", "note"}),
                                       std::vector<QStringList>{
                                           {"0", "2026-11-7", "2026-12-05 09:05:41", "2026-1-5"},
                                           {"1", "2026-12-22", "2026-12-5 9:05", "2026-10-1"},
                                           {"2", "2026-12-26", "", "soon"},
                                           {"3", "2026-12-5", "2026-12-05T09:05:41.250", ""},
                                           {"4", "", "2026-11-30 23:59:59", "2026-2-1"},
                                           {"5", "2026-09-30", "2027-1-1 0:00", "2026-1-15"},
                                           {"6", "2026-12-05", "2026-12-4 18:00:00", "2026-3-1"},
                                       });
}

class DataGridDateSort : public DataGridTest, public ::testing::WithParamInterface<SortCase> {};

// A leave list's Start Date once sorted 2026-11-7, 2026-12-22, 2026-12-26, 2026-12-5.
TEST_P(DataGridDateSort, DatesSortByTimeWhateverTheirPaddingAndCellsWithoutOneFirst) {
  const SortCase& c = GetParam();
  show({}, leaves(), {900, 400});
  for (int i = 0; i < c.headerTaps; ++i) {
    tapHeader(view(), c.column);
  }
  ASSERT_EQ(grid_->sortColumn(), c.column);
  ASSERT_EQ(grid_->sortOrder(), c.order);
  std::vector<int> shown;
  for (int row = 0; row < 7; ++row) {
    shown.push_back(grid_->sourceRow(row));
  }
  EXPECT_EQ(shown, c.shownSourceRows);
  // What is drawn follows: the first shown row's text is that source row's.
  const int first = c.shownSourceRows[0];
  EXPECT_EQ(view()->model()->index(0, c.column).data().toString(), leaves()->text(first, c.column));
}

// Ties and cells without a date behave as in the number sort: row 4 leads start both ways, and row
// 3 stays before row 6. In note, "soon" makes the column text, so "2026-1-15" precedes "2026-1-5",
// which sorting by time would reverse.
INSTANTIATE_TEST_SUITE_P(
    Dates,
    DataGridDateSort,
    ::testing::Values(
        SortCase{"dates ascending, equal days in source order",
                 1,
                 1,
                 Qt::AscendingOrder,
                 {4, 5, 0, 3, 6, 1, 2}},
        SortCase{"dates descending", 1, 2, Qt::DescendingOrder, {4, 2, 1, 3, 6, 0, 5}},
        SortCase{"date-times ascending, to the millisecond",
                 2,
                 1,
                 Qt::AscendingOrder,
                 {2, 4, 6, 1, 0, 3, 5}},
        SortCase{"date-times descending", 2, 2, Qt::DescendingOrder, {2, 5, 3, 0, 1, 6, 4}},
        SortCase{"a column with a text that is no date sorts as text",
                 3,
                 1,
                 Qt::AscendingOrder,
                 {3, 5, 0, 1, 4, 6, 2}}),
    CaseName());

// Texts that look like dates but name no real moment keep their column a text column.
TEST(DataGridDates, OnlyRealDaysAndTimesInTheBackendsFormsAreDates) {
  // Accepted are one or two digits for month, day and hour, and spaces around the text. Refused
  // are days missing from the calendar (29 February in 2026, but not in the leap year 2024), hour
  // 24, minute 60, an hour without minutes, and leftover characters such as a final dot.
  const struct {
    const char* text;
    bool date;
  } cases[] = {
      {"2026-2-28", true},      {"2026-02-28 7:05:09", true}, {" 2026-12-5 ", true},
      {"2024-2-29", true},      {"2026-2-29", false},         {"2026-13-1", false},
      {"26-1-1", false},        {"2026-1-1 24:00", false},    {"2026-1-1 9", false},
      {"2026-1-1 9:60", false}, {"2026-1-1x", false},         {"2026/1/1", false},
      {"2026-001-1", false},    {"2026-1-1 9:05:07.", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dataGridDateKey(QString::fromLatin1(c.text)).has_value(), c.date) << c.text;
  }
  // Keys must order as moments across a year's end, and a date without a time counts as midnight,
  // so it ties with the same day at 00:00:00.
  EXPECT_LT(*dataGridDateKey(u"2026-12-31 23:59:59.999"), *dataGridDateKey(u"2027-1-1"));
  EXPECT_EQ(*dataGridDateKey(u"2026-3-7"), *dataGridDateKey(u"2026-03-07 00:00:00"));
}

// Two calls on column 1 leave it descending. Column 2 must not inherit that: it starts ascending,
// with source row 3 ("1 times") on top.
TEST_F(DataGridTest, AnotherColumnStartsAscendingAndANewTableIsUnsorted) {
  show({}, doctors());
  grid_->sortByHeader(1);
  grid_->sortByHeader(1);
  grid_->sortByHeader(2);
  EXPECT_EQ(grid_->sortOrder(), Qt::AscendingOrder);
  EXPECT_EQ(grid_->sourceRow(0), 3);
  // The new table has the same contents, so a sort left over from the old one would show as a
  // changed row order below.
  grid_->setSource(doctors());
  EXPECT_EQ(grid_->sortColumn(), -1);
  EXPECT_EQ(view()->horizontalHeader()->sortIndicatorSection(), -1);
  for (int shown = 0; shown < 5; ++shown) {
    EXPECT_EQ(grid_->sourceRow(shown), shown);
  }
}

// The selection follows the source row, not the position. "alpha" is shown at row 1, moves to row
// 3 when ascending and returns to row 1 when descending.
TEST_F(DataGridTest, TheSelectedRowStaysSelectedThroughASort) {
  show({}, doctors());
  tapCell(view(), 1, 1);  // "alpha"
  ASSERT_EQ(grid_->selectedSourceRow(), 1);
  for (int taps = 0; taps < 2; ++taps) {
    grid_->sortByHeader(1);
    EXPECT_EQ(grid_->selectedSourceRow(), 1);
    // Three cells are one row of the three columns; more would mean that the old position stayed
    // selected as well.
    EXPECT_EQ(view()->selectionModel()->selectedIndexes().size(), 3);  // the whole row
  }
  EXPECT_EQ(view()->currentIndex().row(), 1);  // descending: delta, alpha, ...
}

TEST_F(DataGridTest, HeaderAndSummaryTapsSendNothing) {
  show({.frozenColumns = 2,
        .summaryRows = {{"Search results: {count} doctors",
                         {{"count", "name", DataGridSummaryKind::count}}}}},
       doctors());
  QSignalSpy taps(grid_.get(), &DataGrid::cellTapped);
  tapHeader(view(), 2);
  tapHeader(frozen(), 1);
  QWidget* summary = grid_->summaryLine(0);
  ASSERT_NE(summary, nullptr);
  QTest::mouseClick(summary, Qt::LeftButton, {}, summary->rect().center());
  // Below the last row: no cell there.
  QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                    QPoint(10, view()->viewport()->height() - 3));
  EXPECT_EQ(taps.count(), 0);
  // A real cell tap at the end proves that the spy is connected, so the zero above is not just
  // silence.
  tapCell(view(), 0, 2);
  EXPECT_EQ(taps.count(), 1);
}

struct KeyCase {
  const char* what;
  int start;
  Qt::Key key;
  // Negative when the exact row depends on how many rows fit a page; the test then checks for a
  // jump of more than three rows.
  int shownRow;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.what;
}

class DataGridKeys : public DataGridTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DataGridKeys, KeysMoveTheSelectedRow) {
  const KeyCase& c = GetParam();
  std::vector<QStringList> rows;
  // The grid stays unsorted, so source row and shown row are the same number here and can be
  // compared directly.
  for (int i = 0; i < 60; ++i) {
    rows.push_back({QString::number(i), QStringLiteral("Doctor %1").arg(i)});
  }
  show({}, std::make_shared<TableSource>(namedColumns({"id", "name"}), rows), {400, 300});
  tapCell(view(), c.start, 1);
  ASSERT_EQ(grid_->selectedSourceRow(), c.start);
  QTest::keyClick(view(), c.key);
  if (c.shownRow >= 0) {
    EXPECT_EQ(grid_->selectedSourceRow(), c.shownRow);
  } else {
    EXPECT_GT(grid_->selectedSourceRow(), c.start + 3);  // a page further
  }
  EXPECT_EQ(view()->selectionModel()->selectedIndexes().size(), 2);  // one whole row
  // Selecting is not enough: the row must also be scrolled into view. This matters most for End,
  // which jumps from row 3 to row 59.
  EXPECT_TRUE(view()->viewport()->rect().intersects(
      view()->visualRect(view()->model()->index(grid_->selectedSourceRow(), 1))));
}

INSTANTIATE_TEST_SUITE_P(Navigation,
                         DataGridKeys,
                         ::testing::Values(KeyCase{"down", 0, Qt::Key_Down, 1},
                                           KeyCase{"up", 2, Qt::Key_Up, 1},
                                           KeyCase{"end", 3, Qt::Key_End, 59},
                                           KeyCase{"home", 3, Qt::Key_Home, 0},
                                           KeyCase{"page down", 0, Qt::Key_PageDown, -1}),
                         CaseName());

}  // namespace
