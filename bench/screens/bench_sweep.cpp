// Every screen of the application opened at 20,000 rows: the application started as its host
// starts it, in a home of its own, against the sandbox backend on loopback (its own process, its
// own time server) whose every list answers 20,000 rows; signed in through the sign-in screen as
// the demo accounts, and each screen opened on its route, timed from the opening to its list's
// rows shown (or to its settling), with the longest stretch of the UI thread meanwhile. Goal: no
// stretch of 50 ms or more; a list screen shows rows of its answer.
//
// A pattern on the command line opens only the routes that it matches; a number after it answers
// that many rows instead (0: the sandbox's own, to tell a screen's own cost from its rows').
#include <sys/prctl.h>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVariantMap>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../frame_goal.h"
#include "../goal_line.h"
#include "../loop_stretches.h"
#include "await.h"
#include "control/auth/sign_in_con.h"
#include "control/my_service.h"
#include "driven_bundle.h"
#include "my_app.h"
#include "services/deployment_settings.h"
#include "state/navigator.h"
#include "state/services.h"
#include "temp_home.h"
#include "wait.h"
#include "widgets/card_list.h"
#include "widgets/text_editing_controller.h"

namespace {

constexpr int kRows = 20000;
constexpr double kStretchMs = 50;
// The longest a screen's rows take to come at 20,000 (the transfer and its reading included).
constexpr int kRowsWithinMs = 20000;
// A screen without a list is watched this long after its opening.
constexpr int kSettleMs = 2500;
// A screen of a few tiles and no request, between two screens.
constexpr const char* kLight = "/DrugStoreHome";

// Rows of an answer on the screen: a list, table or grid of items, or a card list, with rows.
int shownRows(QWidget* screen) {
  int rows = 0;
  if (!screen) {
    return 0;
  }
  for (auto* view : screen->findChildren<QAbstractItemView*>()) {
    if (view->isVisible() && view->model()) {
      rows = std::max(rows, view->model()->rowCount());
    }
  }
  for (auto* cards : screen->findChildren<CardList*>()) {
    if (cards->isVisible()) {
      rows = std::max(rows, cards->count());
    }
  }
  return rows;
}

struct Screen {
  const char* route;
  QVariant arguments;
  // Whether the screen shows a list of the answer's rows as it opens: not one whose list waits
  // for a choice (a date, a member), nor one the demo accounts have no rows for (their inbox,
  // their needs, their notes), which is watched as long as a screen without a list.
  bool list;
};

struct Account {
  const char* email;
  const char* password;
  std::vector<Screen> screens;
};

struct Opening {
  std::string name;
  bool list = false;
  int rows = 0;
  double toRowsMs = 0;
  double longestMs = 0;
  double longestCpuMs = 0;
  QString longestWhat;
  double leavingMs = 0;
  double leavingCpuMs = 0;
  QString leavingWhat;
};

class Sweep {
 public:
  explicit Sweep(StepTimedApplication& app) : app_(app) {}

  bool signIn(const Account& account) {
    Navigator* root = Navigator::root();
    root->startWith(QStringLiteral("/SignIn"));
    auto con = Services::instance().find<SignInCon>();
    if (!con) {
      return false;
    }
    con->email->setText(QString::fromLatin1(account.email));
    con->password->setText(QString::fromLatin1(account.password));
    awaitTask(con->signIn());
    return runUntil([&] {
      return root->currentRoute() == QLatin1String("/home") &&
             myService().prefs().getStringList(QStringLiteral("topicList")).has_value();
    });
  }

  // Opens the screen, then leaves it for a light one: both are timed, the leaving as the time
  // the screen's rows take to go.
  Opening open(const Account& account, const Screen& screen) {
    Opening opening;
    opening.name = std::string(account.email) + " " + screen.route;
    opening.list = screen.list;
    Navigator* root = Navigator::root();
    QElapsedTimer clock;
    app_.startWatch();
    clock.start();
    app_.countStep("building the screen",
                   [&] { root->startWith(QString::fromLatin1(screen.route), screen.arguments); });
    if (screen.list) {
      runUntil([&] { return shownRows(root->topPage()) > 0; }, kRowsWithinMs);
      opening.toRowsMs = clock.nsecsElapsed() / 1e6;
      runFor(500);  // what follows the rows: the rest of the answer's work, the next paints
    } else {
      runFor(kSettleMs);
    }
    app_.stopWatch();
    opening.rows = shownRows(root->topPage());
    opening.longestMs = app_.longestMs();
    opening.longestCpuMs = app_.longestCpuMs();
    opening.longestWhat = app_.longestWhat();

    app_.startWatch();
    app_.countStep("leaving the screen", [&] { root->startWith(QString::fromLatin1(kLight)); });
    runFor(300);
    app_.stopWatch();
    opening.leavingMs = app_.longestMs();
    opening.leavingCpuMs = app_.longestCpuMs();
    opening.leavingWhat = app_.longestWhat();
    std::printf(
        "%s: %d rows after %.0f ms, longest stretch %.1f ms (%.1f ms CPU, %s); leaving it %.1f ms "
        "(%.1f ms CPU, %s)\n",
        opening.name.c_str(), opening.rows, opening.toRowsMs, opening.longestMs,
        opening.longestCpuMs, qPrintable(opening.longestWhat), opening.leavingMs,
        opening.leavingCpuMs, qPrintable(opening.leavingWhat));
    std::fflush(stdout);
    return opening;
  }

 private:
  StepTimedApplication& app_;
};

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  TempHome home;
  StepTimedApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Kestalon"));
  QCoreApplication::setApplicationName(QStringLiteral("kestalon"));
  QTemporaryDir sandboxFolder;
  const int rows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : kRows;
  SandboxBackend sandbox(sandboxFolder.path(), {"--rows", QString::number(rows)});
  if (!sandbox.ok()) {
    std::printf("the sandbox did not start: FAIL\n");
    return 1;
  }
  DeploymentSettings::instance().load(QStringLiteral(KESTALON_SOURCE_DIR "/app/deployment"));
  DeploymentSettings::instance().setApiBase(sandbox.api());
  DeploymentSettings::instance().setTimeServer(sandbox.sntp());
  awaitTask(initializeApp());
  QWidget root;
  root.resize(1100, 760);
  MyApp::run(&root);
  root.show();
  runUntil([] { return Navigator::root() != nullptr; });

  const std::vector<Account> accounts{
      {"manager@kestalon.demo",
       "DemoMgr-2026",
       {
           {"/home", {}, true},
           {"/NotificationPage", {}, false},
           {"/family", {}, true},
           {"/profile", {}, true},
           {"/items", {}, true},
           {"/gallerybycategories", {}, true},
           {"/vacationview", {}, true},
           {"/NeedsRequsetView", {}, false},
           {"/FeedbackStart", {}, false},
           {"/FeedbackView", {}, true},
           {"/FeedbackUserView", {}, true},
           {"/AnnPageView", {}, true},
           {"/DatabaseDetailsView", {}, false},
           {"/AdvanceSearchView", {}, false},
           {"/survey", {}, true},
           {"/SurveyRegionAdminView", {}, true},
           {"/DashbordView", {}, false},
           {"/MiniDashbordView", {}, false},
           {"/AnalysisDetailsView", {}, false},
           {"/PlanStartView2", {}, false},
           {"/TeamPlanView", {}, false},
           {"/MyPlanView", {}, false},
           {"/TaskAndNotesView", {}, false},
           {"/NotesScreen", {}, false},
           {"/dailyreportform", {}, false},
           {"/info", {}, false},
           {"/AboutNew", {}, false},
       }},
      {"msl@kestalon.demo",
       "DemoMsl-2026",
       {
           {"/MSLDashboard", {}, false},
           {"/FieldReportFormView", {}, false},
           {"/AssessmentFormView", {}, false},
           {"/ActivityFormView", {}, false},
           {"/TrainingDataView", {}, true},
           {"/MSLTrainingFormView", {}, false},
       }},
      {"rep@kestalon.demo",
       "DemoRep-2026",
       {
           {"/home", {}, true},
           {"/DrugStoreHome", {}, false},
           {"/CheckInvoiceView", {}, false},
           {"/InvoicesView", {}, true},
           {"/DrugStoreFormView", {}, false},
           {"/PharmacyFormView", {}, false},
           {"/ExportInvoicesView", {}, false},
       }},
  };
  const QRegularExpression only(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
  Sweep sweep(app);
  std::vector<Opening> openings;
  bool pass = true;
  for (const Account& account : accounts) {
    if (!sweep.signIn(account)) {
      pass &= bench::printGoal(std::string(account.email) + ": signed in", "no", "yes", false);
      continue;
    }
    for (const Screen& screen : account.screens) {
      if (only.match(QString::fromLatin1(screen.route)).hasMatch()) {
        openings.push_back(sweep.open(account, screen));
      }
    }
  }
  for (const Opening& opening : openings) {
    if (opening.list) {
      pass &= bench::printGoal(opening.name + ": rows shown", std::to_string(opening.rows), "> 0",
                               opening.rows > 0);
    }
    pass &= bench::printTimeGoal(opening.name + ": longest UI-thread stretch", opening.longestMs,
                                 kStretchMs);
    pass &= bench::printTimeGoal(opening.name + ", leaving: longest UI-thread stretch",
                                 opening.leavingMs, kStretchMs);
  }
  return pass ? 0 : 1;
}
