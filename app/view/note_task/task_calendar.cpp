/*
 * Derives the task screen's calendar from the plan calendars: it copies their look and settings
 * and overrides only what differs here, so a change to the plan defaults also reaches each value
 * not set below.
 */
#include "view/note_task/task_calendar.h"

#include "model/theme/apptheme.h"
#include "view/plan/plan_calendar.h"

CalendarLook taskCalendarLook() {
  // The plan calendars' look, with the task screen's header and banners.
  CalendarLook look = planCalendarLook();
  const bool dark = AppTheme::current().dark;
  look.headerFont.setBold(true);
  look.headerBackground = dark ? QColor(Qt::black) : QColor(Qt::white);
  look.headerText = dark ? QColor(Qt::white) : QColor(Qt::black);
  look.bannerBackground = AppColor::peach;
  look.bannerText = Qt::black;
  return look;
}

EventCalendar* makeTaskCalendar(QWidget* parent) {
  EventCalendar::Settings settings = planCalendarSettings();
  settings.views = {EventCalendar::View::month, EventCalendar::View::week,
                    EventCalendar::View::schedule, EventCalendar::View::timelineMonth};
  settings.maxIndicators = 4;
  settings.agendaItemHeight = 90;
  settings.weekHourHeight = 90;
  settings.timelineDayWidth = 170;
  settings.timelineRowHeight = 60;
  // The look is passed as a function, not as a finished value: each call reads the theme anew,
  // while a stored CalendarLook would keep the colours of the moment it was made.
  return makeThemedCalendar(settings, QStringLiteral("taskCalendar"), &taskCalendarLook, parent);
}
