#pragma once

// The plan calendars against the fake backend: a signed-in representative of
// DemoPharma (requests_fixture.h gives the backend, the short time limits, a
// root navigator and the snackbar host), the record store in the home
// folder's Documents, and readers of the plan boxes and the snackbars.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QStringList>

#include "control/plan/my_plan_con.h"
#include "control/plan/new_team_plan_con.h"
#include "model/db/json_value.h"
#include "requests_fixture.h"
#include "vesko/vesko.h"

// A plan row as the backend sends it.
inline QJsonObject planRecord(const QString& id,
                              const QString& date = "2026-03-02",
                              const QString& note = "Visit",
                              const QString& byId = "15") {
  return QJsonObject{{"plan_id", id},
                     {"plan_date", date},
                     {"plan_name", "Rana Haddad"},
                     {"plan_note", note},
                     {"plan_by_id", byId}};
}

inline QJsonObject answerWith(const QJsonArray& rows) {
  return QJsonObject{{"status", "success"}, {"data", rows}};
}

class PlanTest : public RequestsTest {
 protected:
  static constexpr const char* kFetch = "/API/plan/new_fetch_plan.php";
  static constexpr const char* kTeam = "/API/plan/new_fetch_team_plan.php";
  static constexpr const char* kInsert = "/API/plan/new_plan_insert.php";
  static constexpr const char* kUpdate = "/API/plan/new_plan_update.php";

  void SetUp() override {
    RequestsTest::SetUp();
    vesko::Vesko().init(QDir(home_.path()).filePath("Documents").toStdString());
    Preferences& p = prefs();
    p.setString("id", "15");
    p.setString("username", "Rana Haddad");
    p.setString("position", "Medical Rep.");
    p.setString("zone", "البصرة,النجف");
    p.setString("rule", "0");
    p.setString("company", "DemoPharma");
    p.setBool("logedIn", true);
    host_.show();
  }

  void TearDown() override {
    Services::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char* box : {"planBox", "teamPlanBox"}) {
      vesko::Vesko().deleteBoxFromDisk(box);
    }
    RequestsTest::TearDown();
  }

  static std::shared_ptr<vesko::BoxImpl<vesko::Value>> box(const char* name) {
    auto& engine = vesko::Vesko();
    return engine.isBoxOpen(name) ? engine.box<vesko::Value>(name)
                                  : engine.openBox<vesko::Value>(name);
  }
  static void fill(const char* name, const QList<QJsonObject>& records) {
    for (const QJsonObject& record : records) {
      box(name)->add(storedFromJson(record));
    }
  }
  // The box's records as "key=json", in key order.
  static QStringList contents(const char* name) {
    QStringList entries;
    const auto open = box(name);
    auto key = open->keys().begin();
    for (const vesko::Value& value : open->values()) {
      const QJsonValue json = jsonFromStored(value);
      entries << QString::fromStdString((*key).toString()) + "=" +
                     QString::fromUtf8(
                         QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
      ++key;
    }
    return entries;
  }
  static qint64 fileSize(const char* name) {
    return QFileInfo(QString::fromStdString(box(name)->path())).size();
  }

  // Every snackbar shown and queued, as "title: message" (and " (success)"
  // for a success), closing each.
  static QStringList snackbars() {
    QStringList shown;
    for (int i = 0; i < 10 && OverlayHost::instance().hasSnackbar(); ++i) {
      runUntil([] { return OverlayHost::instance().showing(); });
      QWidget* widget = OverlayHost::instance().currentWidget();
      auto* title = widget ? widget->findChild<QLabel*>("snackTitle") : nullptr;
      auto* message = widget ? widget->findChild<QLabel*>("snackMessage") : nullptr;
      auto* icon = widget ? widget->findChild<QWidget*>("snackIcon") : nullptr;
      shown << (title ? title->text() : QString()) + ": " +
                   (message ? message->text() : QString()) +
                   (icon && icon->property("success").toBool() ? " (success)" : "");
      OverlayHost::instance().closeCurrent();
    }
    return shown;
  }

  // A controller registered as its screen would register it, once its first
  // synchronisation has ended.
  template <class Con>
  std::shared_ptr<Con> started() {
    auto controller = Services::instance().put(std::make_shared<Con>());
    EXPECT_TRUE(runUntil([&] { return !controller->isLoading; }));
    EXPECT_TRUE(runUntil([&] { return !backend_.busy(); }));
    return controller;
  }

  // The plan identifiers a controller shows, in order.
  static QStringList shownIds(const PlanCalendarCon& controller) {
    QStringList ids;
    for (const vesko::Value& value : controller.plans) {
      ids << QString::fromStdString(value.as<vesko::Map>().find("plan_id")->as<std::string>());
    }
    return ids;
  }
};
