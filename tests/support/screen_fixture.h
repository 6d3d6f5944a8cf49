#pragma once

// A feature's screens on the application's own route table against a fresh
// fake backend: a signed-in user's preferences, a record store in a temporary
// home, short time limits, a host for snackbars and dialogs, and stand-ins
// for the routes a test names. An area's fixture derives and adds only its
// own steps. For test areas that link the application.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "control/crud.h"
#include "control/my_service.h"
#include "fake_backend.h"
#include "model/design/button_download.h"
#include "model/design/drop_menu_field.h"
#include "model/design/my_app_bar.h"
#include "model/function/handling_widget.h"
#include "routes.h"
#include "screen_reads.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "services/time_limits.h"
#include "state/app_shell.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "state/services.h"
#include "temp_home.h"
#include "test_limits.h"
#include "vesko/vesko.h"
#include "wait.h"
#include "widgets/busy_button.h"
#include "widgets/data_grid.h"
#include "widgets/drop_down_model.h"
#include "widgets/drop_down_panel.h"

// A route's screen replaced by a plain page that remembers its arguments.
class RouteStandIn : public QWidget {
 public:
  explicit RouteStandIn(QVariant arguments) : arguments(std::move(arguments)) {}
  QVariant arguments;
};

// What a route was closed with, once it was.
struct RouteOutcome {
  bool closed = false;
  QVariant result;
};

inline QCoro::Task<> recordOutcome(QCoro::Task<QVariant> route,
                                   std::shared_ptr<RouteOutcome> outcome) {
  outcome->result = co_await std::move(route);
  outcome->closed = true;
}

class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Services::instance().reset();
    auto service = std::make_shared<MyService>();
    service->sharedPreferences = Preferences::open(home_.path() + "/prefs.json");
    Services::instance().put(service);
    Services::instance().put(std::make_shared<Crud>());
    prefs().setString("id", "7");
    prefs().setString("username", "Omar Saleh");
    prefs().setString("company", "DemoPharma");
    prefs().setString("rule", "0");
    vesko::Vesko().init(QDir(home_.path()).filePath("Documents").toStdString());
    savedBase_ = DeploymentSettings::instance().apiBase();
    DeploymentSettings::instance().setApiBase(backend_.baseUrl());
    savedLimits_ = TimeLimits::current();
    generousLimits();
    host_.resize(1100, 700);
    OverlayHost::instance().clear();
    OverlayHost::instance().setHost(&host_);
    std::vector<RouteDef> routes = appRoutes();
    const QStringList replaced = standIns();
    for (RouteDef& route : routes) {
      if (replaced.contains(route.name)) {
        route.build = [] { return new RouteStandIn(Navigator::arguments()); };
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
    if (shell_) {
      delete shell_;  // and the navigator it holds
    } else {
      delete navigator_;
    }
    // Whatever waited on a route's result resumes now, not in the next test
    // (nor never, after the last one).
    handleQueued();
    for (const char* box : openedBoxes()) {
      vesko::Vesko().deleteBoxFromDisk(box);
    }
    Appearance::instance().setDark(false);
    TimeLimits::current() = savedLimits_;
    DeploymentSettings::instance().setApiBase(savedBase_);
    Services::instance().reset();
  }

  // Keys go through the application's keyboard map from now on (Esc is the
  // platform back), as under the application's shell.
  void useKeyMap() {
    shell_ = new AppShell(navigator_, &host_);
    shell_->resize(host_.size());
    shell_->show();
  }

  // The routes that open stand-ins instead of their screens ("/home" is the first).
  virtual QStringList standIns() const { return {"/home"}; }
  // The record-store boxes a test may open; deleted after it.
  virtual std::vector<const char*> openedBoxes() const { return {}; }

  Preferences& prefs() { return myService().prefs(); }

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
      ADD_FAILURE() << "on top: " << navigator_->currentRoute().toStdString();
    }
    return page;
  }

  // Opens `route` as open() does; the outcome fills in when the route closes.
  template <class Page>
  Page* openRecording(const QString& route,
                      std::shared_ptr<RouteOutcome> outcome,
                      const QVariant& arguments = {}) {
    detach(recordOutcome(navigator_->open(route, arguments), std::move(outcome)));
    Page* page = nullptr;
    runUntil([&] { return (page = qobject_cast<Page*>(navigator_->topPage())) != nullptr; });
    if (!page) {
      ADD_FAILURE() << "on top: " << navigator_->currentRoute().toStdString();
    }
    return page;
  }

  // The page of a stand-in route on top, or null.
  RouteStandIn* standIn() const { return dynamic_cast<RouteStandIn*>(navigator_->topPage()); }

  // Back from the route on top with `result`. Snackbars go first: a request
  // of an earlier test may still fail into this one's overlay.
  void backWith(const QVariant& result = {}) {
    OverlayHost::instance().clear();
    navigator_->back(result);
  }

  // The form fields of the requests to `path`, each as "name=value" joined by "&".
  QStringList bodiesTo(const QString& path) const {
    QStringList bodies;
    for (const FakeBackend::Request& request : backend_.requestsTo(path)) {
      QStringList fields;
      for (const auto& [name, value] : request.formFields()) {
        fields << name + "=" + value;
      }
      bodies << fields.join("&");
    }
    return bodies;
  }
  // Waits until `count` requests went to `path`.
  bool requestsReach(const QString& path, int count) const {
    return runUntil([&] { return backend_.requestsTo(path).size() >= count; });
  }

  static QString title(QWidget* page) { return page->findChild<MyAppBar*>()->titleLabel()->text(); }

  // Waits until `handling` shows `status`.
  static bool shows(HandlingWidget* handling, StatusRequest status) {
    return runUntil([&] { return handling->statusRequest() == status; });
  }

  // The picture a status view shows, "" when none.
  static QString pictureOn(const HandlingWidget* handling) {
    const QWidget* view = handling->statusView();
    const QWidget* picture = view ? view->findChild<QWidget*>("statusPicture") : nullptr;
    return picture ? picture->property("resource").toString() : QString();
  }

  static void tapCell(DataGrid* grid, int shownRow, int column) {
    QTableView* table = grid->tableView();
    const QModelIndex index = table->model()->index(shownRow, column);
    table->scrollTo(index);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
  }
  static void tapHeader(DataGrid* grid, int column) {
    QHeaderView* header = grid->tableView()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }
  // The texts of a menu's entries, each "text=data".
  static QStringList entries(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu ? menu->actions() : QList<QAction*>{}) {
      texts << action->text() + "=" + action->data().toString();
    }
    return texts;
  }

  // Opens the drop-down and waits for its list.
  static DropDownPanel* openMenu(DropMenuField* menu) {
    menu->open();
    runUntil([&] {
      return menu->panel() && menu->panel()->listState() != DropDownPanel::ListState::loading;
    });
    return menu->panel();
  }
  // Picks the entry shown as `text`, as a click does; false when there is none.
  static bool pickEntry(DropMenuField* menu, const QString& text) {
    DropDownPanel* panel = menu->panel() ? menu->panel() : openMenu(menu);
    for (int row = 0; panel && row < panel->model()->rowCount(); ++row) {
      if (panel->model()->index(row).data().toString() == text) {
        panel->activateRow(row);
        return true;
      }
    }
    return false;
  }
  // Presses a form's button and waits until its action has ended; the button
  // is ready for another press at once.
  static void pressBusy(ButtonDownload* button) {
    QPointer<BusyButton> busy = button->button();
    busy->setScheduler([](int, std::function<void()> fn) { fn(); });
    busy->press();
    runUntil([&] { return !busy || busy->state() != BusyButton::State::running; });
  }

  QString dialogTexts() const { return ::dialogTexts(navigator_); }
  // Waits until the dialog on top holds `text`.
  bool dialogShows(const QString& text) const {
    return runUntil([&] { return dialogTexts().contains(text); });
  }
  QPushButton* dialogButton(const char* name) const {
    return navigator_->isDialogOnTop() ? navigator_->topPage()->findChild<QPushButton*>(name)
                                       : nullptr;
  }

  TempHome home_;
  FakeBackend backend_;
  QWidget host_;
  Navigator* navigator_ = nullptr;
  AppShell* shell_ = nullptr;  // owned by host_, when useKeyMap() made it
  QString savedBase_;
  TimeLimits savedLimits_;
};
