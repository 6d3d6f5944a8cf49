#pragma once

#include <QStringList>

#include "model/analysis/label_count.h"
#include "model/design/card_frame.h"

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QScrollArea;
class QValueAxis;

// A card with one column chart of label counts: the title centred above, a
// category per entry in the order given along the bottom (labels turned by
// `labelAngle` degrees: 0 level, -80 almost upright), a count axis, peach
// columns with their counts in bold, no legend. With many categories each
// keeps a minimum width and the chart scrolls sideways. Labels show as plain
// text, an empty one as an empty category. A long label is broken at its
// spaces into lines, its category and the chart grow to give it room, and the
// column shows it whole on hover. Follows the theme.
// Owns the chart through Qt parenting; UI thread only.
class ChartDesign : public CardFrame {
  Q_OBJECT

 public:
  // A category never gets narrower than this.
  static constexpr int kMinCategoryWidth = 44;

  ChartDesign(const QString& title,
              const LabelCounts& entries,
              int labelAngle,
              QWidget* parent = nullptr);

  // Shows other entries in the same chart.
  void setEntries(const LabelCounts& entries);

  QString title() const;
  QChart* chart() const { return chart_; }
  QChartView* chartView() const { return view_; }
  QBarSeries* series() const { return series_; }
  QBarSet* barSet() const { return set_; }
  QBarCategoryAxis* categoryAxis() const { return categories_; }
  QValueAxis* valueAxis() const { return counts_; }
  QScrollArea* scrollArea() const { return scroll_; }

 private:
  void restyle();
  void showWholeLabel(bool hovered, int index);

  QChart* chart_{};
  QChartView* view_{};
  QBarSeries* series_{};
  QBarSet* set_{};
  QBarCategoryAxis* categories_{};
  QValueAxis* counts_{};
  QScrollArea* scroll_{};
  qsizetype shown_ = 0;
  QStringList wholeLabels_;  // per column, as given
};
