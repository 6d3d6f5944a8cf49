// The driver's verbs for the plan calendars:
//   planview month|schedule   chooses that view of the visible calendar
//   planpress <yyyy-MM-dd>    holds a press on that day for longer than a long
//                             press (the month's cell, or the day's header in
//                             the schedule), then releases it ("planpressed ...")
//   planday <yyyy-MM-dd>      taps that day of the month (selecting it), or scrolls
//                             the schedule to the day ("planday ...")
//   plantap <text>            taps the card in view that shows <text>
//   planedit <text>           clicks the edit button of the card that shows <text>
//   planitems                 reports the cards in view, top first, each as its
//                             texts joined by " / " ("planitems a / b | c / d")
#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "calendar_driving.h"
#include "e2e_driver.h"
#include "state/navigator.h"
#include "widgets/calendar_month_grid.h"
#include "widgets/calendar_rows.h"
#include "widgets/elided_label.h"
#include "widgets/event_calendar.h"

namespace plan_verbs {
namespace {

EventCalendar* shownCalendar() {
  return e2e::shownCalendar(QStringLiteral("planCalendar"));
}

QStringList cardTexts(const QWidget* card) {
  QStringList texts;
  for (const ElidedLabel* label : card->findChildren<ElidedLabel*>()) {
    texts << label->fullText();
  }
  return texts;
}

QWidget* cardShowing(EventCalendar* calendar, const QString& text) {
  for (QWidget* card : calendar->itemWidgets()) {
    if (cardTexts(card).contains(text)) {
      return card;
    }
  }
  return nullptr;
}

void chooseView(const QString& name) {
  EventCalendar* calendar = shownCalendar();
  const EventCalendar::View view = name == QLatin1String("schedule") ? EventCalendar::View::schedule
                                                                     : EventCalendar::View::month;
  QToolButton* button = calendar ? calendar->viewButton(view) : nullptr;
  if (!button) {
    e2e::report("no plan view " + name);
    return;
  }
  e2e::press(button, "planview " + name);
}

void holdDay(const QString& text) {
  const QDate day = QDate::fromString(text, Qt::ISODate);
  EventCalendar* calendar = shownCalendar();
  if (!calendar || !day.isValid()) {
    e2e::report("no plan day " + text);
    return;
  }
  QWidget* target = nullptr;
  QPoint at;
  if (calendar->view() == EventCalendar::View::month) {
    calendar->setDisplayDate(day);
    target = calendar->monthGrid();
    at = calendar->monthGrid()->cellRect(day).center().toPoint();
  } else {
    CalendarRowList* list = calendar->schedule();
    const std::vector<CalendarRow>& rows = list->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].kind == CalendarRow::Kind::item && rows[i].date == day) {
        list->scrollToRow(static_cast<int>(i));
        target = list->viewport();
        at =
            QPoint(20, list->rowTop(static_cast<int>(i)) - list->verticalScrollBar()->value() + 20);
        break;
      }
    }
  }
  if (!target) {
    e2e::report("no plan day " + text);
    return;
  }
  e2e::sendLeftMouse(target, QEvent::MouseButtonPress, at);
  QPointer<QWidget> held(target);
  QTimer::singleShot(calendar->settings().longPressMs + 200, held, [held, at, text] {
    e2e::sendLeftMouse(held, QEvent::MouseButtonRelease, at);
    e2e::report("planpressed " + text);
  });
}

void showDay(const QString& text) {
  const QDate day = QDate::fromString(text, Qt::ISODate);
  EventCalendar* calendar = shownCalendar();
  if (!calendar || !day.isValid()) {
    e2e::report("no plan day " + text);
    return;
  }
  if (calendar->view() == EventCalendar::View::month) {
    calendar->setDisplayDate(day);
    CalendarMonthGrid* grid = calendar->monthGrid();
    e2e::press(grid, "planday " + text, grid->cellRect(day).center().toPoint());
  } else {
    e2e::scrollScheduleTo(calendar, day);
    e2e::report("planday " + text);
  }
}

void tapCard(const QString& text) {
  EventCalendar* calendar = shownCalendar();
  QWidget* card = calendar ? cardShowing(calendar, text) : nullptr;
  const QList<ElidedLabel*> labels =
      card ? card->findChildren<ElidedLabel*>() : QList<ElidedLabel*>{};
  if (labels.isEmpty()) {
    e2e::report("no plan " + text);
    return;
  }
  // On a text, which takes no click: the card's frame gets it.
  e2e::press(labels.last(), "plantapped " + text);
}

void editCard(const QString& text) {
  EventCalendar* calendar = shownCalendar();
  QWidget* card = calendar ? cardShowing(calendar, text) : nullptr;
  auto* edit = card ? card->findChild<QToolButton*>(QStringLiteral("planEdit")) : nullptr;
  if (!edit) {
    e2e::report("no plan " + text);
    return;
  }
  e2e::press(edit, "planedited " + text);
}

void reportCards(const QString&) {
  EventCalendar* calendar = shownCalendar();
  QStringList cards;
  for (QWidget* card : calendar ? calendar->itemWidgets() : QList<QWidget*>{}) {
    cards << cardTexts(card).join(" / ");
  }
  e2e::report(calendar ? "planitems " + cards.join(" | ") : QStringLiteral("planitems none"));
}

}  // namespace
}  // namespace plan_verbs

const e2e::Commands planCommands{
    {"planview", &plan_verbs::chooseView},   {"planpress", &plan_verbs::holdDay},
    {"plantap", &plan_verbs::tapCard},       {"planedit", &plan_verbs::editCard},
    {"planitems", &plan_verbs::reportCards}, {"planday", &plan_verbs::showDay},
};
