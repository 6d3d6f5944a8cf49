#pragma once

// The doctor directory's screens on a root navigator against a fresh fake
// backend: a signed-in user of the zones "Z1,Z2", short time limits, a host
// for snackbars, and stand-ins for the screens the directory opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTcpServer>
#include <QTest>
#include <memory>

#include "case_name.h"
#include "control/crud.h"
#include "control/my_service.h"
#include "fake_backend.h"
#include "grid_taps.h"
#include "model/design/my_app_bar.h"
#include "model/function/handling_widget.h"
#include "request_reads.h"
#include "routes.h"
#include "screen_reads.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "services/time_limits.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "state/services.h"
#include "temp_home.h"
#include "test_limits.h"
#include "view/survey/advance_search_response_view.h"
#include "view/survey/advance_search_view.h"
#include "view/survey/quick_search_response_view.h"
#include "view/survey/survey_row_menu.h"
#include "view/survey/surveydetails.h"
#include "view/survey/surveyregion.h"
#include "view/survey/surveyregionadmin.h"
#include "view/survey/surveyzone.h"
#include "wait.h"
#include "widgets/data_grid.h"

// A screen the directory opens, as a plain page that remembers its arguments.
class SurveyStandIn : public QWidget {
 public:
  explicit SurveyStandIn(QVariant arguments) : arguments(std::move(arguments)) {}
  QVariant arguments;
};

// A doctor row as the backend sends it.
inline QJsonObject doctorRow(int id,
                             const QString& name,
                             const QString& zone = QStringLiteral("Z1"),
                             const QString& notes = QStringLiteral("No Notes")) {
  return QJsonObject{{"survey_id", id},
                     {"survey_name", name},
                     {"survey_class", "A"},
                     {"survey_speciality", "Cardiology"},
                     {"survey_pharmacy", name + " Pharmacy"},
                     {"survey_region", "Al-Ashar"},
                     {"survey_zone", zone},
                     {"survey_day", "Morning"},
                     {"survey_off", "الجمعة, السبت"},
                     {"survey_prescribed", "Loyal"},
                     {"survey_notes", notes},
                     {"survey_creation", "2024-03-05 10:00:00"}};
}

// A loopback port that nothing listens on.
inline quint16 closedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

// The picture a status view shows, "" when none.
inline QString pictureShown(const HandlingWidget* handling) {
  const QWidget* view = handling->statusView();
  const QWidget* picture = view ? view->findChild<QWidget*>("statusPicture") : nullptr;
  return picture ? picture->property("resource").toString() : QString();
}

inline QJsonObject successWith(const QJsonArray& rows) {
  return QJsonObject{{"status", "success"}, {"data", rows}};
}

class SurveyTest : public ::testing::Test {
 protected:
  static constexpr const char* kZones = "/API/survey/surveyall.php";
  static constexpr const char* kRegions = "/API/survey/surveyregion.php";
  static constexpr const char* kDetails = "/API/survey/surveydetails.php";
  static constexpr const char* kDelete = "/API/survey/surveydelete.php";
  static constexpr const char* kQuick = "/API/survey/quick_search.php";
  static constexpr const char* kAdvanced = "/API/survey/advance_search.php";

  void SetUp() override {
    Services::instance().reset();
    auto service = std::make_shared<MyService>();
    service->sharedPreferences = Preferences::open(home_.path() + "/prefs.json");
    Services::instance().put(service);
    Services::instance().put(std::make_shared<Crud>());
    prefs().setString("id", "7");
    prefs().setString("company", "DemoPharma");
    prefs().setString("rule", "0");
    prefs().setString("zone", "Z1,Z2");
    savedBase_ = DeploymentSettings::instance().apiBase();
    DeploymentSettings::instance().setApiBase(backend_.baseUrl());
    savedLimits_ = TimeLimits::current();
    generousLimits();
    host_.resize(1000, 700);
    OverlayHost::instance().clear();
    OverlayHost::instance().setHost(&host_);
    // The application's own route table, with stand-ins for the screens the
    // directory opens but does not own.
    std::vector<RouteDef> routes = appRoutes();
    for (RouteDef& route : routes) {
      if (standIns().contains(route.name)) {
        route.build = [] { return new SurveyStandIn(Navigator::arguments()); };
      }
    }
    navigator_ = new Navigator(std::move(routes), 0, &host_);
    navigator_->resize(host_.size());
    navigator_->startWith("/home");
    host_.show();
  }

  void TearDown() override {
    // A load a screen started may still be under way; the backend going now
    // would turn its answer into a failure and a snackbar over the next test.
    EXPECT_TRUE(runUntil([&] { return !backend_.busy(); })) << "a request is still answered";
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
    }
    OverlayHost::instance().clear();
    OverlayHost::instance().setHost(nullptr);
    delete navigator_;
    Appearance::instance().setDark(false);
    TimeLimits::current() = savedLimits_;
    DeploymentSettings::instance().setApiBase(savedBase_);
    Services::instance().reset();
  }

  Preferences& prefs() { return myService().prefs(); }

  // The routes that open stand-ins instead of their screens.
  virtual QStringList standIns() const {
    return {"/home", "/surveyedit", "/surveyinsertview", "/DrAnalysisView"};
  }

  // Opens `route` and waits until its page is on top.
  template <class Page>
  Page* open(const QString& route, const QVariant& arguments = {}) {
    detach(navigator_->open(route, arguments));
    Page* page = nullptr;
    runUntil([&] {
      page = qobject_cast<Page*>(navigator_->topPage());
      return page != nullptr;
    });
    if (!page) {
      ADD_FAILURE() << "on top: " << navigator_->currentRoute().toStdString() << " "
                    << (navigator_->topPage() ? navigator_->topPage()->metaObject()->className()
                                              : "none");
    }
    return page;
  }

  // The form fields of the requests to `path`, each as "name=value" joined by "&".
  QStringList bodiesTo(const QString& path) const { return formBodiesTo(backend_, path); }

  static QString title(QWidget* page) { return page->findChild<MyAppBar*>()->titleLabel()->text(); }

  // The page of a stand-in route on top, or null.
  SurveyStandIn* standIn() const { return dynamic_cast<SurveyStandIn*>(navigator_->topPage()); }

  static void tapCell(DataGrid* grid, int shownRow, int column) {
    tapGridCell(grid, shownRow, column);
  }
  static void tapHeader(DataGrid* grid, int column) { tapGridHeader(grid, column); }

  // Taps the cell "name" of a shown row of `screen`'s grid; the menu that
  // opens, or null when none does.
  template <class Screen>
  static SurveyRowMenu* tapRow(Screen* screen, int shownRow) {
    tapCell(screen->grid(), shownRow, screen->grid()->source()->columnIndex("name"));
    SurveyRowMenu* menu = nullptr;
    runUntil([&] { return (menu = screen->rowMenu()) != nullptr; }, 2000);
    return menu;
  }
  static QStringList entries(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu ? menu->actions() : QList<QAction*>{}) {
      texts << action->text() + "=" + action->data().toString();
    }
    return texts;
  }
  // Chooses the entry as a click does: the action runs and the menu closes.
  static void choose(SurveyRowMenu* menu, const char* value) {
    menu->entry(value)->trigger();
    menu->close();
  }

  // Back from the route on top with `result`. Snackbars go first: a request
  // of an earlier test may still fail into this one's overlay.
  void backWith(const QVariant& result = {}) {
    OverlayHost::instance().clear();
    navigator_->back(result);
  }

  QString dialogTexts() const { return ::dialogTexts(navigator_); }
  QPushButton* dialogButton(const char* name) const {
    return navigator_->isDialogOnTop() ? navigator_->topPage()->findChild<QPushButton*>(name)
                                       : nullptr;
  }

  TempHome home_;
  FakeBackend backend_;
  QWidget host_;
  Navigator* navigator_ = nullptr;
  QString savedBase_;
  TimeLimits savedLimits_;
};
