// Hidden and frozen columns, fitted widths and row heights.
#include <QFontMetrics>
#include <QLabel>
#include <thread>

#include "data_grid_fixture.h"

namespace {

// Ten columns: a hidden id, the name and eight wide ones; row 7 is two lines tall.
std::shared_ptr<TableSource> wideTable(int rows = 50) {
  auto columns = namedColumns({"id", "name", "a", "b", "c", "d", "e", "f", "g", "h"});
  columns[0].shown = false;
  // Column 5 lies past the frozen ones and is hidden too, so a hidden column is met in either part
  // of the grid.
  columns[5].shown = false;
  std::vector<QStringList> texts;
  for (int i = 0; i < rows; ++i) {
    QStringList row{QString::number(i), QStringLiteral("Doctor %1").arg(i)};
    for (int c = 2; c < 10; ++c) {
      row << QStringLiteral("a rather wide cell %1-%2").arg(i).arg(c);
    }
    texts.push_back(row);
  }
  // A short table, such as the one of three rows used as a new source, has no row 7 to change.
  if (rows > 7) {
    texts[7][4] = QStringLiteral("first line\nsecond line");
  }
  return std::make_shared<TableSource>(columns, texts);
}

// The two tables have viewports with origins of their own, so their cells are compared in screen
// coordinates.
QRect globalRect(QTableView* table, int shownRow, int column) {
  const QRect rect = table->visualRect(table->model()->index(shownRow, column));
  return QRect(table->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

// The check is repeated after a sort, a theme switch and a new source, since a rebuild of the
// columns at one of these steps could bring a hidden one back.
TEST_F(DataGridTest, HiddenColumnsNeverShow) {
  show({.frozenColumns = 3}, wideTable());
  const auto check = [&](const char* when) {
    for (int column = 0; column < 10; ++column) {
      const bool hidden = column == 0 || column == 5;
      EXPECT_EQ(view()->isColumnHidden(column), hidden) << when << ", column " << column;
      // The frozen table has the same ten columns and hides those from 3 on, so of the frozen
      // columns 0, 1 and 2 it shows 1 and 2.
      EXPECT_EQ(frozen()->isColumnHidden(column), hidden || column >= 3)
          << when << ", column " << column;
    }
  };
  check("shown");
  grid_->sortByHeader(1);
  check("sorted");
  Appearance::instance().setDark(true);
  check("dark");
  grid_->setSource(wideTable(3));
  check("new table");
}

TEST_F(DataGridTest, FrozenColumnsStayWhenScrolledToTheEndAndKeepTheRows) {
  show({.frozenColumns = 2}, wideTable(), {500, 300});
  ASSERT_TRUE(frozen()->isVisible());
  // Only "name" shows of the two frozen columns: the id is hidden.
  EXPECT_EQ(frozen()->width(), view()->columnWidth(1));
  const QRect nameBefore = globalRect(frozen(), 0, 1);
  QScrollBar* sideways = view()->horizontalScrollBar();
  // Without a sideways range the scroll below would move nothing, and the frozen cell would stay
  // put whether or not it is frozen.
  ASSERT_GT(sideways->maximum(), 0);
  sideways->setValue(sideways->maximum());
  QCoreApplication::processEvents();
  EXPECT_EQ(globalRect(frozen(), 0, 1), nameBefore);
  // The last column is in view beside the frozen ones.
  const QRect last = view()->visualRect(view()->model()->index(0, 9));
  EXPECT_GE(last.left(), frozen()->width());
  EXPECT_LE(last.right(), view()->viewport()->width());

  // The bar counts rows, not pixels: a value of 4 is expected to put row 4 at the top.
  view()->verticalScrollBar()->setValue(4);
  QCoreApplication::processEvents();
  EXPECT_EQ(frozen()->rowAt(0), view()->rowAt(0));
  EXPECT_EQ(view()->rowAt(0), 4);
  // Rows 4 to 11 take in the two-line row 7, so a height that differed in one table would also
  // shift the rows after it.
  for (int shown = 4; shown < 12; ++shown) {
    const QRect left = globalRect(frozen(), shown, 1);
    const QRect right = globalRect(view(), shown, 9);
    EXPECT_EQ(left.top(), right.top()) << "row " << shown;
    EXPECT_EQ(left.height(), right.height()) << "row " << shown;
  }
  EXPECT_GT(frozen()->rowHeight(7), frozen()->rowHeight(6));  // the two-line row in both

  // A turn of the wheel over the frozen columns scrolls both.
  QWheelEvent wheel(QPointF(5, 5), frozen()->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // An angle of -120 is one notch downwards; sent to the frozen viewport, it has to move the main
  // table as well.
  QCoreApplication::sendEvent(frozen()->viewport(), &wheel);
  QCoreApplication::processEvents();
  EXPECT_GT(view()->rowAt(0), 4);
  EXPECT_EQ(frozen()->rowAt(0), view()->rowAt(0));
}

struct WidthCase {
  const char* what;
  DataGridWidthMode mode;
  // Whether the column also has room for the long text in row 250, far below the view.
  bool fitsTheFarRow;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
  *os << c.what;
}

class DataGridWidths : public DataGridTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(DataGridWidths, WidthsFitTheRowsOfTheMode) {
  const WidthCase& c = GetParam();
  std::vector<QStringList> rows;
  for (int i = 0; i < 300; ++i) {
    rows.push_back({QString::number(i), QStringLiteral("Dr %1").arg(i % 10)});
  }
  const QString near = QStringLiteral("Dr near the top, wider");
  const QString far = QStringLiteral("Dr far below the view, much wider than the others");
  // Row 1 is among the rows first shown, while row 250 is well outside a window 300 pixels high,
  // so the column's width tells which rows were measured.
  rows[1][1] = near;
  rows[250][1] = far;
  // A maximum of 0 sets no limit here, so the long text can get its full width.
  show({.widthMode = c.mode, .maxColumnWidth = 0},
       std::make_shared<TableSource>(namedColumns({"id", "name"}), rows), {500, 300});
  const QFontMetrics metrics(view()->font());
  const int width = view()->columnWidth(1);
  EXPECT_GE(width, metrics.horizontalAdvance(near) + 16);
  // Comparing two truth values tests both modes: the far text must fit when all rows are measured
  // and must not fit when just those in view are.
  EXPECT_EQ(width >= metrics.horizontalAdvance(far) + 16, c.fitsTheFarRow);
  // The upper bound keeps the column close to its widest measured text, with less than 40 pixels
  // added.
  EXPECT_LT(width, metrics.horizontalAdvance(c.fitsTheFarRow ? far : near) + 40);
  // A column is never narrower than its title.
  EXPECT_GE(
      view()->columnWidth(0),
      QFontMetrics(view()->horizontalHeader()->font()).horizontalAdvance(QStringLiteral("ID")));
}

INSTANTIATE_TEST_SUITE_P(
    Fitting,
    DataGridWidths,
    ::testing::Values(WidthCase{"over all rows", DataGridWidthMode::allRows, true},
                      WidthCase{"over the rows in view", DataGridWidthMode::rowsInView, false}),
    CaseName());

// The row's height has to lie between that of minLines and maxLines lines of text. The wrapped
// case gives a range because its line breaks depend on the font.
struct HeightCase {
  const char* what;
  DataGridWidthMode mode;
  QString text;
  int minLines;
  int maxLines;
};

void PrintTo(const HeightCase& c, std::ostream* os) {
  *os << c.what;
}

class DataGridHeights : public DataGridTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(DataGridHeights, RowsAreAsTallAsTheirTallestCell) {
  const HeightCase& c = GetParam();
  std::vector<QStringList> rows(4, QStringList{"x", "short"});
  rows[2][1] = c.text;
  show({.widthMode = c.mode, .maxColumnWidth = 150},
       std::make_shared<TableSource>(namedColumns({"id", "text"}), rows));
  const int line = QFontMetrics(view()->font()).lineSpacing();
  // Row 0 holds single lines and whatever padding the grid adds, so the row under test is judged
  // by the lines it adds to this height.
  const int one = view()->rowHeight(0);
  EXPECT_EQ(view()->rowHeight(1), one);
  // With a line spacing of 16 and a one-line row of 24, three lines must give at least 24 + 2 * 16
  // - 2 = 54 and less than 24 + 3 * 16 = 72. The 2 pixels allow for rounding.
  EXPECT_GE(view()->rowHeight(2), one + (c.minLines - 1) * line - 2) << c.what;
  EXPECT_LT(view()->rowHeight(2), one + c.maxLines * line) << c.what;
  EXPECT_LE(view()->columnWidth(1), 150);
}

INSTANTIATE_TEST_SUITE_P(
    Fitting,
    DataGridHeights,
    ::testing::Values(
        HeightCase{"one line", DataGridWidthMode::allRows, "just one", 1, 1},
        HeightCase{"three lines", DataGridWidthMode::allRows, "one\ntwo\nthree", 3, 3},
        HeightCase{"wrapped past the widest column", DataGridWidthMode::allRows,
                   "a note long enough to wrap twice at the widest a column may be fitted", 3, 6},
        HeightCase{"in view", DataGridWidthMode::rowsInView, "one\ntwo", 2, 2}),
    CaseName());

TEST_F(DataGridTest, AColumnNarrowedByHandWrapsAndItsRowsGrowInBothViews) {
  std::vector<QStringList> rows(3, QStringList{"x", "Doctor", "a cell of several words"});
  show({.frozenColumns = 2, .resizableColumns = true},
       std::make_shared<TableSource>(namedColumns({"id", "name", "text"}), rows));
  const int one = view()->rowHeight(1);
  // Interactive is the mode in which a user can drag the section's edge, so resizableColumns has
  // to lead to it.
  ASSERT_EQ(view()->horizontalHeader()->sectionResizeMode(2), QHeaderView::Interactive);
  view()->horizontalHeader()->resizeSection(2, view()->columnWidth(2) / 2);
  // The new heights may come after the resize call has returned, so the test waits for them.
  EXPECT_TRUE(runUntil([&] { return view()->rowHeight(1) > one; }));
  EXPECT_EQ(frozen()->rowHeight(1), view()->rowHeight(1));
  // Widened by hand in the frozen header, the main view follows.
  frozen()->horizontalHeader()->resizeSection(1, 200);
  EXPECT_EQ(view()->columnWidth(1), 200);
  // Both frozen columns are shown, so the frozen table is as wide as the untouched id column plus
  // the new 200.
  EXPECT_EQ(frozen()->width(), view()->columnWidth(0) + 200);
}

// Heights are fitted for rows in view, so a row further down keeps the one-line height until it is
// scrolled to. Rows 50, 150 and so on up to 1950 have two lines, which makes 20 of the 2000.
TEST_F(DataGridTest, RowsComingIntoViewGetTheirHeights) {
  std::vector<QStringList> rows;
  for (int i = 0; i < 2000; ++i) {
    rows.push_back(
        {QString::number(i), i % 100 == 50 ? QStringLiteral("two\nlines") : QStringLiteral("one")});
  }
  show({.widthMode = DataGridWidthMode::rowsInView},
       std::make_shared<TableSource>(namedColumns({"id", "text"}), rows), {400, 300});
  const int one = view()->rowHeight(0);
  EXPECT_EQ(view()->rowHeight(1950), one);  // not in view yet
  view()->scrollTo(view()->model()->index(1950, 1), QAbstractItemView::PositionAtTop);
  QCoreApplication::processEvents();
  EXPECT_GT(view()->rowHeight(1950), one);
  grid_->sortByHeader(1);  // the two-line rows sort last: "one" < "two\nlines"
  // After the sort the 20 two-line rows take places 1980 to 1999, so the bottom row needs a height
  // that fits its new content.
  view()->scrollToBottom();
  QCoreApplication::processEvents();
  EXPECT_GT(view()->rowHeight(1999), one);
}

}  // namespace

// Texts measured ahead, on another thread, fit the grid exactly as the grid measuring them would:
// in the grid's font the measures are taken; in another font, and for cells drawn bold, the grid
// measures for itself.
class BoldSource : public TableSource {
 public:
  using TableSource::TableSource;
  // The base runs first, for the colours and the count; bold is then set or cleared for each
  // column by the start of its text.
  void styleRow(int row,
                const DataGridTheme& theme,
                std::span<DataGridCellStyle> styles) const override {
    TableSource::styleRow(row, theme, styles);
    for (int column = 0; column < columnCount(); ++column) {
      styles[column].bold = text(row, column).startsWith(QLatin1String("bold"));
    }
  }
};

class DataGridMeasuredAhead : public DataGridTest, public ::testing::WithParamInterface<int> {};

TEST_P(DataGridMeasuredAhead, FitsAsTheGridMeasures) {
  const std::vector<QStringList> rows{
      {"1", "Dr. Ali", "short"},
      {"2", "bold Dr. Hassan Kareem Al-Rubaie", "one\ntwo lines"},
      {"3", "Dr. Hassan Kareem Al-Rubaie", "a note of a few words"}};
  const auto columns = namedColumns({"id", "name", "note"});
  const DataGridSettings settings{.maxColumnWidth = 0};
  // This source has no measures, so the widths and heights of its grid are the ones the measured
  // source must reproduce.
  show(settings, std::make_shared<BoldSource>(columns, rows));
  std::vector<int> widths;
  std::vector<int> heights;
  for (int i = 0; i < 3; ++i) {
    widths.push_back(view()->columnWidth(i));
    heights.push_back(view()->rowHeight(i));
  }

  auto measured = std::make_shared<BoldSource>(columns, rows);
  QFont font = grid_->font();
  // QFont gives -1 for the pixel size when the font was set in points, so the unit in use is the
  // one that is scaled.
  if (font.pixelSize() > 0) {
    // A factor of 1 keeps the grid's own font; a factor of 2 gives a font whose measures would
    // make the columns and rows too large if the grid took them.
    font.setPixelSize(font.pixelSize() * GetParam());
  } else {
    font.setPointSizeF(font.pointSizeF() * GetParam());
  }
  // Joining before the source is shown means that the measuring thread and the grid do not touch
  // it at the same time.
  std::thread([&] { measured->measureTexts(font); }).join();
  // If no measures had been kept, the second grid would measure for itself and the comparison
  // would prove nothing.
  ASSERT_FALSE(measured->measuredFont().isEmpty());
  show(settings, measured);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(view()->columnWidth(i), widths[i]) << "column " << i;
    EXPECT_EQ(view()->rowHeight(i), heights[i]) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts,
                         DataGridMeasuredAhead,
                         ::testing::Values(1, 2),
                         [](const auto& info) {
                           // GoogleTest takes letters, digits and underscores in these names, so
                           // they are written without spaces.
                           return info.param == 1 ? "inTheGridsFont" : "inAnotherFont";
                         });

namespace {

// A grid without rows read as a blank page between its header and its
// summary: its empty view stands in the rows' place while there are none.
TEST_F(DataGridTest, AnEmptyViewFillsTheRowsPlaceWhileThereAreNoRows) {
  const auto columns = namedColumns({"id", "name", "zone", "items", "notes", "needs"});
  DataGrid* grid =
      show({.summaryRows = {{QStringLiteral("Total {count}"),
                             {{QStringLiteral("count"), QStringLiteral("name"),
                               DataGridSummaryKind::count}}}},
            .emptyView = [](QWidget* parent) { return new QLabel("None", parent); }},
           std::make_shared<TableSource>(columns, std::vector<QStringList>{}), {300, 300});
  QWidget* empty = grid->emptyView();
  ASSERT_NE(empty, nullptr);
  QWidget* rows = view()->viewport();
  // The empty view and the rows' viewport may have different parents, so both are placed in the
  // grid's coordinates before they are compared.
  const auto placeOf = [grid](QWidget* widget) {
    return QRect(widget->mapTo(grid, QPoint(0, 0)), widget->size());
  };
  EXPECT_TRUE(empty->isVisible());
  EXPECT_EQ(placeOf(empty), placeOf(rows));
  EXPECT_TRUE(view()->horizontalHeader()->isVisible()) << "the header stays";
  EXPECT_TRUE(grid->summaryLine(0)->isVisible());
  EXPECT_EQ(grid->summaryText(0), "Total 0");
  // It stays in place when the columns scroll sideways.
  view()->horizontalScrollBar()->setValue(view()->horizontalScrollBar()->maximum());
  EXPECT_EQ(placeOf(empty), placeOf(rows));

  grid->setSource(std::make_shared<TableSource>(
      columns, std::vector<QStringList>{{"1", "Noor", "Basra", "X", "", "None"}}));
  EXPECT_FALSE(empty->isVisible());
  // A null source counts as having no rows. It brings back the same empty view, since the pointer
  // taken at the start is used across both changes of source.
  grid->setSource(nullptr);
  EXPECT_TRUE(empty->isVisible());
  grid_->resize(500, 400);
  // The places are compared after the events of the resize have been handled, as layouts may
  // settle there.
  QCoreApplication::processEvents();
  EXPECT_EQ(placeOf(empty), placeOf(rows)) << "it follows the grid's size";
}

}  // namespace
