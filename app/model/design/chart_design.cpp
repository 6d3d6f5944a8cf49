#include "model/design/chart_design.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/plain_text.h"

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

// A label's lines are at most this wide (a longer word keeps a line of its own).
constexpr int kLabelLineWidth = 112;
// The tallest chart that a label's height may ask for; a label taller still is
// cut short by the axis and shows whole on hover.
constexpr int kMaxChartHeight = 760;
constexpr int kLabelPadding = 8;

// A label broken at its spaces into lines of at most kLabelLineWidth, so that a
// long item name ("Omeprazole Plus 40 mg capsules") shows whole in the room the
// axis gives a label (about a third of the chart's height) instead of ending in
// an ellipsis.
QStringList labelLines(const QString& label, const QFontMetrics& metrics) {
  // Every space but those the lines break at stays, so that two labels never
  // become one category.
  const QStringList words = label.split(QLatin1Char(' '));
  QStringList lines{words.first()};
  for (qsizetype i = 1; i < words.size(); ++i) {
    const QString longer = lines.last() + QLatin1Char(' ') + words[i];
    if (!lines.last().trimmed().isEmpty() && !words[i].isEmpty() &&
        metrics.horizontalAdvance(longer) > kLabelLineWidth) {
      lines << words[i];
    } else {
      lines.last() = longer;
    }
  }
  return lines;
}

// A label as the category axis must get it. The axis draws its labels as rich
// text, so a label from the backend holding "<img src=file:///...>" would be
// drawn as a picture read from a local file: each line is escaped, so that it
// shows literally, and only the line breaks are markup. The axis also drops a
// null label, which would shift every later bar's label and push the last bar
// off the axis: an empty label stays an empty category.
QString axisLabel(const QStringList& lines) {
  QStringList escaped;
  escaped.reserve(lines.size());
  for (const QString& line : lines) {
    escaped << line.toHtmlEscaped();
  }
  QString label = escaped.join(QStringLiteral("<br>"));
  if (label.isNull()) {
    label = QString::fromLatin1("", 0);
  }
  return label;
}

// The room a label takes once turned by `angle` degrees: across the axis and
// up from it, measured as the axis measures it.
QSizeF turnedSize(const QString& label, const QFont& font, int angle) {
  QGraphicsTextItem text;
  text.setFont(font);
  text.setHtml(label);
  const QSizeF size = text.boundingRect().size();
  const qreal turn = qDegreesToRadians(static_cast<qreal>(std::abs(angle)));
  return {size.width() * std::cos(turn) + size.height() * std::sin(turn),
          size.width() * std::sin(turn) + size.height() * std::cos(turn)};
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
  // A column's label shows whole on hover, also where the axis had to cut it short.
  connect(set_, &QBarSet::hovered, this, &ChartDesign::showWholeLabel);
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
  wholeLabels_.clear();
  qsizetype largest = 0;
  const QFont axisFont = fontStyle13W500().font;
  const QFontMetrics metrics(axisFont);
  QSizeF room;
  for (const LabelCount& entry : entries) {
    labels << axisLabel(labelLines(entry.label, metrics));
    if (!entry.label.isEmpty()) {
      room = room.expandedTo(turnedSize(labels.last(), axisFont, categories_->labelsAngle()));
    }
    wholeLabels_ << entry.label;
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
  // Each category as wide as its turned label, the chart as high as the axis needs to give the
  // tallest label its room (the axis gives its labels about 0.4 of the chart's height less 30).
  const int categoryWidth =
      std::max(kMinCategoryWidth, static_cast<int>(std::ceil(room.width())) + kLabelPadding);
  view_->setMinimumWidth(static_cast<int>(shown_) * categoryWidth + kAxisRoom);
  const int height =
      std::clamp(static_cast<int>(std::ceil((room.height() + kLabelPadding + 30) / 0.4)),
                 kChartHeight, kMaxChartHeight);
  view_->setMinimumHeight(height);
  setMinimumHeight(height + 40);
}

void ChartDesign::showWholeLabel(bool hovered, int index) {
  if (hovered && index >= 0 && index < wholeLabels_.size() && !wholeLabels_[index].isEmpty()) {
    QToolTip::showText(QCursor::pos(), plainToolTip(wholeLabels_[index]), view_);
  } else {
    QToolTip::hideText();
  }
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
