// bench_plan_calendar: the own plan calendar as the plan screen builds it
// (its look, its cards with an edit button) over 2,000 plans spread over two
// years around today, inside an open window in the application's theme.
//   - opening the month view: the calendar source from the stored records,
//     the calendar, its layout and the first paint;
//   - switching to the next month, with its repaint;
//   - one page of the schedule scrolled, with the cards coming into view and
//     the repaint, from the first month to the last;
//   - the own plan screen ("/PlanStartView2") opened three times against the
//     fake backend (on a thread of its own) answering 20,000 plans, the box
//     "planBox" empty each time as at a start of the application: from the
//     opening to the painted calendar with its plans, the longest stretch of
//     the UI thread meanwhile (goal under 50 ms).
// Prints each with the shared verdict (bench/frame_goal.h) and exits 1 when a
// goal fails; a run whose calendar shows no plan of the answer fails.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <vector>

#include "../bench_service.h"
#include "../frame_goal.h"
#include "../goal_line.h"
#include "../loop_stretches.h"
#include "../server_thread.h"
#include "../timed_opening.h"
#include "control/crud.h"
#include "model/db/vesko_startup.h"
#include "model/function/date_text.h"
#include "model/theme/apptheme.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "state/navigator.h"
#include "state/services.h"
#include "vesko/vesko.h"
#include "view/plan/my_plan_view.h"
#include "view/plan/plan_calendar.h"
#include "view/plan/plan_cards.h"
#include "view/plan/plan_data_source.h"
#include "widgets/calendar_rows.h"
#include "widgets/event_calendar.h"

namespace {

constexpr int kPlans = 2000;
constexpr int kRounds = 40;
constexpr int kAnswerPlans = 20000;
constexpr int kOpenings = 3;
constexpr double kStretchMs = 50;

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
             (dateText(day) + QStringLiteral(" %1:00:00").arg(8 + i % 9, 2, 10, QLatin1Char('0')))
                 .toStdString());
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

// The backend's answer of 20,000 plans of the user "15", about 27 a day over two years around
// today.
QByteArray plansAnswer() {
  QJsonArray rows;
  const QDate first = QDate::currentDate().addYears(-1);
  for (int i = 0; i < kAnswerPlans; ++i) {
    const QDate day = first.addDays(i * 730 / kAnswerPlans);
    rows.append(QJsonObject{
        {"plan_id", QStringLiteral("plan-%1").arg(i)},
        {"plan_date",
         dateText(day) + QStringLiteral(" %1:00:00").arg(8 + i % 9, 2, 10, QLatin1Char('0'))},
        {"plan_name", "Rana Haddad"},
        {"plan_note", i % 2 ? "Visit Dr. Ali Hassan at the Al-Ashar clinic" : "Team meeting"},
        {"plan_by_id", "15"}});
  }
  return QJsonDocument(QJsonObject{{"status", "success"}, {"data", rows}})
      .toJson(QJsonDocument::Compact);
}

// "/PlanStartView2" opened three times over an answer of 20,000 plans.
int ownPlanOpenings(StepTimedApplication& app, const QString& home) {
  bench::ServerThread server;
  const QByteArray answer = plansAnswer();
  server.run([&] { server.backend().answer("/API/plan/new_fetch_plan.php", {.body = answer}); });
  bench::Openings openings;
  for (int round = 0; round < kOpenings; ++round) {
    // As at every start of the application, the box is gone.
    vesko::Vesko().deleteBoxFromDisk("planBox");
    Services::instance().reset();
    auto service = benchService(home);
    service->prefs().setString("id", "15");
    service->prefs().setString("username", "Rana Haddad");
    service->prefs().setString("company", "DemoPharma");
    service->prefs().setBool("firstLaunch", false);
    Services::instance().put(service);
    Services::instance().put(std::make_shared<Crud>());
    DeploymentSettings::instance().setApiBase(server.backend().baseUrl());
    bench::timeOpening(
        app, openings, QStringLiteral("/PlanStartView2"), round + 1, "20,000 plans",
        [](Navigator& navigator) {
          auto* page = navigator.findChild<MyPlanView*>();
          return page && page->calendar()->isVisible() &&
                 page->calendar()->appointments().size() == std::size_t{kAnswerPlans} &&
                 !page->calendar()->itemWidgets().isEmpty();
        },
        [](QWidget&, Navigator& navigator, bool shown) {
          if (shown) {
            return;
          }
          auto* page = navigator.findChild<MyPlanView*>();
          std::printf("no plans shown: the screen %s, the calendar %s, %zu plans, %lld cards\n",
                      page ? "made" : "missing",
                      page && page->calendar()->isVisible() ? "shown" : "hidden",
                      page ? page->calendar()->appointments().size() : 0,
                      page ? static_cast<long long>(page->calendar()->itemWidgets().size()) : 0LL);
        });
    Services::instance().reset();
  }
  const bool pass =
      openings.judge("20,000 plans: plans shown",
                     "20,000 plans: opening the own plan, longest UI-thread stretch", kStretchMs);
  vesko::Vesko().deleteBoxFromDisk("planBox");
  return pass ? 0 : 1;
}

EventCalendar* openCalendar(QWidget* window, const QList<vesko::Value>& plans) {
  EventCalendar* calendar = makePlanCalendar(window);
  calendar->setItemBuilder(
      [](const CalendarAppointment& plan) -> QWidget* {
        return new PlanCard(plan, [](const CalendarAppointment&) {});
      },
      [](QWidget* card, const CalendarAppointment& plan) {
        static_cast<PlanCard*>(card)->setPlan(plan);
      });
  calendar->setAppointments(my_plan_view::PlanDataSource(plans).appointments());
  window->layout()->addWidget(calendar);
  return calendar;
}

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  StepTimedApplication application(argc, argv);
  AppTheme::install();
  QTemporaryDir home;
  vesko::Vesko().init(QDir(home.path()).filePath("Documents").toStdString());
  registerAppAdapters(vesko::Vesko());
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
  delete calendar;
  status |= ownPlanOpenings(application, home.path());
  return status;
}
