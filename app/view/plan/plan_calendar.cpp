/*
 * Puts the plan calendar together from a look, which depends on the theme, and settings, which do
 * not. makeThemedCalendar() joins the two and sets a new look at each change of theme. It takes
 * the look as a function instead of a finished value, so it can ask for it again and also serve
 * calendars with other colours.
 */
#include "view/plan/plan_calendar.h"

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"

// The result is a snapshot of the theme at the time of the call and does not follow later changes;
// whoever keeps it has to call again, as makeThemedCalendar() does.
CalendarLook planCalendarLook() {
  const AppTheme& theme = AppTheme::current();
  CalendarLook look;
  const TextStyle header = fontStyle18bold();
  look.headerFont = header.font;
  look.headerText = header.color;
  look.headerBackground = theme.scaffoldBackground;
  const TextStyle day = fontStyle15();
  look.dayFont = day.font;
  // Changes only the size, and only in the look's own copy of the font; the rest stays as the text
  // style has it.
  look.dayFont.setPixelSize(14);
  look.text = theme.dark ? QColor(Qt::white) : QColor(Qt::black);
  look.mutedText = AppColor::grey;
  look.background = theme.scaffoldBackground;
  look.lines = theme.dark ? QColor(0x42, 0x42, 0x42) : QColor(0xE6, 0xE6, 0xE6);
  look.accent = AppColor::peach;
  look.accentText = Qt::black;
  look.indicator = theme.dark ? AppColor::peach : QColor(0xE0, 0x7A, 0x3F);
  look.bannerFont = fontStyle20w500().font;
  // The banner turns its colours round with the theme: black on peach in the light one, peach on
  // the dark canvas in the dark one.
  look.bannerBackground = theme.dark ? AppColor::darkCanvas : AppColor::peach;
  look.bannerText = theme.dark ? AppColor::peach : QColor(Qt::black);
  look.weekFont = fontStyle15Grey().font;
  look.weekFont.setPixelSize(13);
  look.weekText = AppColor::grey;
  return look;
}

// Reads nothing from the theme, so the settings are given once at construction and are not renewed
// when the theme changes.
EventCalendar::Settings planCalendarSettings() {
  EventCalendar::Settings settings;
  settings.views = {EventCalendar::View::month, EventCalendar::View::schedule};
  settings.view = EventCalendar::View::month;
  settings.headerDateFormat = QStringLiteral("MMM, yyyy");
  settings.dayNameFormat = QStringLiteral("EE");
  settings.agendaItemHeight = 80;
  settings.scheduleItemHeight = 80;
  settings.monthHeaderHeight = 100;
  settings.monthHeaderFormat = QStringLiteral("MMMM yyyy");
  settings.weekHeaderHeight = 30;
  settings.dayHeaderFormat = QStringLiteral("EEE");
  settings.hideEmptyScheduleWeeks = true;
  return settings;
}

// look is a plain function pointer, so a function or a lambda without captures fits, but a lambda
// with captures does not. It must not be null, as it is called at once.
EventCalendar* makeThemedCalendar(const EventCalendar::Settings& settings,
                                  const QString& name,
                                  CalendarLook (*look)(),
                                  QWidget* parent) {
  auto* calendar = new EventCalendar(settings, parent);
  calendar->setObjectName(name);
  calendar->setLook(look());
  // The calendar is also the connection's context object, so Qt drops the connection when the
  // calendar is destroyed and the lambda never runs with a dangling pointer.
  QObject::connect(&Appearance::instance(), &Appearance::themeChanged, calendar,
                   [calendar, look] { calendar->setLook(look()); });
  return calendar;
}

EventCalendar* makePlanCalendar(QWidget* parent) {
  return makeThemedCalendar(planCalendarSettings(), QStringLiteral("planCalendar"),
                            &planCalendarLook, parent);
}
