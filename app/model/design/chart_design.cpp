#include "model/design/chart_design.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"

namespace {

constexpr int kChartHeight = 380;
constexpr int kAxisRoom = 70;  // the count axis and the chart's margins

// A top a little above the largest count (room for its label) and a step
// that give whole-number ticks.
std::pair<int, int> countScale(qsizetype largest) {
  const int top = static_cast<int>(std::max<qsizetype>(largest + largest / 10, 1));
  const int step = std::max(1, (top + 4) / 5);
  const int roundedTop = ((top + step - 1) / step) * step;
  return {roundedTop, step};
}

// A label as the category axis must get it. The axis draws its labels as rich
// text, so a label from the backend holding "<img src=file:///...>" would be
// drawn as a picture read from a local file: escaped, it shows literally. The
// axis also drops a null label, which would shift every later bar's label and
// push the last bar off the axis: an empty label stays an empty category.
QString axisLabel(const QString& label) {
  QString escaped = label.toHtmlEscaped();
  if (escaped.isNull()) {
    escaped = QString::fromLatin1("", 0);
  }
  return escaped;
}

}  // namespace

ChartDesign::ChartDesign(const QString& title,
                         const LabelCounts& entries,
                         int labelAngle,
                         QWidget* parent)
    : CardFrame(parent) {
  setObjectName(QStringLiteral("chartDesign"));
  chart_ = new QChart;
  chart_->setTitle(title);
  chart_->legend()->hide();
  chart_->setAnimationOptions(QChart::NoAnimation);
  chart_->setBackgroundRoundness(0);
  chart_->setMargins(QMargins(4, 4, 4, 4));

  set_ = new QBarSet(title);
  set_->setColor(AppColor::peach);
  set_->setBorderColor(AppColor::peach);
  QFont valueFont = fontStyleDefaultBold().font;
  valueFont.setBold(true);
  set_->setLabelFont(valueFont);
  set_->setLabelColor(Qt::black);
  series_ = new QBarSeries;
  series_->append(set_);
  series_->setLabelsVisible(true);
  series_->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
  series_->setLabelsFormat(QStringLiteral("@value"));
  chart_->addSeries(series_);

  categories_ = new QBarCategoryAxis;
  categories_->setLabelsAngle(labelAngle);
  chart_->addAxis(categories_, Qt::AlignBottom);
  series_->attachAxis(categories_);
  counts_ = new QValueAxis;
  counts_->setLabelFormat(QStringLiteral("%d"));
  chart_->addAxis(counts_, Qt::AlignLeft);
  series_->attachAxis(counts_);

  view_ = new QChartView(chart_);  // takes the chart
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setMinimumHeight(kChartHeight);

  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->setWidget(view_);
  scroll_->viewport()->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->addWidget(scroll_);
  setMinimumHeight(kChartHeight + 40);

  setEntries(entries);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

QString ChartDesign::title() const {
  return chart_->title();
}

void ChartDesign::setEntries(const LabelCounts& entries) {
  QStringList labels;
  QList<qreal> values;
  labels.reserve(entries.size());
  values.reserve(entries.size());
  qsizetype largest = 0;
  for (const LabelCount& entry : entries) {
    labels << axisLabel(entry.label);
    values << static_cast<qreal>(entry.count);
    largest = std::max(largest, entry.count);
  }
  set_->remove(0, set_->count());
  categories_->clear();
  categories_->append(labels);
  set_->append(values);
  const auto [top, step] = countScale(largest);
  counts_->setRange(0, top);
  counts_->setTickCount(top / step + 1);
  shown_ = entries.size();
  view_->setMinimumWidth(static_cast<int>(shown_) * kMinCategoryWidth + kAxisRoom);
}

void ChartDesign::restyle() {
  const AppTheme& theme = AppTheme::current();
  const QColor text = theme.dark ? QColor(Qt::white) : QColor(Qt::black);
  chart_->setBackgroundBrush(theme.cardColor);
  chart_->setPlotAreaBackgroundVisible(false);
  QFont titleFont = fontStyle15Bold().font;
  chart_->setTitleFont(titleFont);
  chart_->setTitleBrush(text);
  const QFont axisFont = fontStyle13W500().font;
  QColor grid = text;
  grid.setAlphaF(0.15);
  for (QAbstractAxis* axis :
       {static_cast<QAbstractAxis*>(categories_), static_cast<QAbstractAxis*>(counts_)}) {
    axis->setLabelsFont(axisFont);
    axis->setLabelsBrush(text);
    axis->setLinePenColor(grid);
    axis->setGridLineColor(grid);
  }
  view_->setBackgroundBrush(theme.cardColor);
  update();
}
