#pragma once

#include <QList>
#include <QScrollArea>
#include <array>
#include <optional>

#include "model/analysis/report_analysis.h"

class ChartDesign;
class CountTable;
class GenrealInfo;
class QVBoxLayout;

// The six label counts of the analysis, in the order both tabs show them.
struct AnalysisPart {
  const char* title;
  LabelCounts ReportAnalysis::*counts;
  int labelAngle;
};
inline constexpr std::array<AnalysisPart, 6> kAnalysisParts{{
    {"Class", &ReportAnalysis::classes, 0},
    {"Speciality", &ReportAnalysis::specialities, -80},
    {"Region", &ReportAnalysis::regions, -80},
    {"Sequence of visit", &ReportAnalysis::sequences, 0},
    {"Items", &ReportAnalysis::items, -80},
    {"Response", &ReportAnalysis::responses, -80},
}};

// The "Chart" tab: the general information card with its seven lines and the
// red note, then the six charts. show() puts an analysis in the widgets
// already built. A chart costs some milliseconds to build: the first, the one in
// view, is built with the tab and the others one per event-loop turn after it,
// so that opening the screen holds the UI thread for one frame, not six.
// Owns its children through Qt parenting; UI thread only.
class AnalysisChartTab : public QScrollArea {
  Q_OBJECT

 public:
  explicit AnalysisChartTab(QWidget* parent = nullptr);

  void show(const ReportAnalysis& analysis);

  const QList<GenrealInfo*>& lines() const { return lines_; }
  // Every chart, the ones still to come built now.
  const QList<ChartDesign*>& charts();

 private:
  void addChart();
  void addChartsInTurns();

  QList<GenrealInfo*> lines_;
  QList<ChartDesign*> charts_;
  QVBoxLayout* column_{};
  // What the charts still to come show.
  std::optional<ReportAnalysis> analysis_;
};

// The "Data" tab: one count table per label count.
class AnalysisDataTab : public QScrollArea {
  Q_OBJECT

 public:
  explicit AnalysisDataTab(QWidget* parent = nullptr);

  void show(const ReportAnalysis& analysis);

  const QList<CountTable*>& tables() const { return tables_; }

 private:
  QList<CountTable*> tables_;
};
