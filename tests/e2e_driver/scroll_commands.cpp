// The driver's verbs for scroll bars:
//   dragthumb <name> <fraction>  waits until the scrolling area <name> (a card
//                                list, a list view) shows its scroll bar, drags
//                                the bar's thumb with the mouse where it shows
//                                until it shows that part of the range (past
//                                the end for 1) and lets go; once the area has
//                                settled, prints "thumb <name> <value> of
//                                <maximum> rows <first>-<last> of <count>", the
//                                rows that show in the area
#include <QAbstractItemView>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <tuple>

#include "e2e_driver.h"
#include "thumb_drag.h"
#include "widgets/card_list.h"

namespace scroll_verbs {

constexpr int kSettleMs = 200;

// The rows that show in `area`, first and last, and how many it has.
std::tuple<int, int, int> rowsShown(QAbstractScrollArea* area) {
  const QRect view = area->viewport()->rect();
  if (auto* list = qobject_cast<CardList*>(area)) {
    int first = -1;
    int last = -1;
    const auto [from, to] = list->rowsWithCards();
    for (int row = from; row >= 0 && row <= to; ++row) {
      QWidget* card = list->cardForRow(row);
      if (card && card->isVisible() && card->geometry().intersects(view)) {
        first = first < 0 ? row : first;
        last = row;
      }
    }
    return {first, last, list->count()};
  }
  if (auto* items = qobject_cast<QAbstractItemView*>(area)) {
    // The rows under the view's top and bottom edges, looking past the gaps between cards.
    int first = -1;
    int last = -1;
    for (int y = 0; y < view.height() && first < 0; ++y) {
      first = items->indexAt(QPoint(view.width() / 2, y)).row();
    }
    for (int y = view.height() - 1; y >= 0 && last < 0; --y) {
      last = items->indexAt(QPoint(view.width() / 2, y)).row();
    }
    return {first, last, items->model() ? items->model()->rowCount() : 0};
  }
  return {-1, -1, 0};
}

void dragThumb(const QString& rest) {
  const QString name = rest.section(QLatin1Char(' '), 0, 0);
  const double fraction = rest.section(QLatin1Char(' '), 1, 1).toDouble();
  e2e::whenReady(
      [name] {
        auto* area = e2e::findVisible<QAbstractScrollArea>(name);
        return area && area->verticalScrollBar()->isVisible();
      },
      [name, fraction] {
        QPointer<QAbstractScrollArea> area = e2e::findVisible<QAbstractScrollArea>(name);
        thumb_drag::dragThumb(area->verticalScrollBar(), fraction);
        QTimer::singleShot(kSettleMs, qApp, [area, name] {
          if (!area) {
            e2e::report("no thumb " + name);
            return;
          }
          const QScrollBar* bar = area->verticalScrollBar();
          const auto [first, last, count] = rowsShown(area);
          e2e::report(QStringLiteral("thumb %1 %2 of %3 rows %4-%5 of %6")
                          .arg(name)
                          .arg(bar->value())
                          .arg(bar->maximum())
                          .arg(first)
                          .arg(last)
                          .arg(count));
        });
      },
      [name] { e2e::report("no thumb " + name); });
}

}  // namespace scroll_verbs

const e2e::Commands scrollCommands{{"dragthumb", &scroll_verbs::dragThumb}};
