// The driver's verbs for the doctor directory:
//   regiontiles             reports the region tiles on show ("tiles a | b")
//   regiontap <title>       taps the region tile with that title
//   scrollright             scrolls the visible grid to its right end, then reports the
//                           frozen columns on show ("scrolled frozen Dr Name")
//   quicksearch <text>      opens the quick search results for <text>, as the home tab's
//                           quick search field does
//   setpref <key> [<text>]  sets that preference of the signed-in user to <text> ("" when none)
//   waiting                 reports whether a waiting indicator was shown since the last
//                           "waiting" ("waiting seen" or "waiting unseen")
//   regions                 reports the region suggestions on show under the region field
//                           of a doctor form ("regions a | b", "regions none" when hidden)
//   regionpick <name>       chooses that suggestion as a click in the list does
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include "control/my_service.h"
#include "e2e_driver.h"
#include "model/design/waiting_indicator.h"
#include "state/async.h"
#include "state/navigator.h"
#include "view/survey/region_suggestions.h"
#include "view/survey/surveyregionadmin.h"
#include "widgets/card_list.h"
#include "widgets/data_grid.h"

namespace {

SurveyRegionAdminView* shownRegionTiles() {
  Navigator* navigator = Navigator::root();
  return navigator ? qobject_cast<SurveyRegionAdminView*>(navigator->topPage()) : nullptr;
}

void reportRegionTiles(const QString&) {
  SurveyRegionAdminView* view = shownRegionTiles();
  e2e::report("tiles " + (view ? view->tileTitles() : QStringList()).join(" | "));
}

void tapRegionTile(const QString& title) {
  SurveyRegionAdminView* view = shownRegionTiles();
  const int row = view ? static_cast<int>(view->tileTitles().indexOf(title)) : -1;
  if (row < 0) {
    e2e::report("no tile " + title);
    return;
  }
  // Only the tiles in and around the view exist: the one asked for is brought in first.
  view->tiles()->scrollToRow(row);
  QWidget* tile = view->tiles()->cardForRow(row);
  e2e::press(tile, "tapped tile " + title);
}

DataGrid* shownGrid() {
  Navigator* navigator = Navigator::root();
  QWidget* page = navigator ? navigator->topPage() : nullptr;
  for (DataGrid* grid : page ? page->findChildren<DataGrid*>() : QList<DataGrid*>{}) {
    if (grid->isVisible()) {
      return grid;
    }
  }
  return nullptr;
}

void scrollRight(const QString&) {
  DataGrid* grid = shownGrid();
  if (!grid) {
    e2e::report("scrolled none");
    return;
  }
  QScrollBar* sideways = grid->tableView()->horizontalScrollBar();
  sideways->setValue(sideways->maximum());
  QTableView* frozen = grid->frozenView();
  QStringList shown;
  if (frozen->isVisible()) {
    const QAbstractItemModel* model = frozen->model();
    for (int column = 0; column < model->columnCount(); ++column) {
      if (!frozen->isColumnHidden(column) && frozen->columnViewportPosition(column) >= 0 &&
          frozen->columnViewportPosition(column) < frozen->viewport()->width()) {
        shown << model->headerData(column, Qt::Horizontal).toString();
      }
    }
  }
  e2e::report(
      QStringLiteral("scrolled %1 of %2 frozen ").arg(sideways->value()).arg(sideways->maximum()) +
      shown.join(" | "));
}

void quickSearch(const QString& text) {
  if (Navigator* navigator = Navigator::root()) {
    detach(navigator->open(QStringLiteral("/QuickSearchResponseView"),
                           QVariantMap{{QStringLiteral("Quickname"), text},
                                       {QStringLiteral("type"), QStringLiteral("quick")}}));
  }
  e2e::report("searching " + text);
}

void setPreference(const QString& rest) {
  const QString key = rest.section(QLatin1Char(' '), 0, 0);
  myService().prefs().setString(key, rest.section(QLatin1Char(' '), 1));
  e2e::report("set " + key);
}

// Notes every waiting indicator that is shown, wherever it is.
class WaitingWatch : public QObject {
 public:
  bool seen = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<WaitingIndicator*>(watched)) {
      seen = true;
    }
    return false;
  }
};

WaitingWatch& waitingWatch() {
  static WaitingWatch* watch = [] {
    auto* made = new WaitingWatch;
    made->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(made);
    return made;
  }();
  return *watch;
}

void reportWaiting(const QString&) {
  WaitingWatch& watch = waitingWatch();
  e2e::report(watch.seen ? QStringLiteral("waiting seen") : QStringLiteral("waiting unseen"));
  watch.seen = false;
}

QCompleter* shownRegionSuggestions() {
  Navigator* navigator = Navigator::root();
  QWidget* page = navigator ? navigator->topPage() : nullptr;
  auto* field = page ? page->findChild<RegionSuggestField*>() : nullptr;
  return field && field->completer()->popup()->isVisible() ? field->completer() : nullptr;
}

void reportRegions(const QString&) {
  QCompleter* completer = shownRegionSuggestions();
  if (!completer) {
    e2e::report("regions none");
    return;
  }
  QStringList names;
  const QAbstractItemModel* model = completer->completionModel();
  for (int row = 0; row < model->rowCount(); ++row) {
    names << model->index(row, 0).data().toString();
  }
  e2e::report("regions " + names.join(" | "));
}

// The row of the shown suggestion `name`, or -1.
int suggestedRow(const QString& name) {
  QCompleter* completer = shownRegionSuggestions();
  const QAbstractItemModel* model = completer ? completer->completionModel() : nullptr;
  for (int row = 0; model && row < model->rowCount(); ++row) {
    if (model->index(row, 0).data().toString() == name) {
      return row;
    }
  }
  return -1;
}

// The suggestions come a moment after the typing: the one named is waited for.
void pickRegion(const QString& name) {
  e2e::whenReady(
      [name] { return suggestedRow(name) >= 0; },
      [name] {
        QCompleter* completer = shownRegionSuggestions();
        QAbstractItemView* list = completer->popup();
        const QRect place =
            list->visualRect(completer->completionModel()->index(suggestedRow(name), 0));
        e2e::clickAt(list->viewport(), place.center());
        e2e::report("regionpicked " + name);
      },
      [name] { e2e::report("no region " + name); });
}

}  // namespace

const e2e::Commands surveyCommands{
    {"regiontiles", &reportRegionTiles}, {"regiontap", &tapRegionTile},
    {"scrollright", &scrollRight},       {"quicksearch", &quickSearch},
    {"setpref", &setPreference},         {"waiting", &reportWaiting},
    {"regions", &reportRegions},         {"regionpick", &pickRegion},
};
