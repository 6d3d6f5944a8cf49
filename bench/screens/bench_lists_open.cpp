// The screens that read a long list into a box or a chooser, at 20,000 rows each, on the
// application's own routes in an open window against the fake backend and the fake time server
// (both on a thread of their own): the home tab with its announcements, the colleague directory,
// the invoice check's drug-store chooser, the invoice form's pharmacy and drug-store choosers, the
// field report's representative chooser and the daily report's doctor field. Each is opened twice
// (first from the backend, then from what the first opening stored), timed from the opening to
// the rows shown, with the longest stretch of the UI thread meanwhile; then keystrokes in its
// search, each timed as the longest stretch from the key to its rows shown, and its closing with
// the rows it holds. Goals: the longest stretch of an opening or a closing under 50 ms, a
// keystroke's under 16 ms at the 95th percentile (and under 50 ms at worst), and the rows shown
// every time.
#include <QAbstractItemModel>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../bench_service.h"
#include "../frame_goal.h"
#include "../goal_line.h"
#include "../loop_stretches.h"
#include "../reports/doctor_rows.h"
#include "../server_thread.h"
#include "control/crud.h"
#include "control/home/home_page_con.h"
#include "fake_sntp.h"
#include "model/db/drname_for_test.h"
#include "model/db/vesko_startup.h"
#include "model/design/custom_drop_menu.h"
#include "model/theme/apptheme.h"
#include "routes.h"
#include "services/deployment_settings.h"
#include "services/time_limits.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "state/services.h"
#include "vesko/vesko.h"
#include "wait.h"
#include "widgets/card_list.h"
#include "widgets/drop_down_panel.h"
#include "widgets/type_ahead_field.h"

namespace {

constexpr int kRows = 20000;
constexpr double kStretchMs = 50;
constexpr int kShownWithinMs = 30000;

QByteArray answerOf(const std::function<QJsonObject(int)>& row) {
  QJsonArray rows;
  for (int i = 0; i < kRows; ++i) {
    rows.append(row(i));
  }
  return QJsonDocument(QJsonObject{{"status", "success"}, {"data", rows}})
      .toJson(QJsonDocument::Compact);
}

QJsonObject announcementRow(int i) {
  return {{"ann_id", i + 1},
          {"ann_title", i % 3 ? "Offer" : "News"},
          {"ann_description", QString("Samples for region %1 until the end of the month").arg(i)},
          {"ann_deadline", "2099-06-01"},
          {"ann_select", "All"},
          {"ann_for", "9, All"},
          {"ann_by", "Karim Aziz"},
          {"ann_timestamp", "2026-05-01 09:00:00"}};
}

QJsonObject colleagueRow(int i) {
  return {{"users_id", i + 1},
          {"users_name", QString("Colleague %1 Haddad").arg(i * 7919 % kRows)},
          {"users_position", i % 5 ? "Medical Rep." : "Supervisor"},
          {"users_email", QString("rep%1@kestalon.demo").arg(i)},
          {"users_zone", "البصرة,النجف"},
          {"users_adress", "Basra"},
          {"users_birth", "1990-1-1"},
          {"users_hiring", "2019-9-1"},
          {"users_phone", "07800000001"},
          {"users_creation", "2019-09-01 09:12:44"},
          {"users_image", ""}};
}

QJsonObject drugStoreRow(int i) {
  return {{"drugstore_id", i + 1},
          {"drugstore_name", QString("Store %1 Al-Rafidain").arg(i * 7919 % kRows)},
          {"drugstore_zone", i % 2 ? "البصرة" : "النجف"}};
}

QJsonObject pharmacyRow(int i) {
  return {{"pharmacy_id", i + 1},
          {"pharmacy_name", QString("Pharmacy %1 Al-Shifa").arg(i * 7919 % kRows)},
          {"pharmacy_zone", "البصرة"},
          {"pharmacy_region", QString("Region %1").arg(i % 23)}};
}

QByteArray emptySuccess() {
  return R"({"status":"success","data":[]})";
}

// The first descendant of `screen` of that type and name, shown.
template <class W>
W* shownChild(QWidget* screen, const char* name) {
  for (W* widget : screen->findChildren<W*>(QString::fromLatin1(name))) {
    if (widget->isVisible()) {
      return widget;
    }
  }
  return nullptr;
}

void pressKey(QWidget* target, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &release);
}

// Keys typed and taken back as a user looks for a name: a character, or a backspace ("\b").
const QStringList kKeys{"1", "2", "3", "\b", "\b", "\b", "4", "5", "\b", "\b", "6", "\b"};

struct Keystrokes {
  QLineEdit* edit = nullptr;
  // Whether the rows that the key asked for are shown.
  std::function<bool()> answered;
  // How long a key waits before it is answered (a debounce), at most.
  int settleMs = 0;
};

// One screen: its route, what its backend answers, what is set up before each opening, what
// opens its list once the route is open, and what says that its rows are shown.
struct Case {
  const char* name;
  const char* route;
  std::vector<std::pair<QString, QByteArray>> answers;
  std::function<void()> before;
  std::function<void(QWidget* screen)> open;
  std::function<bool(QWidget* screen)> shown;
  std::function<Keystrokes(QWidget* screen)> keys;
};

struct Opening {
  bool shown = false;
  double toRowsMs = 0;
  double longestMs = 0;
  double longestCpuMs = 0;
  QString longestWhat;
  // The screen closed with its rows: the longest stretch until they are gone.
  double closingMs = 0;
  QString closingWhat;
};

struct Outcome {
  std::vector<Opening> openings;
  std::vector<double> keystrokes;
  QString keyLongestWhat;
  bool keysAnswered = true;
};

class Bench {
 public:
  Bench(StepTimedApplication& app, const QString& home) : app_(app), home_(home) {
    server_.run([this] { sntp_ = std::make_unique<FakeSntp>(); });
  }
  ~Bench() {
    server_.run([this] { sntp_.reset(); });
  }

  Outcome run(const Case& c) {
    Outcome outcome;
    server_.run([&] {
      server_.backend().answer("/API/notification/fetch_notifications.php",
                               {.body = emptySuccess()});
      server_.backend().answer("/API/report/report_item.php", {.body = emptySuccess()});
      for (const auto& [path, body] : c.answers) {
        server_.backend().answer(path, {.body = body});
      }
    });
    // The first opening of a screen in the process loads what any first screen loads (fonts,
    // glyphs, styles), which the application's start has done before its screens open.
    for (int round = -1; round < 2; ++round) {
      if (round == 0) {
        forgetStoredLists();
      }
      openScreen(c, round, outcome);
    }
    return outcome;
  }

 private:
  // The first opening reads the backend, the second what the first stored.
  static void forgetStoredLists() {
    for (const char* box : {"annous", "drugStoreName", "pharmacyName", "userBox"}) {
      if (vesko::Vesko().isBoxOpen(box)) {
        vesko::Vesko().box<vesko::Value>(box)->close();
      }
    }
    for (const char* box : {"annous", "drugStoreName", "pharmacyName", "userBox"}) {
      vesko::Vesko().deleteBoxFromDisk(box);
    }
    vesko::Vesko().openBox<DrnameForTest>("MyBox")->clear();
  }

  // Opening `round` of a screen: -1 to warm up, not counted.
  void openScreen(const Case& c, int round, Outcome& outcome) {
    {
      setUp(c, round <= 0);
      QWidget window;
      window.resize(1100, 760);
      OverlayHost::instance().setHost(&window);
      auto* navigator = new Navigator(appRoutes(), 0, &window);
      navigator->resize(window.size());
      window.show();
      runFor(20);
      Opening opening;
      QElapsedTimer clock;
      app_.startWatch();
      clock.start();
      // Called here, outside the loop's events: timed as stretches of their own.
      app_.countStep("building the screen",
                     [&] { navigator->startWith(QString::fromLatin1(c.route)); });
      QWidget* screen = navigator->topPage();
      if (c.open) {
        // The route's slide is no part of the list's way to the screen.
        app_.stopWatch();
        runFor(400);
        app_.startWatch();
        clock.start();
        app_.countStep("opening the list", [&] { c.open(screen); });
      }
      opening.shown = runUntil([&] { return c.shown(screen); }, kShownWithinMs);
      opening.toRowsMs = clock.nsecsElapsed() / 1e6;
      window.repaint();
      runFor(150);  // what follows the rows (a list let go, the next paint)
      app_.stopWatch();
      opening.longestMs = app_.longestMs();
      opening.longestCpuMs = app_.longestCpuMs();
      opening.longestWhat = app_.longestWhat();
      if (round >= 0) {
        std::printf(
            "%s, opening %d: rows %s after %.1f ms, longest stretch %.1f ms (%.1f ms CPU, %s)\n",
            c.name, round + 1, opening.shown ? "shown" : "NOT shown", opening.toRowsMs,
            opening.longestMs, opening.longestCpuMs, qPrintable(opening.longestWhat));
        std::fflush(stdout);
        outcome.openings.push_back(opening);
      }
      if (c.keys && opening.shown && round == 1) {
        typeKeys(c.keys(screen), outcome);
      }
      app_.startWatch();
      app_.countStep("closing the screen", [&] {
        delete navigator;
        OverlayHost::instance().setHost(nullptr);
        Services::instance().reset();
      });
      runFor(50);
      app_.stopWatch();
      if (round >= 0) {
        outcome.openings.back().closingMs = app_.longestMs();
        outcome.openings.back().closingWhat = app_.longestWhat();
        std::printf("%s, closing %d: longest stretch %.1f ms (%.1f ms CPU, %s)\n", c.name,
                    round + 1, app_.longestMs(), app_.longestCpuMs(),
                    qPrintable(app_.longestWhat()));
        std::fflush(stdout);
      }
    }
  }

  void setUp(const Case& c, bool firstOpening) {
    Services::instance().reset();
    auto service = benchService(home_);
    Preferences& prefs = *service->sharedPreferences;
    prefs.setString("id", "7");
    prefs.setString("username", "Omar Saleh");
    prefs.setString("company", "talvor");
    prefs.setString("rule", "2");
    prefs.setString("position", "MSL");
    prefs.setString("zone", "البصرة");
    // Home fetches its announcements the first time, and shows the stored ones after.
    prefs.setBool("isFirstLaunchApp", firstOpening);
    Services::instance().put(service);
    Services::instance().put(std::make_shared<Crud>());
    DeploymentSettings::instance().setApiBase(server_.backend().baseUrl());
    DeploymentSettings::instance().setTimeServer(sntp_->address());
    if (c.before) {
      c.before();
    }
  }

  void typeKeys(const Keystrokes& keys, Outcome& outcome) {
    if (!keys.edit) {
      outcome.keysAnswered = false;
      return;
    }
    for (const QString& key : kKeys) {
      app_.startWatch();
      if (key == QLatin1String("\b")) {
        pressKey(keys.edit, Qt::Key_Backspace, QString());
      } else {
        pressKey(keys.edit, Qt::Key_1, key);
      }
      QElapsedTimer clock;
      clock.start();
      runFor(keys.settleMs);
      outcome.keysAnswered = runUntil(keys.answered, kShownWithinMs) && outcome.keysAnswered;
      runFor(30);
      app_.stopWatch();
      outcome.keystrokes.push_back(app_.longestMs());
      if (app_.longestMs() >=
          *std::max_element(outcome.keystrokes.begin(), outcome.keystrokes.end())) {
        outcome.keyLongestWhat = app_.longestWhat();
      }
    }
  }

  StepTimedApplication& app_;
  QString home_;
  bench::ServerThread server_;
  std::unique_ptr<FakeSntp> sntp_;
};

// A chooser's list once loaded: its rows shown (or its empty view, for a search that keeps none).
bool chooserLoaded(DropMenuField* menu) {
  DropDownPanel* panel = menu ? menu->panel() : nullptr;
  return panel && panel->isVisible() &&
         (panel->listState() == DropDownPanel::ListState::items ||
          panel->listState() == DropDownPanel::ListState::empty);
}

bool chooserRowsShown(QWidget* screen, const char* name) {
  auto* menu = shownChild<DropMenuField>(screen, name);
  DropDownPanel* panel = menu ? menu->panel() : nullptr;
  return panel && panel->isVisible() && panel->listState() == DropDownPanel::ListState::items &&
         panel->listView()->model()->rowCount() > 0;
}

std::function<void(QWidget*)> openChooser(const char* name) {
  return [name](QWidget* screen) {
    if (auto* menu = shownChild<DropMenuField>(screen, name)) {
      menu->open();
    }
  };
}

std::function<Keystrokes(QWidget*)> chooserKeys(const char* name) {
  return [name](QWidget* screen) {
    auto* menu = shownChild<DropMenuField>(screen, name);
    QLineEdit* search = menu && menu->panel() ? menu->panel()->searchBox() : nullptr;
    // The filter follows the last key after the debounce; the list is answered once it ran.
    return Keystrokes{search, [menu] { return chooserLoaded(menu); },
                      CustomDropMenu::kSearchDebounceMs + 20};
  };
}

bool judge(const Case& c, const Outcome& o) {
  const std::string name = c.name;
  bool pass = true;
  for (std::size_t i = 0; i < o.openings.size(); ++i) {
    const Opening& opening = o.openings[i];
    const std::string which = name + (i == 0 ? ", first opening" : ", opening from the box");
    pass &= bench::printGoal(which + ": rows shown", opening.shown ? "yes" : "no", "yes",
                             opening.shown);
    pass &=
        bench::printTimeGoal(which + ": longest UI-thread stretch", opening.longestMs, kStretchMs);
    pass &= bench::printTimeGoal(which + ", closing: longest UI-thread stretch", opening.closingMs,
                                 kStretchMs);
  }
  if (c.keys) {
    pass &= bench::printGoal(name + ": every keystroke answered", o.keysAnswered ? "yes" : "no",
                             "yes", o.keysAnswered && !o.keystrokes.empty());
    if (!o.keystrokes.empty()) {
      std::printf("%s: longest keystroke stretch in %s\n", c.name, qPrintable(o.keyLongestWhat));
      pass &= reportAgainstGoal((name + ", longest UI-thread stretch of a keystroke").c_str(),
                                o.keystrokes, kFrameMs) == 0;
    }
  }
  return pass;
}

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  StepTimedApplication app(argc, argv);
  AppTheme::install();
  QTemporaryDir home;
  vesko::Vesko().init(QDir(home.path()).filePath("Documents").toStdString());
  registerAppAdapters(vesko::Vesko());
  vesko::Vesko().openBox<vesko::Value>("notifications");
  vesko::Vesko().openBox<std::string>("item");

  const std::vector<Case> cases{
      {"home, 20,000 announcements",
       "/home",
       {{"/API/announcement/get_ann.php", answerOf(&announcementRow)}},
       {},
       {},
       [](QWidget*) {
         auto con = Services::instance().find<HomePageCon>();
         return con && !con->announcementsLoading() && con->announcements().size() == kRows;
       },
       {}},
      {"colleague directory",
       "/family",
       {{"/API/users/users.php", answerOf(&colleagueRow)}},
       {},
       {},
       [](QWidget* screen) {
         auto* list = shownChild<QListView>(screen, "colleagues");
         return list && list->model()->rowCount() == kRows;
       },
       [](QWidget* screen) {
         auto* list = shownChild<QListView>(screen, "colleagues");
         return Keystrokes{shownChild<QLineEdit>(screen, "search"),
                           [list] { return list && list->model()->rowCount() > 0; }, 0};
       }},
      {"invoice check, drug-store chooser",
       "/CheckInvoiceView",
       {{"/API/drug_store/get_drugstore_name.php", answerOf(&drugStoreRow)}},
       {},
       openChooser("checkDrugStore"),
       [](QWidget* screen) { return chooserRowsShown(screen, "checkDrugStore"); },
       chooserKeys("checkDrugStore")},
      {"invoice form, pharmacy chooser",
       "/DrugStoreFormView",
       {{"/API/drug_store/pharmacy_data.php", answerOf(&pharmacyRow)}},
       {},
       openChooser("pharmacy"),
       [](QWidget* screen) { return chooserRowsShown(screen, "pharmacy"); },
       chooserKeys("pharmacy")},
      {"invoice form, drug-store chooser",
       "/DrugStoreFormView",
       {{"/API/drug_store/get_drugstore_name.php", answerOf(&drugStoreRow)}},
       {},
       openChooser("drugStores"),
       [](QWidget* screen) { return chooserRowsShown(screen, "drugStores"); },
       chooserKeys("drugStores")},
      {"field report, representative chooser",
       "/FieldReportFormView",
       {{"/API/users/users.php", answerOf(&colleagueRow)}},
       {},
       openChooser("fieldMedRep"),
       [](QWidget* screen) { return chooserRowsShown(screen, "fieldMedRep"); },
       chooserKeys("fieldMedRep")},
      {"daily report, doctor field",
       "/dailyreportform",
       {{"/API/report/drname.php", doctorAnswer(kRows)}},
       {},
       [](QWidget* screen) {
         // The first look-up downloads the doctors into their box.
         if (auto* field = shownChild<TypeAheadField>(screen, "doctorLookUp")) {
           field->lineEdit()->setFocus();
           pressKey(field->lineEdit(), Qt::Key_N, QStringLiteral("n"));
         }
       },
       [](QWidget* screen) {
         auto* field = shownChild<TypeAheadField>(screen, "doctorLookUp");
         return field && field->isPopupOpen() &&
                field->popup()->state() == TypeAheadPopup::State::rows;
       },
       [](QWidget* screen) {
         auto* field = shownChild<TypeAheadField>(screen, "doctorLookUp");
         QLineEdit* edit = field ? field->lineEdit() : nullptr;
         if (edit) {
           edit->setText(QStringLiteral("name"));
         }
         return Keystrokes{edit,
                           [field] {
                             return field && field->isPopupOpen() &&
                                    field->popup()->state() != TypeAheadPopup::State::pending &&
                                    !field->debounceTimer().isActive();
                           },
                           TimeLimits::current().typeAheadDebounceMs + 20};
       }},
  };
  Bench bench(app, home.path());
  bool pass = true;
  // A word on the command line runs only the screens whose names hold it.
  const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  for (const Case& c : cases) {
    if (!QString::fromLatin1(c.name).contains(only)) {
      continue;
    }
    pass &= judge(c, bench.run(c));
  }
  return pass ? 0 : 1;
}
