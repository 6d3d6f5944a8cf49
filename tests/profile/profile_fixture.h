#pragma once

#include <QAbstractButton>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "await.h"
#include "control/crud.h"
#include "model/design/drop_menu_field.h"
#include "plain_home_routes.h"
#include "requests_fixture.h"
#include "routes.h"
#include "screen_actions.h"
#include "services/push_messaging.h"
#include "signin_fixture.h"
#include "state/file_picker.h"
#include "wait.h"
#include "widgets/busy_button.h"
#include "widgets/date_picker.h"
#include "widgets/drop_down_panel.h"

// A push layer that refuses every request, as the desktop does, and records them.
class RefusingPush : public RecordingPush {
 public:
  QCoro::Task<> subscribeToTopic(QString topic) override {
    subscribed->append(topic);
    throw std::runtime_error("no push service");
    co_return;
  }
};

// RequestsTest with the application's route table, the shared Crud client, a
// recording push layer and a signed-in representative; pictures for the file
// picker are made in a temporary folder.
class ProfileTest : public RequestsTest {
 protected:
  void SetUp() override {
    RequestsTest::SetUp();
    Services::instance().put(std::make_shared<Crud>());
    auto push = std::make_unique<RecordingPush>();
    subscribed_ = push->subscribed;
    unsubscribed_ = push->unsubscribed;
    PushMessaging::setInstance(std::move(push));
    FilePicker::clearAnswers();
    delete navigator_;
    std::vector<RouteDef> table = routesWithPlainHome();
    navigator_ = new Navigator(table, 0, &host_);
    navigator_->resize(1000, 900);
    host_.resize(1000, 900);
    host_.show();
    prefs().setString("id", "15");
    prefs().setString("company", "DemoPharma");
    prefs().setString("username", "Rana Haddad");
    prefs().setString("position", "Medical Rep.");
    prefs().setString("zone", "البصرة");
  }

  void TearDown() override {
    FilePicker::clearAnswers();
    delete navigator_;
    navigator_ = nullptr;
    PushMessaging::setInstance(nullptr);
    RequestsTest::TearDown();
  }

  // A file of `size` bytes named `name` in the temporary folder.
  QString file(const QString& name, qint64 size = 1024) {
    const QString path = dir_.filePath(name);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(QByteArray(size, 'p'));
    return path;
  }

  QWidget* page() const { return navigator_->topPage(); }

  // The widget of the top page, a shown one before a hidden one (a block kept
  // for measuring), or else the newest shown one (the page under a dialog; a
  // replaced page may linger until it is released).
  template <class T>
  T* find(const char* name) const {
    const QString objectName = QString::fromLatin1(name);
    if (QWidget* top = navigator_->topPage()) {
      const QList<T*> found = top->findChildren<T*>(objectName);
      for (T* each : found) {
        if (each->isVisible()) {
          return each;
        }
      }
      if (!found.isEmpty()) {
        return found.first();
      }
    }
    T* newest = nullptr;
    for (T* each : navigator_->findChildren<T*>(objectName)) {
      if (!newest || each->isVisible()) {
        newest = each;
      }
    }
    return newest;
  }

  void type(const char* field, const QString& text) {
    auto* edit = find<QLineEdit>(field);
    ASSERT_NE(edit, nullptr) << field;
    typeKeys(edit, text);
  }

  // Ticks or chooses the item of a drop-down as a click in its list does.
  void choose(const char* field, const QString& item) {
    auto* menu = find<DropMenuField>(field);
    ASSERT_NE(menu, nullptr) << field;
    menu->open();
    DropDownPanel* panel = menu->panel();
    ASSERT_NE(panel, nullptr);
    for (int row = 0; row < panel->model()->rowCount(); ++row) {
      if (panel->model()->itemAt(row).toString() == item) {
        panel->activateRow(row);
        menu->closeMenu();
        return;
      }
    }
    FAIL() << "no item " << item.toStdString() << " in " << field;
  }

  // Taps the date field and confirms `date` in the picker it opens.
  void pickDate(const char* field, QDate date) {
    auto* edit = find<QLineEdit>(field);
    ASSERT_NE(edit, nullptr) << field;
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
    auto* picker = navigator_->topPage()->findChild<DatePicker*>();
    ASSERT_NE(picker, nullptr);
    picker->setSelectedDate(date);
    picker->confirm();
    ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  }

  // Presses the asynchronous button once it is idle and waits for its action.
  void press(const char* button) {
    auto* busy = find<BusyButton>(button);
    ASSERT_NE(busy, nullptr) << button;
    ASSERT_TRUE(pressAndWait(busy));
  }

  void click(const char* button) {
    auto* widget = find<QAbstractButton>(button);
    ASSERT_NE(widget, nullptr) << button;
    widget->click();
  }

  // Presses the dialog button with that text.
  bool pressDialog(const QString& text) { return pressDialogButton(navigator_, text); }

  bool waitForRoute(const QString& route) {
    return runUntil([&] {
      const QStringList names = navigator_->routeNames();
      return names.contains(route);
    });
  }

  bool waitForDialog(const QString& text) {
    return runUntil([&] { return dialogTexts().contains(text); });
  }

  // The parts of the last multipart request to `path`: "name" or "name=file".
  QStringList partNames(const QString& path) const { return lastPartNames(backend_, path); }

  static QJsonObject userRow() {
    return QJsonObject{{"users_id", 15},
                       {"users_name", "رنا حداد سالم"},
                       {"users_position", "Medical Rep."},
                       {"users_email", "rep@kestalon.demo"},
                       {"users_zone", "البصرة"},
                       {"users_adress", "البصرة"},
                       {"users_birth", "1992-4-17"},
                       {"users_hiring", "2019-9-1"},
                       {"users_phone", "07700000001"},
                       {"users_creation", "2019-09-01 09:12:44"},
                       {"users_image", "user15_a.png"}};
  }

  static QJsonObject success(const QJsonValue& data = QJsonValue()) {
    QJsonObject answer{{"status", "success"}};
    if (!data.isNull()) {
      answer.insert("data", data);
    }
    return answer;
  }

  QTemporaryDir dir_;
  std::shared_ptr<QStringList> subscribed_;
  std::shared_ptr<QStringList> unsubscribed_;
};
