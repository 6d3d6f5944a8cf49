// bench_answers: screens that show the rows of one long answer, each opened on its real route
// in an open window in the application's theme, against a loopback backend that answers
// 20,000 rows at once: a data grid (the leave list), the doctor directory's grid, the own plan
// calendar, the inbox and the product catalogue. For each, side by side: the longest stretch
// of the UI thread from the route's opening until its rows are on screen and the screen has
// settled (goal under 50 ms), and what that stretch was. Exits 1 when a goal fails.
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

#include "../../tests/core/signin_fixture.h"
#include "../bench_service.h"
#include "../frame_goal.h"
#include "../loop_stretches.h"
#include "control/crud.h"
#include "control/items/items_con.h"
#include "control/notification/notification_con.h"
#include "control/plan/my_plan_con.h"
#include "fake_backend.h"
#include "model/function/date_text.h"
#include "model/theme/apptheme.h"
#include "routes.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "services/time_limits.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "state/services.h"
#include "vesko/vesko.h"
#include "view/items/items_view.h"
#include "view/plan/my_plan_view.h"
#include "view/survey/surveydetails.h"
#include "view/vacation/vacation_view.h"
#include "wait.h"
#include "widgets/data_grid.h"
#include "widgets/data_grid_source.h"
#include "widgets/event_calendar.h"

namespace {

constexpr int kRows = 20000;
constexpr int kRounds = 3;
constexpr int kShownLimitMs = 120000;
constexpr int kSettleMs = 300;  // after the rows are shown: slices, layouts and paints that follow

using Row = std::function<QJsonObject(int)>;

QByteArray answerOf(const Row& row) {
  QJsonArray rows;
  for (int i = 0; i < kRows; ++i) {
    rows.append(row(i));
  }
  return QJsonDocument(QJsonObject{{"status", "success"}, {"data", rows}})
      .toJson(QJsonDocument::Compact);
}

QJsonObject leaveRow(int i) {
  const QDate from = QDate(2025, 1, 1).addDays(i % 300);
  return QJsonObject{{"vacation_id", i + 1},
                     {"usersname", QStringLiteral("Representative %1").arg(i % 700)},
                     {"vacation_days", 1 + i % 9},
                     {"vacation_reason", i % 3 ? "Ordinary leave" : "Sick leave"},
                     {"vacation_from", from.toString(Qt::ISODate)},
                     {"vacation_to", from.addDays(1 + i % 9).toString(Qt::ISODate)},
                     {"user_zone", i % 2 ? "البصرة" : "Baghdad Karkh"},
                     {"usersid", 20 + i % 700},
                     {"vacation_timestamp", from.addDays(-3).toString(Qt::ISODate) + " 09:00:00"},
                     {"vacation_first", i % 4 ? "Approved" : "Pending"},
                     {"vacation_second", i % 5 ? "Pending" : "Approved"}};
}

QJsonObject doctorRow(int i) {
  const QStringList specialities{"Cardiology", "Dermatology", "General Practice", "Neurology"};
  return QJsonObject{{"survey_id", i + 1},
                     {"survey_name", QStringLiteral("Dr. Name%1 Surname%2").arg(i).arg(i % 17)},
                     {"survey_class", QString(QChar('A' + i % 3))},
                     {"survey_speciality", specialities[i % 4]},
                     {"survey_pharmacy", QStringLiteral("Pharmacy %1").arg(i % 40)},
                     {"survey_region", "Region 1"},
                     {"survey_zone", "البصرة"},
                     {"survey_day", "Sunday, Tuesday"},
                     {"survey_off", "Friday"},
                     {"survey_prescribed", "Cardiolol 50 mg"},
                     {"survey_notes", i % 3 ? "Prefers the morning visits" : ""},
                     {"survey_creation", "2024-03-01 10:00:00"}};
}

QJsonObject planRow(int i) {
  const QDate day = QDate::currentDate().addYears(-1).addDays(i * 730 / kRows);
  return QJsonObject{
      {"plan_id", QStringLiteral("plan-%1").arg(i)},
      {"plan_date", dateText(day) + QStringLiteral(" %1:00:00").arg(8 + i % 9, 2, 10, QChar('0'))},
      {"plan_name", "Rana Haddad"},
      {"plan_note", i % 2 ? "Visit Dr. Ali Hassan with the samples" : "زيارة صيدليات"},
      {"plan_by_id", "15"}};
}

QJsonObject noticeRow(int i) {
  return QJsonObject{{"notification_id", kRows - i},
                     {"notification_timestamp", "2026-12-02 10:00:00"},
                     {"notification_title", QStringLiteral("Notice %1").arg(i)},
                     {"notification_body", "The monthly meeting moves to Thursday"},
                     {"notification_topic", "DemoPharma"},
                     {"notification_content", "the content"},
                     {"notification_type", "none"},
                     {"notification_page", "none"}};
}

QJsonObject productRow(int i) {
  return QJsonObject{{"pro_id", i + 1},        {"pro_trade", QStringLiteral("Product %1").arg(i)},
                     {"pro_price", "9,000"},   {"pro_scien", "Amoxicillin"},
                     {"pro_dose", "5 mg"},     {"pro_quan", "28"},
                     {"pro_dosage", "Tablet"}, {"pro_box", "28"},
                     {"pro_image", ""},        {"pro_benefit", "Pain"}};
}

int gridRows(const DataGrid* grid) {
  return grid && grid->source() ? grid->source()->rowCount() : 0;
}

struct ScreenCase {
  const char* name;
  QString route;
  QVariant arguments;
  QStringList endpoints;
  Row row;
  // The rows are on screen.
  std::function<bool(QWidget* page)> shown;
};

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  StepTimedApplication application(argc, argv);
  AppTheme::install();
  QTemporaryDir home;
  qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath("cache").toUtf8());
  auto service = benchService(home.path());
  storeSignedInRepresentative(service->prefs());
  service->prefs().setBool("firstLaunch", false);  // no plan tutorial over the calendar
  Services::instance().put(service);
  Services::instance().put(std::make_shared<Crud>());
  vesko::Vesko().init(QDir(home.path()).filePath("Documents").toStdString());
  TimeLimits::current().inboxFetchDelayMs = 0;
  FakeBackend backend;
  DeploymentSettings::instance().setApiBase(backend.baseUrl());

  QWidget window;
  window.resize(1280, 720);
  OverlayHost::instance().setHost(&window);
  std::vector<RouteDef> routes = appRoutes();
  for (RouteDef& route : routes) {
    if (route.name == QLatin1String("/home")) {
      route.build = [] { return new QWidget; };
    }
  }
  auto* navigator = new Navigator(std::move(routes), 0, &window);
  navigator->resize(window.size());
  navigator->startWith("/home");
  window.show();

  const std::vector<ScreenCase> screens{
      {"leave list grid",
       "/vacationview",
       {},
       {"/API/vacation/vacationview.php"},
       leaveRow,
       [](QWidget* page) {
         auto* view = qobject_cast<VacationView*>(page);
         return view && gridRows(view->grid()) == kRows;
       }},
      {"doctor directory grid",
       "/table",
       QVariantMap{{"survey_region", "Region 1"}, {"zone", "البصرة"}},
       {"/API/survey/surveydetails.php"},
       doctorRow,
       [](QWidget* page) {
         auto* view = qobject_cast<NewTable*>(page);
         return view && gridRows(view->grid()) == kRows;
       }},
      {"own plan calendar",
       "/MyPlanView",
       {},
       {"/API/plan/new_fetch_plan.php"},
       planRow,
       [](QWidget* page) {
         auto* view = qobject_cast<MyPlanView*>(page);
         return view && !view->controller()->isLoading &&
                view->calendar()->appointments().size() == kRows;
       }},
      {"inbox",
       "/NotificationPage",
       {},
       {"/API/notification/fetch_notifications.php"},
       noticeRow,
       [](QWidget*) {
         auto inbox = Services::instance().find<NotificationController>();
         return inbox && !inbox->isLoading && inbox->notifications.size() == kRows;
       }},
      {"product catalogue",
       "/items",
       {},
       {"/API/items/items.php"},
       productRow,
       [](QWidget* page) {
         auto* view = qobject_cast<ItemsView*>(page);
         return view && view->controller()->shownItems.size() == kRows;
       }},
  };

  // A word on the command line runs only the screens whose name holds it.
  const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  int status = 0;
  for (const ScreenCase& screen : screens) {
    if (!QString::fromLatin1(screen.name).contains(only)) {
      continue;
    }
    const QByteArray body = answerOf(screen.row);
    for (const QString& endpoint : screen.endpoints) {
      backend.answer(endpoint, {.body = body});
    }
    std::vector<double> longest;
    QString longestWhat;
    for (int round = 0; round < kRounds; ++round) {
      // Each round starts from nothing stored: the boxes of the last one are emptied.
      for (const char* box : {"planBox", "notifications"}) {
        if (vesko::Vesko().isBoxOpen(box)) {
          vesko::Vesko().box<vesko::Value>(box)->clear();
        }
      }
      QElapsedTimer clock;
      clock.start();
      const double cpuBefore = threadCpuMs();
      application.startWatch();
      navigator->replaceAll(screen.route, screen.arguments);
      application.countStretch(clock.nsecsElapsed() / 1e6, QStringLiteral("the route's opening"),
                               threadCpuMs() - cpuBefore);
      const bool shown =
          runUntil([&] { return screen.shown(navigator->topPage()); }, kShownLimitMs);
      runFor(kSettleMs);
      application.stopWatch();
      if (!shown) {
        std::printf("bench_answers: %s did not show its %d rows in %d s\n", screen.name, kRows,
                    kShownLimitMs / 1000);
        status = 1;
      }
      longest.push_back(application.longestMs());
      if (application.longestMs() >= *std::max_element(longest.begin(), longest.end())) {
        longestWhat = application.longestWhat();
      }
      std::printf(
          "bench_answers: %s, round %d: shown after %.0f ms, longest stretch %.1f ms (%s)\n",
          screen.name, round + 1, clock.nsecsElapsed() / 1e6 - kSettleMs, application.longestMs(),
          application.longestWhat().toUtf8().constData());
      std::fflush(stdout);
      navigator->replaceAll("/home");
      runUntil([&] { return !backend.busy(); });
      runFor(50);
    }
    const StepTimes times = stepTimesOf(longest);
    std::printf("%s: the longest stretch was %s\n", screen.name, longestWhat.toUtf8().constData());
    const bool pass = bench::printTimeGoal(
        bench::format("%s, 20,000 rows, longest UI-thread stretch", screen.name), times.worst,
        kWorstFrameMs);
    status |= pass ? 0 : 1;
  }
  OverlayHost::instance().setHost(nullptr);
  delete navigator;
  Services::instance().reset();
  return status;
}
