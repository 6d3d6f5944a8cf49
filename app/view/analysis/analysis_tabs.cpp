/*
 * Builds the two scrolling pages of the analysis and fills them from a ReportAnalysis. Both pages
 * walk kAnalysisParts by index, so the place of a chart or table in its list decides its title and
 * its counts. The chart page grows in steps: the constructor makes the card and one chart, and
 * timer turns add the rest. Its show() may come before, between or after those turns, with the
 * same result in the end.
 */
#include "view/analysis/analysis_tabs.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "model/design/card_frame.h"
#include "model/design/chart_design.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "view/analysis/analysis_icons.h"
#include "view/analysis/count_table.h"
#include "view/analysis/genreal_info.h"
#include "widgets/plain_text.h"

namespace {

// The general information lines: caption, icon, and the value they show.
struct InfoLine {
  const char* caption;
  FontGlyph (*icon)();
  QString (*value)(const CallFigures&);
};
// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// InfoLine. The constructor fills lines_ in this order and show() pairs the two by index.
const std::array<InfoLine, 7> kInfoLines{{
    {"Total Days :  ", &AnalysisIcons::calendarDay,
     [](const CallFigures& f) { return QString::number(f.totalDays); }},
    {"Total calls :  ", &AnalysisIcons::summarize,
     [](const CallFigures& f) { return QString::number(f.totalCalls); }},
    {"The average:  ", &AnalysisIcons::calculate, [](const CallFigures& f) { return f.average; }},
    {"The Maximum call : ", &AnalysisIcons::trendingUp,
     [](const CallFigures& f) { return f.maximumText; }},
    {"The Minimum call : ", &AnalysisIcons::trendingDown,
     [](const CallFigures& f) { return f.minimumText; }},
    {"The Maximum call at :  ", &AnalysisIcons::calendarMonth,
     [](const CallFigures& f) { return f.maximumDates; }},
    {"The Minimum call at :  ", &AnalysisIcons::calendarMonth,
     [](const CallFigures& f) { return f.minimumDates; }},
}};

// A scrolling column for a tab page.
QVBoxLayout* scrollingColumn(QScrollArea* area) {
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget(area);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(10, 10, 10, 16);
  column->setSpacing(10);
  area->setWidget(page);
  return column;
}

void styleNote(QLabel* note) {
  TextStyle style = fontStyle18();
  style.font.setPixelSize(17);
  style.color = Qt::red;
  style.applyTo(note);
}

}  // namespace

AnalysisChartTab::AnalysisChartTab(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("analysisChartTab"));
  QVBoxLayout* column = scrollingColumn(this);
  auto* card = new CardFrame(widget());
  card->setObjectName(QStringLiteral("generalInformation"));
  auto* lines = new QVBoxLayout(card);
  lines->setContentsMargins(22, 16, 22, 16);
  lines->setSpacing(2);
  auto* heading = new PlainLabel(QStringLiteral("General Information :"), card);
  lines->addWidget(heading);
  for (const InfoLine& line : kInfoLines) {
    auto* info = new GenrealInfo(line.icon(), QString::fromUtf8(line.caption), card);
    lines->addWidget(info);
    lines_ << info;
  }
  auto* note =
      new PlainLabel(QStringLiteral("Note / This data depending at last 6 months only"), card);
  note->setObjectName(QStringLiteral("analysisNote"));
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);
  lines->addSpacing(8);
  lines->addWidget(note);
  // Captures the labels by pointer. The connection below has the card as its context, so it ends
  // with the card that owns them.
  const auto restyle = [heading, note] {
    fontStyle20w500().applyTo(heading);
    styleNote(note);
  };
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, card, restyle);
  column->addWidget(card);
  column_ = column;
  // Needs column_ set and the card already in the layout, because the chart goes in right after
  // it.
  addChart();
  column->addStretch(1);
  // Runs once control is back in the event loop; with this tab as the context, the call is dropped
  // if the tab is destroyed first.
  QTimer::singleShot(0, this, &AnalysisChartTab::addChartsInTurns);
}

// Builds the remaining charts at once. A turn still pending then finds the list full and schedules
// no further one.
const QList<ChartDesign*>& AnalysisChartTab::charts() {
  while (charts_.size() < qsizetype(kAnalysisParts.size())) {
    addChart();
  }
  return charts_;
}

// Must be called only while a part is left, since the size of charts_ is the index of the next
// part. The two loops check this first, and the constructor calls it with an empty list.
void AnalysisChartTab::addChart() {
  const AnalysisPart& part = kAnalysisParts[charts_.size()];
  auto* chart = new ChartDesign(QString::fromUtf8(part.title), {}, part.labelAngle, widget());
  // Before the first show() there is nothing to fill in; show() reaches this chart later through
  // charts_.
  if (analysis_) {
    chart->setEntries(*analysis_.*(part.counts));
  }
  // Above the closing stretch, once there.
  column_->insertWidget(1 + static_cast<int>(charts_.size()), chart);
  // Appended after the insert, because the layout index counts the charts already there: the card
  // is at 0, so the third chart goes in at 1 + 2 = 3.
  charts_ << chart;
}

void AnalysisChartTab::addChartsInTurns() {
  if (charts_.size() < qsizetype(kAnalysisParts.size())) {
    addChart();
    QTimer::singleShot(0, this, &AnalysisChartTab::addChartsInTurns);
  }
}

void AnalysisChartTab::show(const ReportAnalysis& analysis) {
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    // The caption is written again with the value, as setText() replaces the whole line.
    lines_[i]->setText(QString::fromUtf8(kInfoLines[i].caption) +
                       kInfoLines[i].value(analysis.figures));
  }
  // Kept as a copy, so the caller's object need not outlive this call for the later charts to be
  // filled.
  analysis_ = analysis;
  for (qsizetype i = 0; i < charts_.size(); ++i) {
    charts_[i]->setEntries(analysis.*(kAnalysisParts[i].counts));
  }
}

AnalysisDataTab::AnalysisDataTab(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("analysisDataTab"));
  QVBoxLayout* column = scrollingColumn(this);
  for (const AnalysisPart& part : kAnalysisParts) {
    auto* table = new CountTable(QString::fromUtf8(part.title), widget());
    column->addWidget(table);
    tables_ << table;
  }
  column->addStretch(1);
}

void AnalysisDataTab::show(const ReportAnalysis& analysis) {
  for (qsizetype i = 0; i < tables_.size(); ++i) {
    tables_[i]->setEntries(analysis.*(kAnalysisParts[i].counts));
  }
}
