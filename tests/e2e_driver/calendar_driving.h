#pragma once

#include <QDate>
#include <QEvent>
#include <QPoint>
#include <QString>

class EventCalendar;
class QWidget;

// What the calendar verbs of several areas share.
namespace e2e {

// The visible calendar named `name` on the top page of its navigator: while
// a tab's page slides in, the page it covers still shows.
EventCalendar* shownCalendar(const QString& name);

// A left-button press or release at `at` in `target`'s own coordinates, on
// its window at that place, as clickAt() does.
void sendLeftMouse(QWidget* target, QEvent::Type type, QPoint at);

// Scrolls the schedule to the first day from `day` on that has entries, from
// its week's header when that stands right above.
void scrollScheduleTo(EventCalendar* calendar, QDate day);

}  // namespace e2e
