// Summary lines, theme switches and plain text.
#include <QFontMetrics>
#include <QImage>

#include "data_grid_fixture.h"

namespace {

std::shared_ptr<TableSource> activities(const std::vector<QStringList>& rows) {
  return std::make_shared<TableSource>(namedColumns({"id", "type", "rtdHelper", "eventHelper"}),
                                       rows);
}

// Each entry ties a name in braces to a column and a way to reduce it: {rtd} becomes the sum over
// rtdHelper, while {count} becomes the number of rows.
const DataGridSummaryRow kActivityTotals{"Total Activity: {count}, RTD: {rtd},  Event: {event}",
                                         {{"count", "type", DataGridSummaryKind::count},
                                          {"rtd", "rtdHelper", DataGridSummaryKind::sum},
                                          {"event", "eventHelper", DataGridSummaryKind::sum}}};

struct SummaryCase {
  const char* what;
  DataGridSummaryRow summary;
  std::vector<QStringList> rows;
  QString text;
};

void PrintTo(const SummaryCase& c, std::ostream* os) {
  *os << c.what;
}

class DataGridSummary : public DataGridTest, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(DataGridSummary, PlaceholdersTakeCountsAndSums) {
  const SummaryCase& c = GetParam();
  const auto source = activities(c.rows);
  // The text is made once straight from the source and once through a shown grid, so a failure of
  // the second check alone points to the grid.
  EXPECT_EQ(dataGridSummaryText(c.summary, source.get()), c.text);
  show({.summaryRows = {c.summary}}, source);
  EXPECT_EQ(grid_->summaryText(0), c.text);
}

// In the sum with a text that is no number, 3 + 10 + 2 gives 15 and "x" is passed over. Without
// rows a count is 0, but a sum is empty unless its entry names a text for that case, such as "0".
INSTANTIATE_TEST_SUITE_P(
    Texts,
    DataGridSummary,
    ::testing::Values(SummaryCase{"three RTD and two events",
                                  kActivityTotals,
                                  {{"1", "RTD", "1", "0"},
                                   {"2", "RTD", "1", "0"},
                                   {"3", "Event", "0", "1"},
                                   {"4", "RTD", "1", "0"},
                                   {"5", "Event", "0", "1"}},
                                  "Total Activity: 5, RTD: 3,  Event: 2"},
                      SummaryCase{"no rows: a count of 0 and empty sums",
                                  kActivityTotals,
                                  {},
                                  "Total Activity: 0, RTD: ,  Event: "},
                      SummaryCase{"a count alone",
                                  {"Search results: {count} doctors",
                                   {{"count", "type", DataGridSummaryKind::count}}},
                                  {{"1", "a"}, {"2", "b"}, {"3", "c"}},
                                  "Search results: 3 doctors"},
                      SummaryCase{
                          "a sum as the count; a text that is no number adds nothing",
                          {"Total vacations : {count} ",
                           {{"count", "rtdHelper", DataGridSummaryKind::sum}}},
                          {{"1", "a", "3"}, {"2", "b", "10"}, {"3", "c", "x"}, {"4", "d", "2"}},
                          "Total vacations : 15 "},
                      SummaryCase{"no rows: a sum's own text for none",
                                  {"Total vacations : {count} ",
                                   {{"count", "rtdHelper", DataGridSummaryKind::sum, "0"}}},
                                  {},
                                  "Total vacations : 0 "},
                      SummaryCase{"no placeholders", {"Total Calls", {}}, {{"1"}}, "Total Calls"}),
    CaseName());

// A row is styled once for each theme, when it is first read, and painting it again styles
// nothing; a long table styles only the rows it shows or fits.
TEST_F(DataGridTest, ARowIsStyledOnceAThemeAsItIsRead) {
  const auto source = activities({{"1", "late"}, {"2", "on time"}, {"3", "late"}});
  show({}, source);
  const QAbstractItemModel* model = view()->model();
  // Showing the grid has already read the three rows, so the reads below must be served from the
  // styles kept then.
  EXPECT_EQ(source->styled, 3);
  EXPECT_EQ(model->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  // A cell without a colour of its own gives an invalid value, which leaves the colour to the
  // view.
  EXPECT_FALSE(model->index(1, 1).data(Qt::ForegroundRole).isValid());
  grid_->grab();
  view()->viewport()->repaint();
  EXPECT_EQ(source->styled, 3);

  Appearance::instance().setDark(true);
  EXPECT_EQ(model->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::yellow));
  grid_->grab();
  view()->viewport()->repaint();
  // Three stylings for the light theme and three for the dark one; the two paintings add none.
  EXPECT_EQ(source->styled, 6);
  Appearance::instance().setDark(false);
  // Red again shows that a style kept from the dark theme is not served in the light one.
  EXPECT_EQ(model->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

  std::vector<QStringList> rows;
  for (int i = 0; i < 20000; ++i) {
    rows.push_back({QString::number(i), i % 2 ? "late" : "on time"});
  }
  const auto longSource = activities(rows);
  show({.widthMode = DataGridWidthMode::rowsInView}, longSource);
  EXPECT_GT(longSource->styled, 0);
  // A window 400 pixels high has room for far fewer than 100 rows, so a larger count would mean
  // that rows outside it were styled.
  EXPECT_LT(longSource->styled, 100);
  // Row 19999 is odd and therefore "late". It was not in view, so asking for its colour has to
  // style it on demand.
  EXPECT_EQ(view()->model()->index(19999, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

// The horizontal extent of the pixels unlike the background in `rect` of `image`.
int inkWidth(const QImage& image, const QRect& rect, QRgb background) {
  // The edges start swapped, so the first ink pixel sets both. In a rectangle from 10 to 50 with
  // ink at 20 and 30, left ends at 20 and right at 30, a width of 11.
  int left = rect.right();
  int right = rect.left();
  // QRect's bottom is its last line, so this stops two lines short, and a line drawn along the
  // lower edge of the cell does not count as ink.
  for (int y = rect.top(); y < rect.bottom() - 1; ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (image.pixel(x, y) != background) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  // Without ink the edges are still swapped and the width is 0.
  return right >= left ? right - left + 1 : 0;
}

TEST_F(DataGridTest, MarkupShowsAsWritten) {
  const QString markup = QStringLiteral("<b>bold</b> &amp; <i>x</i>");
  auto source = std::make_shared<TableSource>(namedColumns({"id", "text"}),
                                              std::vector<QStringList>{{"1", markup}});
  show({}, source);
  const QModelIndex cell = view()->model()->index(0, 1);
  EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), markup);
  const QFontMetrics metrics(view()->font());
  EXPECT_GE(view()->columnWidth(1), metrics.horizontalAdvance(markup));
  // A selected cell would be filled with the highlight colour, which differs from the background
  // and would count as ink across the whole cell.
  view()->clearSelection();
  const QImage image = view()->viewport()->grab().toImage();
  const QRgb background = view()->viewport()->palette().color(QPalette::Window).rgb();
  // Ink can be somewhat narrower than the text's advance, which includes the space around its
  // letters, so the bounds below allow 80 percent of it up to 2 pixels more.
  const int ink = inkWidth(image, view()->visualRect(cell), background);
  // Drawn as markup it would be about as wide as "bold & x".
  EXPECT_GT(ink, metrics.horizontalAdvance(markup) * 8 / 10);
  EXPECT_LE(ink, metrics.horizontalAdvance(markup) + 2);
}

class MarkupTip : public DataGridRowSource {
 public:
  MarkupTip() {
    setColumns({{"status", "Status"}});
    // The third text of the cell is its tooltip, here with tags around the word.
    addRow({{"status", "Pending", "<b>Pending</b>"}});
  }
};

TEST_F(DataGridTest, TooltipsShowTheirMarkupAsWritten) {
  show({}, std::make_shared<MarkupTip>());
  const QString tip = view()->model()->index(0, 0).data(Qt::ToolTipRole).toString();
  // Qt shows a tooltip as rich text when it looks like markup, so the tags stay readable when
  // their angle brackets arrive as entities.
  EXPECT_TRUE(tip.contains(QStringLiteral("&lt;b&gt;Pending&lt;/b&gt;"))) << tip.toStdString();
  EXPECT_FALSE(tip.contains(QStringLiteral("<b>")));
}

}  // namespace
