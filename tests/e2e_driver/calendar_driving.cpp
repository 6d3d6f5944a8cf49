/*
 * Finds the calendar on show, sends left-button events through its native window rather than
 * straight to the widget, and moves its schedule by row index.
 */
#include "calendar_driving.h"

#include <QCoreApplication>
#include <QTest>
#include <QWindow>

#include "e2e_driver.h"
#include "state/navigator.h"
#include "widgets/calendar_rows.h"
#include "widgets/event_calendar.h"

namespace e2e {

EventCalendar* shownCalendar(const QString& name) {
  QWidget* top = mainWindow();
  for (EventCalendar* calendar :
       top ? top->findChildren<EventCalendar*>(name) : QList<EventCalendar*>{}) {
    if (!calendar->isVisible()) {
      continue;
    }
    for (QWidget* up = calendar->parentWidget(); up; up = up->parentWidget()) {
      if (auto* navigator = qobject_cast<Navigator*>(up)) {
        if (navigator->topPage() && navigator->topPage()->isAncestorOf(calendar)) {
          return calendar;
        }
        // The nearest navigator alone decides: a calendar on a page it has covered is passed over,
        // whatever navigators lie further out.
        break;
      }
    }
  }
  return nullptr;
}

void sendLeftMouse(QWidget* target, QEvent::Type type, QPoint at) {
  QWidget* top = target->window();
  QWindow* window = top->windowHandle();
  // A top-level widget has no QWindow before its native window is created; the event is then
  // dropped silently.
  if (!window) {
    return;
  }
  const QPoint place = target->mapTo(top, at);
  if (type == QEvent::MouseButtonPress) {
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, place);
  } else {
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, place);
  }
}

void scrollScheduleTo(EventCalendar* calendar, QDate day) {
  CalendarRowList* list = calendar->schedule();
  const std::vector<CalendarRow>& rows = list->rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].kind == CalendarRow::Kind::item && rows[i].date >= day) {
      // With rows week, item, item, a match at 1 scrolls to 0, a match at 2 stays at 2. Without a
      // match nothing scrolls.
      const bool header = i > 0 && rows[i - 1].kind == CalendarRow::Kind::week;
      list->scrollToRow(static_cast<int>(header ? i - 1 : i));
      return;
    }
  }
}

}  // namespace e2e
