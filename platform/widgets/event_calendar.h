#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "calendar_appointment.h"
#include "calendar_index.h"
#include "calendar_look.h"

class CalendarCanvas;
class CalendarMonthGrid;
class CalendarRowList;
class CalendarTimelineView;
class CalendarWeekView;
class QLabel;
class CalendarPages;
class QToolButton;

// A calendar over a list of appointments, in the views it is given:
// - month: six weeks from a Sunday with indicator dots in the day cells and,
//   below, the agenda of the selected day (today when the calendar opens);
//   the months before and after are reached by the header's arrows and by a
//   horizontal wheel turn or drag;
// - schedule: from the month of the earliest appointment to that of the
//   latest (today's month always included) as far as two years either side
//   of today, and beyond them only the months that hold appointments; each
//   month under its banner, each week under its header (weeks without
//   appointments left out), each day's appointments beside the day's header;
//   the header's arrows go to the month before or after among those shown;
// - week: seven day columns from a Sunday beside a 24-hour ruler, each entry
//   a block from its start to its end, overlapping entries side by side;
// - timeline month: the month's days as columns along a horizontal scroll,
//   each entry a bar across its days, overlapping bars stacked in rows.
// An entry whose end is not after its start lasts 30 minutes.
// The header shows the date shown and the view switcher. Dates are written in
// US English whatever the locale; weeks start on Sunday.
//
// The cards of the appointments are built by the caller's item builder (they
// may hold buttons); only the rows and blocks in view have cards. With the
// caller's item filler the agenda and the schedule refill the cards of rows
// leaving the view for those coming into it. A tap on a card gives
// its appointment; a press held on a day or an appointment (or a right-click)
// gives that date (on the week and timeline pages also a press held on an
// empty hour or day); a press that carries no date (a banner, a week header,
// an empty agenda) gives nothing. The header's arrows turn the month, in the
// week view the week. Owns its children through Qt parenting; UI
// thread only.
class EventCalendar : public QWidget {
  Q_OBJECT

 public:
  enum class View { month, schedule, week, timelineMonth };

  struct Settings {
    std::vector<View> views{View::month, View::schedule};  // the switcher's choices
    View view = View::month;                               // the first view
    QString headerDateFormat = QStringLiteral("MMM, yyyy");
    int longPressMs = 500;
    // Month view.
    QString dayNameFormat = QStringLiteral("EE");
    bool showAgenda = true;
    int agendaItemHeight = 80;
    int maxIndicators = 3;  // a day cell's dots
    // Schedule view.
    int scheduleItemHeight = 80;
    int monthHeaderHeight = 100;
    QString monthHeaderFormat = QStringLiteral("MMMM yyyy");
    int weekHeaderHeight = 30;
    QString dayHeaderFormat = QStringLiteral("EEE");
    bool hideEmptyScheduleWeeks = true;
    // Week view.
    int weekHourHeight = 60;
    // Timeline-month view.
    int timelineDayWidth = 160;
    int timelineRowHeight = 64;
  };

  // Builds the card of an appointment; the calendar parents it.
  using ItemBuilder = std::function<QWidget*(const CalendarAppointment& appointment)>;
  // Makes a card of the item builder show another appointment.
  using ItemFiller = std::function<void(QWidget* card, const CalendarAppointment& appointment)>;

  explicit EventCalendar(QWidget* parent = nullptr);
  explicit EventCalendar(Settings settings, QWidget* parent = nullptr);
  ~EventCalendar() override;

  void setItemBuilder(ItemBuilder builder, ItemFiller filler = {});
  // Replaces the appointments; the view, the month shown and the selection stay.
  void setAppointments(std::vector<CalendarAppointment> appointments);
  // The same with their index made beforehand (for thousands, off the UI thread), and one
  // shared with others that show it (never null: null shows none).
  void setAppointments(IndexedAppointments appointments);
  void setAppointments(std::shared_ptr<const IndexedAppointments> appointments);
  const std::vector<CalendarAppointment>& appointments() const { return shown_->appointments(); }
  void setLook(const CalendarLook& look);
  const CalendarLook& look() const { return look_; }
  const Settings& settings() const { return settings_; }

  View view() const { return view_; }
  // Ignored for a view the calendar does not offer.
  void setView(View view);
  // The first day of the month shown (in the week view, the month that holds
  // most of the week).
  QDate displayDate() const { return display_; }
  // Shows the month of `date`; the week view shows its week.
  void setDisplayDate(QDate date);
  // The Sunday of the week the week view shows.
  QDate weekShown() const;
  QDate selectedDate() const { return selected_; }
  void setSelectedDate(QDate date);
  QDate today() const { return today_; }
  void setToday(QDate today);
  void next();
  void previous();
  QString headerText() const;

  // The indices of a day's appointments, by start time.
  std::vector<int> appointmentsOn(QDate date) const;
  // The cards in view in the current view, top first, and the appointment
  // a card shows (-1 for another widget).
  QList<QWidget*> itemWidgets() const;
  int appointmentOf(const QWidget* card) const;

  CalendarMonthGrid* monthGrid() const { return grid_; }
  CalendarRowList* agenda() const { return agenda_; }
  CalendarRowList* schedule() const { return schedule_; }
  // Null for a view the calendar does not offer.
  CalendarWeekView* weekView() const { return week_; }
  CalendarTimelineView* timeline() const { return timeline_; }
  QToolButton* viewButton(View view) const;
  QToolButton* previousButton() const { return previous_; }
  QToolButton* nextButton() const { return next_; }

 signals:
  void appointmentTapped(int index);
  void dateLongPressed(QDate date);
  void viewChanged(View view);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  bool offers(View view) const;
  // The week and timeline pages the calendar has.
  std::vector<CalendarCanvas*> canvases() const;
  QWidget* pageOf(View view) const;
  void refreshAgenda();
  // The months the schedule shows, in order.
  std::vector<QDate> scheduleMonths() const;
  void buildSchedule();
  // Brings the week or timeline page up to date with the appointments.
  void refreshCanvases();
  void scheduleScrolled();
  void refreshHeader();
  void restyle();
  QWidget* buildItem(int index) const;
  // Both lists' way to their cards, from the builder and the filler.
  void setListBuild(CalendarRowList* list);

  Settings settings_;
  CalendarLook look_{};
  ItemBuilder builder_{};
  ItemFiller filler_{};
  // Never null. The week and timeline pages read it through this member.
  std::shared_ptr<const IndexedAppointments> shown_ = std::make_shared<const IndexedAppointments>();
  bool scheduleStale_ = true;
  bool weekStale_ = true;
  bool timelineStale_ = true;
  View view_ = View::month;
  QDate display_{};
  QDate selected_{};
  QDate today_{};

  QWidget* header_{};
  QLabel* title_{};
  QToolButton* previous_{};
  QToolButton* next_{};
  QList<QToolButton*> switcher_{};
  CalendarPages* pages_{};
  CalendarMonthGrid* grid_{};
  CalendarRowList* agenda_{};
  CalendarRowList* schedule_{};
  CalendarWeekView* week_{};
  CalendarTimelineView* timeline_{};
};
