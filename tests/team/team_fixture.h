#pragma once

// Leave, needs and announcement screens against the fake backend: a user of
// DemoPharma signed in as one of the demo roles (signin_fixture.h gives the
// backend, the time server, short time limits and the snackbar host), the
// record store in the home folder's Documents, and the application's route
// table with a plain home page.
#include <QAbstractButton>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QStringList>
#include <QTest>

#include "grid_taps.h"
#include "model/design/drop_menu_field.h"
#include "plain_home_routes.h"
#include "qt_print.h"
#include "request_reads.h"
#include "screen_actions.h"
#include "signin_fixture.h"
#include "state/async.h"
#include "vesko/vesko.h"
#include "wait.h"
#include "widgets/date_picker.h"
#include "widgets/drop_down_model.h"
#include "widgets/drop_down_panel.h"

// The demo roles: identifier, name, position, zones and rule.
struct TeamMember {
  const char* id;
  const char* name;
  const char* position;
  const char* zone;
  const char* rule;
};
inline constexpr TeamMember kRepresentative{"15", "Rana Haddad", "Medical Rep.", "البصرة", "0"};
inline constexpr TeamMember kLeader{"3", "Layla Karim", "Team leader", "البصرة,النجف", "1"};
inline constexpr TeamMember kHumanResources{"4", "Sara Nouri", "H.R.", "بغداد /الكرخ", "2"};

inline QJsonObject answerOf(const QJsonValue& data, const char* status = "success") {
  return QJsonObject{{"status", status}, {"data", data}};
}
inline QJsonObject statusOnly(const char* status) {
  return QJsonObject{{"status", status}};
}

class TeamTest : public SignInTest {
 protected:
  static constexpr const char* kSend = "/API/notification/send_notfication.php";

  void SetUp() override {
    SignInTest::SetUp();
    vesko::Vesko().init(QDir(home_.path()).filePath("Documents").toStdString());
    delete navigator_;
    navigator_ = new Navigator(routesWithPlainHome(), 0, &host_);
    host_.resize(1000, 720);
    navigator_->resize(host_.size());
    navigator_->startWith("/home");
    host_.show();
    signInAs(kRepresentative);
    backend_.answerJson(kSend, statusOnly("success"));
  }

  void TearDown() override {
    EXPECT_TRUE(runUntil([&] { return !backend_.busy(); })) << "a request is still answered";
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
    }
    navigator_->dispose();
    Services::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vesko::Vesko().deleteBoxFromDisk("userBox");
    SignInTest::TearDown();
  }

  void signInAs(const TeamMember& member) {
    Preferences& p = prefs();
    p.setString("id", member.id);
    p.setString("username", QString::fromUtf8(member.name));
    p.setString("position", member.position);
    p.setString("zone", QString::fromUtf8(member.zone));
    p.setString("rule", member.rule);
    p.setString("company", "DemoPharma");
    p.setBool("logedIn", true);
  }

  // Opens `route` and waits until its page is on top.
  template <class Page>
  Page* open(const QString& route, const QVariant& arguments = {}) {
    detach(navigator_->open(route, arguments));
    Page* page = nullptr;
    runUntil([&] { return (page = qobject_cast<Page*>(navigator_->topPage())) != nullptr; });
    if (!page) {
      ADD_FAILURE() << "not on top: " << route.toStdString();
    }
    return page;
  }

  QStringList bodiesTo(const QString& path) const { return formBodiesTo(backend_, path); }

  // The next answer of `path` only, after `delayMs`.
  void answerOnce(const QString& path, const QJsonObject& json, int delayMs = 0) {
    FakeBackend::Answer answer;
    answer.body = QJsonDocument(json).toJson(QJsonDocument::Compact);
    answer.delayMs = delayMs;
    backend_.enqueue(path, answer);
  }

  // The notifications sent, each "topic | title | body | content", in order.
  QStringList notices() const {
    QStringList sent;
    for (const FakeBackend::Request& request : backend_.requestsTo(kSend)) {
      QMap<QString, QString> fields;
      for (const auto& [name, value] : request.formFields()) {
        fields.insert(name, value);
      }
      sent << QStringList{fields["topic"], fields["title"], fields["body"], fields["content"]}.join(
          " | ");
    }
    return sent;
  }

  // Waits until the backend has answered every request of a finished operation.
  bool settled(int ms = kWaitBoundMs) {
    runFor(50);
    return runUntil([&] { return !backend_.busy(); }, ms);
  }

  // Clicks the button with that text in the dialog on top; false without one.
  bool pressInDialog(const QString& text) { return pressDialogButton(navigator_, text); }

  // Opens the drop-down, waits for its list and activates the entry shown as
  // `text` (a multiple choice ticks it and stays open); false without one.
  static bool pickIn(DropMenuField* field, const QString& text) {
    if (!field->isOpen()) {
      field->open();
    }
    if (!runUntil([&] {
          return field->panel() && field->panel()->listState() != DropDownPanel::ListState::loading;
        })) {
      return false;
    }
    DropDownModel* model = field->panel()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      if (model->index(row).data(Qt::DisplayRole).toString() == text) {
        field->panel()->activateRow(row);
        return true;
      }
    }
    return false;
  }
  // The entries a drop-down's open list shows.
  static QStringList listed(DropMenuField* field) {
    QStringList texts;
    if (!field->isOpen()) {
      field->open();
    }
    runUntil([&] {
      return field->panel() && field->panel()->listState() != DropDownPanel::ListState::loading;
    });
    DropDownModel* model = field->panel() ? field->panel()->model() : nullptr;
    for (int row = 0; model && row < model->rowCount(); ++row) {
      texts << model->index(row).data(Qt::DisplayRole).toString();
    }
    field->closeMenu();
    return texts;
  }

  // Confirms `date` in the date picker that a tap on `field` opens.
  bool pickDate(QWidget* field, QDate date) {
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(6, 6));
    DatePicker* picker = nullptr;
    if (!runUntil([&] {
          return navigator_->isDialogOnTop() &&
                 (picker = navigator_->topPage()->findChild<DatePicker*>()) != nullptr;
        })) {
      return false;
    }
    picker->setSelectedDate(date);
    picker->confirm();
    return runUntil([&] { return !navigator_->isDialogOnTop(); });
  }

  // Fills the user cache as the core's download leaves it.
  static void cacheUsers(const QList<QStringList>& users) {
    vesko::List list;
    for (const QStringList& user : users) {
      list.emplace_back(vesko::Map{{"id", user[0].toStdString()},
                                   {"name", user[1].toStdString()},
                                   {"zone", user[2].toStdString()}});
    }
    auto& engine = vesko::Vesko();
    auto box = engine.isBoxOpen("userBox") ? engine.box<vesko::Value>("userBox")
                                           : engine.openBox<vesko::Value>("userBox");
    box->put("userList", std::move(list));
  }
};
