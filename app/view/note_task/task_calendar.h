#pragma once

#include "widgets/calendar_look.h"
#include "widgets/event_calendar.h"

// The calendar of the task screen: month, week, schedule and timeline-month
// views, the month view first on today with at most four dots a day and
// agenda items 90 high, weekday names "EE", schedule month banners
// "MMMM yyyy" 100 high on peach, week headers 30 high, day headers "EEE",
// and a bold header at the start on black in the dark theme and white in the
// light one. It follows the theme. UI thread only.
EventCalendar* makeTaskCalendar(QWidget* parent);

// The task calendar's look in the theme in effect.
CalendarLook taskCalendarLook();
