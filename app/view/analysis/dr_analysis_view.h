#pragma once

#include <QList>
#include <memory>

#include "state/screen.h"

class ChartDesign;
class CustomListTile;
class DrAnalysisCon;
class QLabel;
class QStackedWidget;

// "/DrAnalysisView" {drid, name}: under the doctor's name, the waiting
// indicator while the reports load, "The doctor has not visited yet." for
// none, else the summary card and the charts by representative, item and
// response. Registers DrAnalysisCon, or uses a registered one.
class DrAnalysisView : public Screen {
  Q_OBJECT

 public:
  explicit DrAnalysisView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<DrAnalysisCon>& controller() const { return controller_; }
  // The page shown: the indicator, the empty text or the summary.
  QWidget* shownPage() const;
  QWidget* waitingPage() const { return waiting_; }
  QLabel* emptyText() const { return empty_; }
  QWidget* summaryPage() const { return summary_; }
  const QList<CustomListTile*>& tiles() const { return tiles_; }
  const QList<ChartDesign*>& charts() const { return charts_; }

 private:
  std::shared_ptr<DrAnalysisCon> controller_;
  QStackedWidget* pages_{};
  QWidget* waiting_{};
  QLabel* empty_{};
  QWidget* summary_{};
  QList<CustomListTile*> tiles_;
  QList<ChartDesign*> charts_;
};
