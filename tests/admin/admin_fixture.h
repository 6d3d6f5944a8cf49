/*
 * Gives the tests of user administration one ready stage: a signed-in user, a fake backend with
 * prepared answers, and a navigator holding both administration screens. A test prepares answers,
 * opens a screen or a bare controller, clicks through the dialog and card helpers, and then
 * compares the recorded requests with the expected fields. Clicks in cards and menus are real
 * mouse events, so the delegate's geometry and the menu's layout are exercised as well. The
 * recorded requests are shared state: loaded() empties them after the first load, while
 * openScreen() leaves that load's request in the record.
 */
#pragma once

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QMenu>
#include <QTest>

#include "control/dashbord/dashbord_con.h"
#include "control/dashbord/mini_dashbord_con.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "qt_print.h"
#include "signin_fixture.h"
#include "state/async.h"
#include "test_limits.h"
#include "view/dashbord/dashbord_view.h"
#include "view/dashbord/mini_dashbord_view.h"
#include "view/dashbord/user_list_model.h"
#include "view/dashbord/users_panel.h"
#include "widgets/busy_button.h"
#include "widgets/drop_down_model.h"

using Fields = QList<QPair<QString, QString>>;

// A signed-in H.R. user of "DemoPharma" (zones of a leader in the
// preferences too) against the fake backend, with a time server, the two
// administration screens on their routes and every endpoint answering
// "success" until a test says otherwise.
class AdminTest : public SignInTest {
 protected:
  static constexpr const char* kList = "/API/dashbord/dashbord.php";
  static constexpr const char* kMiniList = "/API/dashbord/mini_dashboard.php";
  static constexpr const char* kSend = "/API/notification/send_notfication.php";

  // The base class must run first, because it creates the navigator that is replaced here by one
  // knowing the administration routes. Preferences and answers are in place before a test opens a
  // list screen, so its first load already finds the company, the zones and one row.
  void SetUp() override {
    SignInTest::SetUp();
    delete navigator_;
    navigator_ = new Navigator({{"/home", [] { return new QWidget; }},
                                {"/DashbordView", [] { return new DashbordView; }},
                                {"/MiniDashbordView", [] { return new MiniDashbordView; }}},
                               0, &host_);
    // Host and navigator get a real size and are shown, since the helpers compute click positions
    // from laid-out rectangles.
    navigator_->resize(800, 900);
    host_.resize(800, 900);
    host_.show();
    navigator_->startWith("/home");
    prefs().setString("company", "DemoPharma");
    // Two zones joined by a comma without a space, unlike the ", " form that rows can carry in
    // users_zone.
    prefs().setString("zone", "البصرة,النجف");
    answerList(kList, {rep(7, "Rana Haddad", "Medical Rep.", 1)});
    answerList(kMiniList, {rep(7, "Rana Haddad", "Medical Rep.", 1)});
    // These endpoints answer with a bare status and no "data" member; only the two list endpoints
    // return rows.
    for (const char* path : {kSend, "/API/dashbord/approve.php", "/API/dashbord/deactive.php",
                             "/API/dashbord/upgrade.php", "/API/dashbord/updateUserZone.php",
                             "/API/dashbord/deleteuser.php", "/API/users/addNewUser.php"}) {
      backend_.answerJson(path, QJsonObject{{"status", "success"}});
    }
  }

  // An answer that never comes.
  static FakeBackend::Answer stalled() {
    FakeBackend::Answer answer;
    answer.behaviour = FakeBackend::Behaviour::stall;
    return answer;
  }

  static QJsonObject rep(int id,
                         const QString& name,
                         const QString& position,
                         const QJsonValue& approved,
                         const QString& zone = "البصرة",
                         const QString& image = "photo7.jpg") {
    QJsonObject row{{"users_id", id},     {"users_email", QString("user%1@kestalon.demo").arg(id)},
                    {"users_zone", zone}, {"users_image", image},
                    {"users_rule", 0},    {"users_company", "DemoPharma"}};
    if (!name.isEmpty()) {
      row.insert("users_name", name);
    }
    if (!position.isEmpty()) {
      row.insert("users_position", position);
    }
    if (!approved.isUndefined()) {
      row.insert("users_approved", approved);
    }
    return row;
  }

  // A pending account: no name yet.
  static QJsonObject pending(int id, const QString& email, const QString& image = "") {
    // Leaves out users_name, users_position and users_zone altogether instead of sending them
    // empty, although users_approved is already 1.
    return QJsonObject{{"users_id", id},       {"users_email", email},
                       {"users_image", image}, {"users_approved", 1},
                       {"users_rule", 0},      {"users_company", "DemoPharma"}};
  }

  // An empty `rows` still sends "data" as an empty array, which is a successful answer with no
  // users.
  void answerList(const char* path, const QJsonArray& rows) {
    backend_.answerJson(path, QJsonObject{{"status", "success"}, {"data", rows}});
  }

  // The fields of every request to `path`, in order.
  QList<Fields> sentTo(const QString& path) const {
    QList<Fields> all;
    for (const auto& request : backend_.requestsTo(path)) {
      all << request.formFields();
    }
    return all;
  }

  // The notification fields sent, each time stamp checked and replaced by "T".
  QList<Fields> notifications() const {
    // The stamp is found by position, not by key: index 1 has to stay "timestamp", as in
    // notification(). Its value depends on when the request was made, so it is checked for its
    // format, such as "2026-02-03 08:15:00", and then made constant for an exact comparison.
    QList<Fields> all = sentTo(kSend);
    for (Fields& fields : all) {
      if (fields.size() > 1) {
        EXPECT_TRUE(QDateTime::fromString(fields[1].second, "yyyy-MM-dd HH:mm:ss").isValid());
        fields[1].second = "T";
      }
    }
    return all;
  }

  // The expected counterpart of one entry of notifications(). Fields is a list, so the order of
  // the pairs counts in a comparison; id "7" gives the topic "user7".
  static Fields notification(const QString& title, const QString& body, const QString& id) {
    return {{"dbName", "DemoPharma"}, {"timestamp", "T"}, {"title", title}, {"body", body},
            {"topic", "user" + id},   {"content", ""},    {"type", "none"}, {"page", "none"}};
  }

  // The request paths, in the order received.
  QStringList paths() const {
    QStringList all;
    for (const auto& request : backend_.requests()) {
      all << request.path;
    }
    return all;
  }

  // A registered, loaded controller (as its screen would have it).
  template <class Con>
  std::shared_ptr<Con> loaded(const char* path) {
    // The wait ends on any status other than loading, so a failed load gets through too. After the
    // check for exactly one request the record is cleared, and what a test counts later comes from
    // its own actions.
    auto controller = Services::instance().put(std::make_shared<Con>());
    EXPECT_TRUE(runUntil([&] { return controller->lastLoad != StatusRequest::loading; }));
    EXPECT_EQ(backend_.requestsTo(path).size(), 1);
    backend_.clearRequests();
    return controller;
  }

  // Clicks the button of that name in the dialog on top.
  bool pressInDialog(const QString& name) {
    // Returns false when no dialog is on top or nothing in it has that name, so a button of the
    // page beneath is never pressed by mistake.
    if (!navigator_->isDialogOnTop()) {
      return false;
    }
    QWidget* top = navigator_->topPage();
    if (auto* button = top->findChild<QAbstractButton*>(name)) {
      button->click();
      return true;
    }
    // Tried only after no QAbstractButton has the name; a BusyButton is triggered through press()
    // instead of click().
    if (auto* busy = top->findChild<BusyButton*>(name)) {
      busy->press();
      return true;
    }
    return false;
  }

  // Null means either that no dialog is on top or that it has no child of this type and name.
  template <class T>
  T* inDialog(const QString& name) const {
    return navigator_->isDialogOnTop() ? navigator_->topPage()->findChild<T*>(name) : nullptr;
  }

  // Ticks or unticks one zone in the zone dialog's list.
  bool toggleZone(const QString& zone) {
    auto* zones = inDialog<CustomDropMenuMulti>("zoneChoice");
    if (!zones) {
      return false;
    }
    // The panel is fetched after opening, and the list stays open afterwards, so several zones can
    // be toggled in successive calls.
    if (!zones->isOpen()) {
      zones->open();
    }
    DropDownPanel* panel = zones->panel();
    for (int row = 0; panel && row < panel->model()->rowCount(); ++row) {
      // The text must match exactly; an unknown zone changes nothing and returns false.
      if (panel->model()->itemAt(row).toString() == zone) {
        panel->activateRow(row);
        return true;
      }
    }
    return false;
  }

  // Opens the screen and waits for its first load.
  template <class View>
  View* openScreen(const QString& route) {
    // The navigation is not awaited, and the top page is read straight afterwards, so open() must
    // have put the page there before it returns. If another type is on top, the expectation fails
    // but the test goes on with a null view.
    detach(navigator_->open(route));
    auto* view = qobject_cast<View*>(navigator_->topPage());
    EXPECT_NE(view, nullptr);
    runFor(50);
    return view;
  }

  // Clicks the card button (menu or delete) of the row shown as `text`.
  static bool clickCardButton(UsersPanel* panel, const QString& text) {
    QListView* list = panel->list();
    for (int row = 0; row < panel->model()->rowCount(); ++row) {
      const QModelIndex index = panel->model()->index(row);
      if (index.data().toString() == text) {
        // Scrolling comes first because visualRect() is relative to the viewport: the click on a
        // row outside the visible part would miss it.
        list->scrollTo(index);
        // The button is an area the delegate reports, not a widget of its own, so the click goes
        // to the viewport at the centre of that area. With equal texts, the first row is taken.
        const QRect button = panel->delegate()->buttonRect(list->visualRect(index), index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
        return true;
      }
    }
    return false;
  }

  // The entries of the open card menu.
  static QStringList menuEntries(UsersPanel* panel) {
    // Reads each action's data, not its visible text; chooseInMenu() matches on the same value.
    QStringList texts;
    for (QAction* action : panel->menu()->actions()) {
      texts << action->data().toString();
    }
    return texts;
  }

  // The menu has to be open already, normally through clickCardButton(). The click lands on the
  // entry's own geometry, so it takes the same path as a user's click.
  static bool chooseInMenu(UsersPanel* panel, const QString& entry) {
    QMenu* menu = panel->menu();
    for (QAction* action : menu->actions()) {
      if (action->data().toString() == entry) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return true;
      }
    }
    return false;
  }
};
