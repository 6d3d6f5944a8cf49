// The labels of the column charts come from the backend: they are drawn as
// the text they are (never as markup that reads a local file), and an empty
// label keeps its category, so that every bar keeps its own label.
#include <sys/inotify.h>
#include <unistd.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolTip>

#include "analysis_fixture.h"
#include "model/design/chart_design.h"
#include "model/function/handling_widget.h"
#include "theme_shots.h"
#include "view/analysis/analysis_tabs.h"
#include "widgets/plain_text.h"

namespace {

// Tells whether anything opened a file of a folder since the last look.
class OpenWatch {
 public:
  explicit OpenWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
    if (fd_ >= 0) {
      inotify_add_watch(fd_, folder.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS);
    }
  }
  ~OpenWatch() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  bool ok() const { return fd_ >= 0; }
  bool opened() {
    alignas(inotify_event) char buffer[4096];
    bool any = false;
    while (read(fd_, buffer, sizeof buffer) > 0) {
      any = true;
    }
    return any;
  }

 private:
  int fd_;
};

// The texts the chart draws, each on one line (a label broken into lines
// reads as its words with spaces between).
QStringList drawnTexts(ChartDesign& chart) {
  QStringList texts;
  for (QGraphicsItem* item : chart.chartView()->scene()->items()) {
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) {
      QString drawn = text->toPlainText();
      for (const QChar lineBreak : {QChar(u'\n'), QChar(QChar::LineSeparator)}) {
        drawn.replace(lineBreak, QLatin1Char(' '));
      }
      texts << drawn;
    }
  }
  return texts;
}

TEST(ChartLabels, MarkupIsDrawnLiterallyAndOpensNoFile) {
  QTemporaryDir dir;
  const QString probe = dir.filePath("probe.png");
  QImage(8, 8, QImage::Format_ARGB32).save(probe);
  OpenWatch watch(dir.path());
  ASSERT_TRUE(watch.ok());
  const QString image = QStringLiteral("<img src=\"file://%1\" width=200 height=200>").arg(probe);

  // The watch sees a rich-text label read the picture...
  {
    QLabel richText(image);
    richText.setTextFormat(Qt::RichText);
    richText.grab();
  }
  ASSERT_TRUE(watch.opened()) << "the watch cannot tell";

  // ...and the chart's labels never do.
  ChartDesign chart("Items", {{image, 2}, {"<b>Bold</b> & co", 1}}, -80);
  chart.resize(600, 440);
  chart.grab();
  EXPECT_FALSE(watch.opened()) << "a label made the chart read a local file";
  const QStringList drawn = drawnTexts(chart);
  // (A label too long for the tallest chart is cut short with an ellipsis.)
  EXPECT_FALSE(drawn.filter("<img src=").isEmpty()) << drawn.join(" | ").toStdString();
  EXPECT_TRUE(drawn.contains("<b>Bold</b> & co")) << drawn.join(" | ").toStdString();
  EXPECT_EQ(chart.categoryAxis()->count(), chart.barSet()->count());
}

TEST(ChartLabels, AnEmptyLabelKeepsItsCategoryAndTheLaterOnesTheirBars) {
  ChartDesign chart("Class", {{"A", 3}, {QString(), 2}, {"B", 1}}, 0);
  EXPECT_EQ(chart.categoryAxis()->categories(), (QStringList{"A", "", "B"}));
  EXPECT_EQ(chart.barSet()->count(), 3);

  chart.setEntries({{"", 1}, {"C", 4}});
  EXPECT_EQ(chart.categoryAxis()->categories(), (QStringList{"", "C"}));
  EXPECT_EQ(chart.barSet()->count(), 2);

  // Long labels broken into lines that differ only in their spaces stay two.
  chart.setEntries({{"Omeprazole Plus 40 mg capsules", 1}, {"Omeprazole Plus  40 mg capsules", 2}});
  EXPECT_EQ(chart.categoryAxis()->count(), 2);
  EXPECT_EQ(chart.barSet()->count(), 2);
}

TEST_F(AnalysisTest, AClassChartWithAReportWithoutClassHasABarPerCategoryInOrder) {
  QJsonArray rows = fiveReportRows();
  QJsonObject noClass = rows[1].toObject();
  noClass.remove("report_class");
  rows[1] = noClass;
  backend_.answerJson(kChart, successWith(rows));

  auto* view = open<AnalysisDetailsView>("/AnalysisDetailsView");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(
      runUntil([&] { return view->handling()->statusRequest() == StatusRequest::success; }));
  ChartDesign* classes = view->chartTab()->charts().first();
  ASSERT_EQ(classes->title(), "Class");
  // A on 3 reports, then the report without class and B, each once, in the
  // order they first appear.
  EXPECT_EQ(classes->categoryAxis()->categories(), (QStringList{"A", "", "B"}));
  QList<qreal> bars;
  for (int i = 0; i < classes->barSet()->count(); ++i) {
    bars << classes->barSet()->at(i);
  }
  EXPECT_EQ(bars, (QList<qreal>{3, 1, 1}));
}

}  // namespace

namespace {

// The items chart cut its long names short ("Rhinoclear Nasal Spr..."): a
// label is broken at its spaces into lines, and its category and the chart
// grow to give it room, so every label is drawn whole, level or turned, one
// chart or many categories wide.
struct LongLabelsCase {
  const char* name;
  int angle;
  QStringList labels;
};

void PrintTo(const LongLabelsCase& c, std::ostream* out) {
  *out << c.name;
}

class LongChartLabels : public ::testing::TestWithParam<LongLabelsCase> {};

TEST_P(LongChartLabels, AreDrawnWhole) {
  LabelCounts entries;
  for (const QString& label : GetParam().labels) {
    entries.push_back({label, 1 + entries.size() % 3});
  }
  ChartDesign chart("Items", entries, GetParam().angle);
  chart.resize(700, chart.minimumHeight());
  chart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
  chart.grab();
  const QStringList drawn = drawnTexts(chart);
  for (const QString& label : GetParam().labels) {
    EXPECT_TRUE(drawn.contains(label))
        << label.toStdString() << " in " << drawn.join(" | ").toStdString();
  }
  EXPECT_TRUE(drawn.filter("...").isEmpty()) << drawn.join(" | ").toStdString();
}

QStringList manyItems() {
  QStringList labels{"Rhinoclear Nasal Spray 50 ml", "Omeprazole Plus 40 mg capsules"};
  for (int i = 1; i <= 14; ++i) {
    labels << QStringLiteral("Paracetamol Extra 500 mg tablets %1").arg(i);
  }
  return labels;
}

INSTANTIATE_TEST_SUITE_P(
    Charts,
    LongChartLabels,
    ::testing::Values(
        LongLabelsCase{"turned",
                       -80,
                       {"Rhinoclear Nasal Spray 50 ml", "Omeprazole Plus 40 mg capsules", "Zinc"}},
        LongLabelsCase{"level",
                       0,
                       {"Rhinoclear Nasal Spray 50 ml", "Omeprazole Plus 40 mg capsules", "Zinc"}},
        LongLabelsCase{"turnedAndScrolling", -80, manyItems()},
        LongLabelsCase{"oneLongWord", -80, {"Chlorhexidinegluconatemouthwash", "A"}},
        LongLabelsCase{"markup", -80, {"<b>Omeprazole</b> Plus & 40 mg <i>capsules</i>"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a chart could not give a label its room, its column still shows it
// whole on hover, as plain text.
TEST(ChartLabels, AColumnShowsItsWholeLabelOnHover) {
  const QString label = QStringLiteral("<b>Omeprazole</b> Plus 40 mg capsules");
  ChartDesign chart("Items", {{"Zinc", 2}, {label, 4}}, -80);
  chart.resize(500, chart.minimumHeight());
  chart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
  QChartView* view = chart.chartView();
  const auto columnAt = [&](int index) {
    const QPointF middle =
        chart.chart()->mapToPosition(QPointF(index, chart.barSet()->at(index) / 2), chart.series());
    return view->mapFromScene(chart.chart()->mapToScene(middle));
  };
  QTest::mouseMove(view->viewport(), columnAt(1));
  ASSERT_TRUE(runUntil([&] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), plainToolTip(label));
  QTest::mouseMove(view->viewport(), columnAt(0));
  ASSERT_TRUE(runUntil([&] { return QToolTip::text() == plainToolTip("Zinc"); }));
  QTest::mouseMove(view->viewport(), QPoint(2, 2));
  EXPECT_TRUE(runUntil([&] { return !QToolTip::isVisible(); }));
}

// The items chart of a representative's analysis, with long item names, in
// both themes.
TEST_F(AnalysisTest, TheItemsChartShowsLongItemNamesWhole) {
  const char* items[] = {"Rhinoclear Nasal Spray 50 ml, Omeprazole Plus 40 mg capsules",
                         "Omeprazole Plus 40 mg capsules", "Zinc Syrup 100 ml, Vitamin D3 Drops",
                         "Rhinoclear Nasal Spray 50 ml", "Amoxicillin Clavulanate 625 mg"};
  QJsonArray rows;
  for (const char* item : items) {
    rows.append(analysisRow("2024-03-03", "R1", "A", item, "Positive", "N"));
  }
  backend_.answerJson(kChart, successWith(rows));
  auto* view = open<AnalysisDetailsView>("/AnalysisDetailsView");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(
      runUntil([&] { return view->handling()->statusRequest() == StatusRequest::success; }));
  ChartDesign* chart = view->chartTab()->charts()[4];
  ASSERT_EQ(chart->title(), "Items");
  const auto inView = [&] {
    view->chartTab()->ensureWidgetVisible(chart, 0, 0);
    QCoreApplication::processEvents();
  };
  inView();
  const QStringList drawn = drawnTexts(*chart);
  for (const char* name :
       {"Rhinoclear Nasal Spray 50 ml", "Omeprazole Plus 40 mg capsules", "Zinc Syrup 100 ml",
        "Vitamin D3 Drops", "Amoxicillin Clavulanate 625 mg"}) {
    EXPECT_TRUE(drawn.contains(name)) << name << " in " << drawn.join(" | ").toStdString();
  }
  saveThemeShots(host_, QStringLiteral("analysis_items_chart"), inView);
}

}  // namespace
