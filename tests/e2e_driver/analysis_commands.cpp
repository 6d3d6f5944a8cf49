// The analysis screens' verbs: the general information lines and the charts
// of the page on top (and one chart scrolled into view), its tabs, the days
// of the range dialog and the doctor's card, and the title of the app bar on
// top.
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QScrollArea>
#include <QTabBar>

#include "e2e_driver.h"
#include "model/design/chart_design.h"
#include "model/design/list_rows.h"
#include "model/design/my_app_bar.h"
#include "state/navigator.h"
#include "view/analysis/genreal_info.h"
#include "widgets/date_range_picker.h"

namespace {

// The widgets of type T on the page on top, dialogs included.
template <class T>
QList<T*> topPageWidgets() {
  Navigator* navigator = Navigator::root();
  QWidget* page = navigator ? navigator->topPage() : nullptr;
  return page ? page->findChildren<T*>() : QList<T*>{};
}

void reportLines(const QString&) {
  QStringList texts;
  for (GenrealInfo* line : topPageWidgets<GenrealInfo>()) {
    texts << line->text();
  }
  e2e::report("lines " + texts.join(" | "));
}

void reportCharts(const QString&) {
  QStringList charts;
  for (ChartDesign* chart : topPageWidgets<ChartDesign>()) {
    // A long label is drawn in lines: each category is said as one line of
    // text, its escaped words as the axis holds them.
    QStringList categories = chart->categoryAxis()->categories();
    categories.replaceInStrings(QStringLiteral("<br>"), QStringLiteral(" "));
    charts << chart->title() + ": " + categories.join(",");
  }
  e2e::report("charts " + charts.join(" | "));
}

// "chartshow <title>": scrolls the page so that the chart of that title is in
// view, and says how many categories and bars it has.
void showChart(const QString& title) {
  for (ChartDesign* chart : topPageWidgets<ChartDesign>()) {
    if (chart->title() != title || !chart->isVisible()) {
      continue;
    }
    // The page's scroll area, not the chart's own sideways one.
    for (QWidget* up = chart->parentWidget(); up; up = up->parentWidget()) {
      if (auto* area = qobject_cast<QScrollArea*>(up)) {
        area->ensureWidgetVisible(chart, 0, 0);
        break;
      }
    }
    e2e::report(QStringLiteral("chartshown %1: %2 categories, %3 bars")
                    .arg(title)
                    .arg(chart->categoryAxis()->count())
                    .arg(chart->barSet()->count()));
    return;
  }
  e2e::report("no chart " + title);
}

void chooseTab(const QString& text) {
  for (QTabBar* tabs : topPageWidgets<QTabBar>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      if (tabs->tabText(i) == text) {
        e2e::press(tabs, "tab " + text, tabs->tabRect(i).center());
        return;
      }
    }
  }
  e2e::report("no tab " + text);
}

// "rangeday yyyy-MM-dd": what a click on that day of the open range dialog does.
// The picker's dialog opens a moment after its field's tap: it is waited for.
void clickRangeDay(const QString& text) {
  const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
  if (!day.isValid()) {
    e2e::report("no range day " + text);
    return;
  }
  e2e::whenReady([] { return !topPageWidgets<DateRangePicker>().isEmpty(); },
                 [day, text] {
                   topPageWidgets<DateRangePicker>().first()->clickDay(day);
                   e2e::report("range day " + text);
                 },
                 [text] { e2e::report("no range day " + text); });
}

void reportTiles(const QString&) {
  QStringList tiles;
  for (CustomListTile* tile : topPageWidgets<CustomListTile>()) {
    tiles << tile->titleLabel()->text() + " = " + tile->subtitleLabel()->text();
  }
  e2e::report("listtiles " + tiles.join(" | "));
}

void reportTitle(const QString&) {
  const QList<MyAppBar*> bars = topPageWidgets<MyAppBar>();
  e2e::report(bars.isEmpty() ? QStringLiteral("title none")
                             : "title " + bars.first()->titleLabel()->text());
}

}  // namespace

const e2e::Commands analysisCommands{
    {"lines", &reportLines},      {"charts", &reportCharts},   {"tab", &chooseTab},
    {"rangeday", &clickRangeDay}, {"listtiles", &reportTiles}, {"title", &reportTitle},
    {"chartshow", &showChart},
};
