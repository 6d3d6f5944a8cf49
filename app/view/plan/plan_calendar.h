#pragma once

#include "widgets/calendar_look.h"
#include "widgets/event_calendar.h"

// The calendar of both plan screens: month and schedule views, the month view
// first with today selected, items 80 high, schedule weeks without plans left
// out, month banners "MMMM yyyy" 100 high, week headers 30 high, day headers
// "EEE", weekday names "EE" and the header date "MMM, yyyy". It follows the
// theme. UI thread only.
EventCalendar* makePlanCalendar(QWidget* parent);

// The plan calendar's look in the theme in effect.
CalendarLook planCalendarLook();
// The plan calendar's settings.
EventCalendar::Settings planCalendarSettings();

// A calendar of `settings` named `name` in the look that `look` gives for the
// theme in effect, again at every change of theme.
EventCalendar* makeThemedCalendar(const EventCalendar::Settings& settings,
                                  const QString& name,
                                  CalendarLook (*look)(),
                                  QWidget* parent);
