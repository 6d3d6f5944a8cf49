/*
 * Shows appointments as a month grid with an agenda, a running schedule, a week or a month
 * timeline, under a header with arrows and a button per offered view. The pages refer to an
 * appointment by its index in the list held by `shown_`, so a new list goes through
 * `setAppointments`, which refills the agenda and the view in use and leaves the other views
 * marked stale. `setView` switches the page and brings it up to date, while `setDisplayDate` moves
 * the current page and settles `display_`, the first day of a month, which the grid and the title
 * follow.
 */
#include "event_calendar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "calendar_format.h"
#include "calendar_month_grid.h"
#include "calendar_pages.h"
#include "calendar_rows.h"
#include "calendar_timeline_view.h"
#include "calendar_week_view.h"
#include "plain_text.h"
#include "state/off_ui_thread.h"

namespace {

constexpr int kCalendarBarHeight = 50;
// How far from today's month the schedule shows every month.
constexpr int kScheduleWindowMonths = 24;
constexpr int kScheduleDayColumn = 60;

const char* calendarViewName(EventCalendar::View view) {
  switch (view) {
    case EventCalendar::View::month:
      return "Month";
    case EventCalendar::View::schedule:
      return "Schedule";
    case EventCalendar::View::week:
      return "Week";
    case EventCalendar::View::timelineMonth:
      return "Timeline Month";
  }
  return "";
}

// The view's name without blanks, used in object names: "Timeline Month" gives a button called
// calendarViewTimelineMonth.
QString calendarViewKey(EventCalendar::View view) {
  return QLatin1String(calendarViewName(view)).toString().remove(QLatin1Char(' '));
}

QDate calendarMonthOf(QDate date) {
  return QDate(date.year(), date.month(), 1);
}

}  // namespace

EventCalendar::EventCalendar(QWidget* parent) : EventCalendar(Settings(), parent) {}

// Builds the header, then the pages, then the connections, and only then styles and fills them,
// since `restyle` and `setView` use the header, the grid and both lists without checking them.
// With no views listed the calendar offers month alone; a starting view that is not offered gives
// way to the first listed.
EventCalendar::EventCalendar(Settings settings, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)), today_(QDate::currentDate()) {
  setObjectName(QStringLiteral("eventCalendar"));
  if (settings_.views.empty()) {
    settings_.views = {View::month};
  }
  view_ = offers(settings_.view) ? settings_.view : settings_.views.front();
  selected_ = today_;
  display_ = calendarMonthOf(today_);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  header_ = new QWidget(this);
  header_->setObjectName(QStringLiteral("calendarHeader"));
  header_->setFixedHeight(kCalendarBarHeight);
  header_->setAutoFillBackground(true);
  auto* bar = new QHBoxLayout(header_);
  bar->setContentsMargins(14, 4, 10, 4);
  bar->setSpacing(4);
  title_ = new PlainLabel(header_);
  title_->setObjectName(QStringLiteral("calendarTitle"));
  bar->addWidget(title_, 1);
  previous_ = new QToolButton(header_);
  previous_->setObjectName(QStringLiteral("calendarPrevious"));
  previous_->setText(QStringLiteral("\u2039"));
  next_ = new QToolButton(header_);
  next_->setObjectName(QStringLiteral("calendarNext"));
  next_->setText(QStringLiteral("\u203A"));
  for (QToolButton* arrow : {previous_, next_}) {
    arrow->setAutoRaise(true);
    arrow->setCursor(Qt::PointingHandCursor);
    arrow->setFixedSize(34, 34);
    bar->addWidget(arrow);
  }
  connect(previous_, &QToolButton::clicked, this, &EventCalendar::previous);
  connect(next_, &QToolButton::clicked, this, &EventCalendar::next);
  bar->addSpacing(10);
  for (View each : settings_.views) {
    auto* button = new QToolButton(header_);
    button->setObjectName(QStringLiteral("calendarView") + calendarViewKey(each));
    button->setText(QLatin1String(calendarViewName(each)));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(32);
    // The button carries its view as a number, by which `refreshHeader` and `viewButton` find it
    // again.
    button->setProperty("calendarView", static_cast<int>(each));
    connect(button, &QToolButton::clicked, this, [this, each] { setView(each); });
    bar->addWidget(button);
    switcher_ << button;
  }
  column->addWidget(header_);

  pages_ = new CalendarPages(this);
  auto* monthPage = new QWidget(pages_);
  auto* monthColumn = new QVBoxLayout(monthPage);
  monthColumn->setContentsMargins(0, 0, 0, 0);
  monthColumn->setSpacing(0);
  // The pages get the address of `look_`, not a copy, so `setLook` only has to assign it and
  // repaint.
  grid_ = new CalendarMonthGrid(&look_, monthPage);
  grid_->setDayNameFormat(settings_.dayNameFormat);
  grid_->setHoldMs(settings_.longPressMs);
  grid_->setMaxIndicators(settings_.maxIndicators);
  grid_->setMonth(display_);
  grid_->setSelected(selected_);
  grid_->setToday(today_);
  // Reads `shown_` each time it runs, so after a new list the grid needs a repaint but no new
  // function. One colour is given per appointment, in the order of the day's indices, until the
  // limit is reached.
  grid_->setIndicators([this](QDate day) {
    QList<QColor> colors;
    if (const std::vector<int>* found = shown_->on(day)) {
      for (int index : *found) {
        colors << shown_->appointments()[static_cast<std::size_t>(index)].color;
        if (colors.size() >= settings_.maxIndicators) {
          break;
        }
      }
    }
    return colors;
  });
  monthColumn->addWidget(grid_, 3);
  agenda_ = new CalendarRowList(&look_, monthPage);
  agenda_->setObjectName(QStringLiteral("calendarAgenda"));
  agenda_->setHoldMs(settings_.longPressMs);
  agenda_->setEmptyText(QStringLiteral("No events"));
  setListBuild(agenda_);
  agenda_->setVisible(settings_.showAgenda);
  monthColumn->addWidget(agenda_, 2);
  pages_->addPage(monthPage);

  // Made even when the schedule is not offered, as is the month page, so the rest of the class
  // uses `schedule_` and `agenda_` unchecked. `week_` and `timeline_` exist only when their views
  // are offered.
  schedule_ = new CalendarRowList(&look_, pages_);
  schedule_->setObjectName(QStringLiteral("calendarSchedule"));
  schedule_->setHoldMs(settings_.longPressMs);
  schedule_->setLeadWidth(kScheduleDayColumn);
  schedule_->setDayHeaderFormat(settings_.dayHeaderFormat);
  schedule_->setToday(today_);
  setListBuild(schedule_);
  pages_->addPage(schedule_);

  // The pages of views not offered are never made: a calendar of month and
  // schedule opens without building, styling and showing two more.
  if (offers(View::week)) {
    // Takes the address of the shared pointer itself, so the view reaches the new list once
    // `setAppointments` has swapped it; `refresh` is still called to lay it out again.
    week_ = new CalendarWeekView(&look_, &shown_, pages_);
    week_->setHoldMs(settings_.longPressMs);
    week_->setHourHeight(settings_.weekHourHeight);
    week_->setDayHeaderFormat(settings_.dayHeaderFormat);
    week_->setToday(today_);
    week_->setBuild([this](int index) { return buildItem(index); });
    pages_->addPage(week_);
  }
  if (offers(View::timelineMonth)) {
    timeline_ = new CalendarTimelineView(&look_, &shown_, pages_);
    timeline_->setHoldMs(settings_.longPressMs);
    timeline_->setDayWidth(settings_.timelineDayWidth);
    timeline_->setRowHeight(settings_.timelineRowHeight);
    timeline_->setDayHeaderFormat(settings_.dayHeaderFormat);
    timeline_->setToday(today_);
    timeline_->setBuild([this](int index) { return buildItem(index); });
    pages_->addPage(timeline_);
  }
  column->addWidget(pages_, 1);

  connect(grid_, &CalendarMonthGrid::dateTapped, this, &EventCalendar::setSelectedDate);
  connect(grid_, &CalendarMonthGrid::datePressed, this, &EventCalendar::dateLongPressed);
  // A positive direction goes forward, by the same path as the arrows.
  connect(grid_, &CalendarMonthGrid::swiped, this,
          [this](int direction) { direction > 0 ? next() : previous(); });
  for (CalendarRowList* list : {agenda_, schedule_}) {
    connect(list, &CalendarRowList::itemTapped, this, &EventCalendar::appointmentTapped);
    connect(list, &CalendarRowList::datePressed, this, &EventCalendar::dateLongPressed);
  }
  for (CalendarCanvas* canvas : canvases()) {
    connect(canvas, &CalendarCanvas::itemTapped, this, &EventCalendar::appointmentTapped);
    connect(canvas, &CalendarCanvas::datePressed, this, &EventCalendar::dateLongPressed);
  }
  connect(schedule_, &CalendarRowList::scrolled, this, &EventCalendar::scheduleScrolled);

  restyle();
  // The first view is opened through `setView` like a later one, but from month as the view
  // before. Were `view_` already week, `setView` would ask the week page for its current week
  // before one had been set here, instead of choosing the selected day's.
  const View first = view_;
  view_ = View::month;
  pages_->setCurrent(pageOf(view_));
  refreshAgenda();
  refreshHeader();
  setView(first);
}

// The widget to bring to the front for a view. It is null for a week or timeline that was not
// made, so callers check `offers` first, as `setView` does.
QWidget* EventCalendar::pageOf(View view) const {
  switch (view) {
    case View::month:
      return pages_->page(0);
    case View::schedule:
      return schedule_;
    case View::week:
      return week_;
    case View::timelineMonth:
      return timeline_;
  }
  return pages_->page(0);
}

EventCalendar::~EventCalendar() {
  // Thousands of appointments took long to free as their screen went.
  releaseOffUiThread(std::exchange(shown_, std::make_shared<const IndexedAppointments>()));
}

bool EventCalendar::offers(View view) const {
  return std::find(settings_.views.begin(), settings_.views.end(), view) != settings_.views.end();
}

// Both lists are set up anew because whether they get a fill function depends on `filler_`. The
// canvases take a builder only.
void EventCalendar::setItemBuilder(ItemBuilder builder, ItemFiller filler) {
  builder_ = std::move(builder);
  filler_ = std::move(filler);
  setListBuild(agenda_);
  setListBuild(schedule_);
  for (CalendarCanvas* canvas : canvases()) {
    canvas->setBuild([this](int index) { return buildItem(index); });
  }
}

QWidget* EventCalendar::buildItem(int index) const {
  // Without a builder there is no card. The index is checked because a page marked stale can still
  // hold rows of the list before: index 9 means nothing once the new list has four appointments.
  if (!builder_ || index < 0 || index >= static_cast<int>(shown_->appointments().size())) {
    return nullptr;
  }
  return builder_(shown_->appointments()[static_cast<std::size_t>(index)]);
}

// Gives the list a way to build a card and, when there is a filler, one to refill an existing card
// with another appointment. Without a filler `fill` is passed on empty.
void EventCalendar::setListBuild(CalendarRowList* list) {
  CalendarRowList::Fill fill;
  if (filler_) {
    fill = [this](QWidget* card, int index) {
      if (index >= 0 && index < static_cast<int>(shown_->appointments().size())) {
        filler_(card, shown_->appointments()[static_cast<std::size_t>(index)]);
      }
    };
  }
  list->setBuild([this](int index) { return buildItem(index); }, std::move(fill));
}

void EventCalendar::setAppointments(std::vector<CalendarAppointment> appointments) {
  setAppointments(IndexedAppointments(std::move(appointments)));
}

void EventCalendar::setAppointments(IndexedAppointments appointments) {
  // The list shown before is let go off the UI thread: thousands took long to free.
  setAppointments(std::make_shared<const IndexedAppointments>(std::move(appointments)));
}

// The overloads above end here. The new list is in place before anything is refreshed, since the
// refreshed rows take their indices from it.
void EventCalendar::setAppointments(std::shared_ptr<const IndexedAppointments> appointments) {
  // A null list becomes an empty one: the code here uses `shown_` without a null check.
  if (!appointments) {
    appointments = std::make_shared<const IndexedAppointments>();
  }
  releaseOffUiThread(std::exchange(shown_, std::move(appointments)));
  // Each view has its own flag, cleared when that view is next brought up to date, so a list set
  // while the month is shown does not lay out the other three.
  scheduleStale_ = true;
  weekStale_ = true;
  timelineStale_ = true;
  refreshAgenda();
  if (view_ == View::schedule) {
    buildSchedule();
  }
  refreshCanvases();
  grid_->update();
}

// Lays out only the canvas in view. The other keeps its flag until `setView` opens it.
void EventCalendar::refreshCanvases() {
  if (view_ == View::week && weekStale_) {
    weekStale_ = false;
    week_->refresh();
  } else if (view_ == View::timelineMonth && timelineStale_) {
    timelineStale_ = false;
    timeline_->refresh();
  }
}

std::vector<int> EventCalendar::appointmentsOn(QDate date) const {
  const std::vector<int>* found = shown_->on(date);
  return found ? *found : std::vector<int>();
}

void EventCalendar::setLook(const CalendarLook& look) {
  look_ = look;
  restyle();
}

void EventCalendar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) {
    restyle();
  }
}

// Works out the colours afresh from the look and the current palette, so it runs again when either
// changes. The palettes are set on the header and the title, not on the calendar itself, which
// would bring another palette change back here.
void EventCalendar::restyle() {
  const QPalette& colors = palette();
  QPalette bar = header_->palette();
  bar.setColor(QPalette::Window, look_.resolvedHeaderBackground(colors));
  header_->setPalette(bar);
  const QColor text = look_.resolvedHeaderText(colors);
  title_->setFont(look_.headerFont);
  QPalette titleColors = title_->palette();
  titleColors.setColor(QPalette::WindowText, text);
  title_->setPalette(titleColors);
  const QColor accent = look_.resolvedAccent(colors);
  for (QToolButton* arrow : {previous_, next_}) {
    // A radius of 17 is half the button's 34 pixels, which makes the hover ground a circle.
    arrow->setStyleSheet(
        QStringLiteral(
            "QToolButton { border: none; border-radius: 17px; color: %1; font-size: 24px; }"
            "QToolButton:hover { background: rgba(128,128,128,0.18); }")
            .arg(text.name()));
  }
  for (QToolButton* button : switcher_) {
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid %2; border-radius: 8px; color: %1;"
                       " padding: 0 12px; font-size: 13px; }"
                       "QToolButton:checked { background: %2; color: %3; }"
                       "QToolButton:hover:!checked { background: rgba(128,128,128,0.18); }")
            .arg(text.name(), accent.name(), look_.resolvedAccentText(colors).name()));
  }
  grid_->update();
  for (QAbstractScrollArea* page :
       std::initializer_list<QAbstractScrollArea*>{agenda_, schedule_}) {
    page->viewport()->update();
  }
  for (CalendarCanvas* canvas : canvases()) {
    canvas->viewport()->update();
    canvas->update();
  }
}

// A view that is not offered is ignored. `view_` is set before anything else is called because
// `setDisplayDate` chooses by it which page to move, and `viewChanged` goes out last, once the
// page, the month and the title agree.
void EventCalendar::setView(View view) {
  if (!offers(view)) {
    return;
  }
  const bool changed = view != view_;
  const View before = view_;
  view_ = view;
  pages_->setCurrent(pageOf(view));
  switch (view) {
    case View::schedule:
      // The rows must be there before `setDisplayDate` runs, as it looks for the month among their
      // banners and may settle on another month than the one asked for.
      buildSchedule();
      setDisplayDate(display_);
      break;
    case View::week: {
      // The selected day's week when it is in the month shown, else today's,
      // else the month's first.
      QDate day = display_;
      // Choosing week while it is already shown keeps the week on screen rather than jumping back
      // to the selected day.
      if (before == View::week) {
        day = week_->week();
      } else if (calendarMonthOf(selected_) == display_) {
        day = selected_;
      } else if (calendarMonthOf(today_) == display_) {
        day = today_;
      }
      setDisplayDate(day);
      // `setDisplayDate` clears the timeline's flag but not the week's, so a list that arrived
      // while another view was open is laid out here.
      if (weekStale_) {
        weekStale_ = false;
        week_->refresh();
      }
      week_->revealDay(day);
      break;
    }
    case View::timelineMonth:
      // Coming back to the same month with the same appointments leaves the timeline as it was.
      if (timelineStale_ || timeline_->month() != display_) {
        timelineStale_ = false;
        timeline_->setMonth(display_);
      }
      break;
    case View::month:
      grid_->setMonth(display_);
      break;
  }
  refreshHeader();
  if (changed) {
    emit viewChanged(view);
  }
}

// Moves the current page to `date` and takes over the month that page really shows, which can
// differ from the date's own. An invalid date changes nothing; `previous` relies on that.
void EventCalendar::setDisplayDate(QDate date) {
  if (!date.isValid()) {
    return;
  }
  QDate month = calendarMonthOf(date);
  if (view_ == View::week) {
    week_->setWeek(date);
    // The week counts towards the month of its fourth day, which is the month holding most of its
    // days: one from 29 June to 5 July has 2 July in the middle and shows as July.
    month = calendarMonthOf(week_->week().addDays(3));
  } else if (view_ == View::timelineMonth) {
    timelineStale_ = false;
    timeline_->setMonth(month);
  } else if (view_ == View::schedule) {
    // The schedule shows the first month from there on, else its last one.
    const std::vector<CalendarRow>& rows = schedule_->rows();
    // Banners stand in date order. With banners for January, March and June, asking for April
    // stops at June, and asking for September runs through and keeps June, the last one seen.
    // Without rows the month stays as it is.
    int target = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].kind == CalendarRow::Kind::banner) {
        target = static_cast<int>(i);
        if (rows[i].date >= month) {
          break;
        }
      }
    }
    if (target < 0) {
      return;
    }
    month = rows[static_cast<std::size_t>(target)].date;
    schedule_->scrollToRow(target);
  }
  // Set after the scrolling, so the month aimed at prevails over one that `scheduleScrolled` may
  // have read from the top row meanwhile, as when the list ends too soon to bring the banner to
  // the top.
  display_ = month;
  grid_->setMonth(display_);
  refreshHeader();
}

QDate EventCalendar::weekShown() const {
  return week_ ? week_->week() : QDate();
}

// Fills the agenda for the new day but leaves the month shown alone, even when the day lies in
// another one.
void EventCalendar::setSelectedDate(QDate date) {
  if (!date.isValid()) {
    return;
  }
  selected_ = date;
  grid_->setSelected(date);
  refreshAgenda();
}

void EventCalendar::setToday(QDate today) {
  today_ = today;
  grid_->setToday(today);
  schedule_->setToday(today);
  for (CalendarCanvas* canvas : canvases()) {
    canvas->setToday(today);
  }
  // The months listed are chosen around today, so a new day can add or drop banners even with the
  // same appointments.
  scheduleStale_ = true;
  if (view_ == View::schedule) {
    buildSchedule();
  }
}

// Adding a month to `display_` cannot be cut short by a shorter month, as it is the first of one.
// In the schedule the step lands on the next month that has a banner, or stays on the last.
void EventCalendar::next() {
  setDisplayDate(view_ == View::week ? week_->week().addDays(7) : display_.addMonths(1));
}

void EventCalendar::previous() {
  if (view_ == View::schedule) {
    // The schedule's months may lie far apart: the one before the month shown.
    QDate before;
    // The rows run in date order, so the last match is the nearest: with banners for January,
    // March and June and June shown, it is March. On the first banner `before` stays invalid and
    // nothing moves.
    for (const CalendarRow& row : schedule_->rows()) {
      if (row.kind == CalendarRow::Kind::banner && row.date < display_) {
        before = row.date;
      }
    }
    setDisplayDate(before);
    return;
  }
  setDisplayDate(view_ == View::week ? week_->week().addDays(-7) : display_.addMonths(-1));
}

QString EventCalendar::headerText() const {
  return formatCalendarDate(display_, settings_.headerDateFormat);
}

void EventCalendar::refreshHeader() {
  title_->setText(headerText());
  // A click toggles a checkable button by itself, so clicking the current view's button unchecks
  // it; setting every button from `view_` puts that right.
  for (QToolButton* button : switcher_) {
    button->setChecked(button->property("calendarView").toInt() == static_cast<int>(view_));
  }
}

// One row per appointment of the selected day. A day without any gives an empty list, for which
// the agenda has its own text.
void EventCalendar::refreshAgenda() {
  std::vector<CalendarRow> rows;
  if (const std::vector<int>* found = shown_->on(selected_)) {
    rows.reserve(found->size());
    for (int index : *found) {
      rows.push_back(
          {CalendarRow::Kind::item, settings_.agendaItemHeight, selected_, {}, index, false});
    }
  }
  agenda_->setRows(std::move(rows));
}

std::vector<QDate> EventCalendar::scheduleMonths() const {
  // Every month from the first appointment's to the last's, today's included,
  // but only within two years either side of today; beyond that only the
  // months that hold appointments, so that dates centuries apart give a few
  // banners, not a hundred thousand.
  const QDate thisMonth = calendarMonthOf(today_);
  const QDate windowFirst = thisMonth.addMonths(-kScheduleWindowMonths);
  const QDate windowLast = thisMonth.addMonths(kScheduleWindowMonths);
  // Taking in this month on both sides keeps `first` at or before `last`. With today in June 2024
  // the window runs from June 2022 to June 2026; an earliest appointment in March 2020 puts
  // `first` at June 2022, and March 2020 itself is added by the loop over the days.
  const QDate first =
      shown_->earliest().isValid()
          ? std::max(std::min(calendarMonthOf(shown_->earliest()), thisMonth), windowFirst)
          : thisMonth;
  const QDate last =
      shown_->latest().isValid()
          ? std::min(std::max(calendarMonthOf(shown_->latest()), thisMonth), windowLast)
          : thisMonth;
  std::vector<QDate> months;
  for (auto it = shown_->byDay().constBegin(); it != shown_->byDay().constEnd(); ++it) {
    const QDate month = calendarMonthOf(it.key());
    if (month < first || month > last) {
      months.push_back(month);
    }
  }
  for (QDate month = first; month <= last; month = month.addMonths(1)) {
    months.push_back(month);
  }
  // Months outside the window come in once per day that has appointments, and `unique` drops only
  // equal neighbours, so the sorting has to come first. The banners' date order also rests on it.
  std::sort(months.begin(), months.end());
  months.erase(std::unique(months.begin(), months.end()), months.end());
  return months;
}

// Writes the schedule as one flat list: a banner per month, under it a header per week, under that
// the week's items day by day. It does nothing while the rows are current, so callers need not
// check.
void EventCalendar::buildSchedule() {
  if (!scheduleStale_) {
    return;
  }
  scheduleStale_ = false;
  std::vector<CalendarRow> rows;
  // The extra 200 leaves room for banners and week headers; it is a reserve, not a limit.
  rows.reserve(shown_->appointments().size() + 200);
  for (const QDate month : scheduleMonths()) {
    // The banner goes in before any week is looked at, so a month whose weeks are all left out
    // still has one for `setDisplayDate` and `previous` to find.
    rows.push_back({CalendarRow::Kind::banner, settings_.monthHeaderHeight, month,
                    formatCalendarDate(month, settings_.monthHeaderFormat), -1, false});
    const QDate end = month.addMonths(1);
    for (QDate week = weekStartOf(month); week < end; week = week.addDays(7)) {
      // A week that spans two months shows in each with its days of that month.
      const QDate from = std::max(week, month);
      const QDate to = std::min(week.addDays(6), end.addDays(-1));
      // Counted ahead of the rows because the header stands above its items and must not be
      // written for a week that is skipped.
      std::size_t items = 0;
      for (QDate day = from; day <= to; day = day.addDays(1)) {
        const std::vector<int>* found = shown_->on(day);
        items += found ? found->size() : 0;
      }
      if (items == 0 && settings_.hideEmptyScheduleWeeks) {
        continue;
      }
      rows.push_back({CalendarRow::Kind::week, settings_.weekHeaderHeight, from,
                      formatCalendarDate(from, QStringLiteral("MMM d")) + QStringLiteral(" - ") +
                          formatCalendarDate(to, QStringLiteral("d")),
                      -1, false});
      for (QDate day = from; day <= to; day = day.addDays(1)) {
        const std::vector<int>* found = shown_->on(day);
        if (!found) {
          continue;
        }
        // Marks only the first item of each day, so the rows of one day can be told from the start
        // of the next.
        bool firstOfDay = true;
        for (int index : *found) {
          rows.push_back(
              {CalendarRow::Kind::item, settings_.scheduleItemHeight, day, {}, index, firstOfDay});
          firstOfDay = false;
        }
      }
    }
  }
  schedule_->setRows(std::move(rows));
}

// Lets the month and title follow the list as it scrolls. It sets `display_` directly, since
// `setDisplayDate` would scroll the list to the banner and pull it from under the user. Scrolling
// in a list that is not the current view is ignored, or it would change the month of another view.
void EventCalendar::scheduleScrolled() {
  if (view_ != View::schedule) {
    return;
  }
  const int row = schedule_->firstVisibleRow();
  if (row < 0) {
    return;
  }
  // Any kind of row will do: a week's header carries its first day within the month, not the start
  // of the whole week, so it names the month it stands under.
  display_ = calendarMonthOf(schedule_->rows()[static_cast<std::size_t>(row)].date);
  grid_->setMonth(display_);
  refreshHeader();
}

QList<QWidget*> EventCalendar::itemWidgets() const {
  switch (view_) {
    case View::month:
      return agenda_->itemWidgets();
    case View::schedule:
      return schedule_->itemWidgets();
    case View::week:
      return week_->itemWidgets();
    case View::timelineMonth:
      return timeline_->itemWidgets();
  }
  return {};
}

// Finds the card in either list or on a canvas and returns its appointment's index in the current
// list, or -1 when no page knows the card. The pages not in view are searched too.
int EventCalendar::appointmentOf(const QWidget* card) const {
  for (const CalendarRowList* list : {agenda_, schedule_}) {
    const int row = list->rowOfItem(card);
    if (row >= 0) {
      return list->rows()[static_cast<std::size_t>(row)].appointment;
    }
  }
  for (const CalendarCanvas* canvas : canvases()) {
    if (const CalendarCanvas::Placed* placed = canvas->placedAt(canvas->placedOfItem(card))) {
      return placed->appointment;
    }
  }
  return -1;
}

// The canvases that were made, so callers can loop over them without testing for views that are
// not offered.
std::vector<CalendarCanvas*> EventCalendar::canvases() const {
  std::vector<CalendarCanvas*> made;
  if (week_) {
    made.push_back(week_);
  }
  if (timeline_) {
    made.push_back(timeline_);
  }
  return made;
}

QToolButton* EventCalendar::viewButton(View view) const {
  for (QToolButton* button : switcher_) {
    if (button->property("calendarView").toInt() == static_cast<int>(view)) {
      return button;
    }
  }
  return nullptr;
}
