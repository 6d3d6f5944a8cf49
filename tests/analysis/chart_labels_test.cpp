// The labels of the column charts come from the backend: they are drawn as
// the text they are (never as markup that reads a local file), and an empty
// label keeps its category, so that every bar keeps its own label.
#include <sys/inotify.h>
#include <unistd.h>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include "analysis_fixture.h"
#include "model/design/chart_design.h"
#include "model/function/handling_widget.h"
#include "view/analysis/analysis_tabs.h"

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

QStringList drawnTexts(ChartDesign& chart) {
  QStringList texts;
  for (QGraphicsItem* item : chart.chartView()->scene()->items()) {
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) {
      texts << text->toPlainText();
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
  // (A long label may be cut short with an ellipsis.)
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
