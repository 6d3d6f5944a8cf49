// bench_plan_calendar: the own plan calendar as the plan screen builds it
// (its look, its cards with an edit button) over 2,000 plans spread over two
// years around today, inside an open window in the application's theme.
//   - opening the month view: the calendar source from the stored records,
//     the calendar, its layout and the first paint;
//   - switching to the next month, with its repaint;
//   - one page of the schedule scrolled, with the cards coming into view and
//     the repaint, from the first month to the last.
// Prints each with the shared verdict (bench/frame_goal.h) and exits 1 when a
// goal fails.
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <vector>

#include "../frame_goal.h"
#include "model/function/date_text.h"
#include "model/theme/apptheme.h"
#include "view/plan/plan_calendar.h"
#include "view/plan/plan_cards.h"
#include "view/plan/plan_data_source.h"
#include "widgets/calendar_rows.h"
#include "widgets/event_calendar.h"

namespace {

constexpr int kPlans = 2000;
constexpr int kRounds = 40;

// Plans as the backend sends them: a few a day on working days, notes of
// several lengths, some in Arabic.
QList<vesko::Value> makePlans() {
  const QStringList notes{"Visit Dr. Ali Hassan at the Al-Ashar clinic with the samples",
                          "زيارة صيدليات العشار وتوزيع البروشورات",
                          "Follow up the pre-bounce of Al-Shifa drug store", "Team meeting"};
  QList<vesko::Value> plans;
  const QDate first = QDate::currentDate().addYears(-1);
  for (int i = 0; i < kPlans; ++i) {
    QDate day = first.addDays(i * 730 / kPlans);
    if (day.dayOfWeek() == Qt::Friday) {
      day = day.addDays(1);
    }
    vesko::Map plan;
    plan.set("plan_id", QStringLiteral("plan-%1").arg(i).toStdString());
    plan.set("plan_date",
             (dateText(day) + QStringLiteral(" %1:00:00").arg(8 + i % 9)).toStdString());
    plan.set("plan_name", std::string("Rana Haddad"));
    plan.set("plan_note", notes[i % notes.size()].toStdString());
    plan.set("plan_by_id", std::string("15"));
    plans.append(vesko::Value(std::move(plan)));
  }
  return plans;
}

double elapsedMs(const QElapsedTimer& clock) {
  return clock.nsecsElapsed() / 1e6;
}

EventCalendar* openCalendar(QWidget* window, const QList<vesko::Value>& plans) {
  EventCalendar* calendar = makePlanCalendar(window);
  calendar->setItemBuilder(
      [](const CalendarAppointment& plan) -> QWidget* { return new PlanCard(plan, [] {}); });
  calendar->setAppointments(my_plan_view::PlanDataSource(plans).appointments());
  window->layout()->addWidget(calendar);
  return calendar;
}

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  QApplication application(argc, argv);
  AppTheme::install();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  window.resize(1280, 600);
  window.show();
  QApplication::processEvents();
  const QList<vesko::Value> plans = makePlans();

  std::vector<double> opening;
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer clock;
    clock.start();
    EventCalendar* calendar = openCalendar(&window, plans);
    QApplication::processEvents();
    window.repaint();
    opening.push_back(elapsedMs(clock));
    delete calendar;
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  EventCalendar* calendar = openCalendar(&window, plans);
  QApplication::processEvents();
  window.repaint();
  std::vector<double> switching;
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer clock;
    clock.start();
    round % 2 == 0 ? calendar->next() : calendar->previous();
    QApplication::processEvents();
    window.repaint();
    switching.push_back(elapsedMs(clock));
  }

  calendar->setView(EventCalendar::View::schedule);
  QScrollBar* bar = calendar->schedule()->verticalScrollBar();
  bar->setValue(0);
  QApplication::processEvents();
  window.repaint();
  std::vector<double> scrolling;
  while (bar->value() < bar->maximum()) {
    QElapsedTimer clock;
    clock.start();
    bar->setValue(bar->value() + bar->pageStep());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.repaint();
    scrolling.push_back(elapsedMs(clock));
  }
  std::printf("%d plans, %zu schedule rows, %zu pages scrolled\n", kPlans,
              calendar->schedule()->rows().size(), scrolling.size());

  int status = 0;
  status |= reportAgainstGoal("opening the month view", opening, kFrameMs);
  status |= reportAgainstGoal("switching the month", switching, kFrameMs);
  status |= reportAgainstGoal("scrolling the schedule one page", scrolling, kFrameMs);
  return status;
}
