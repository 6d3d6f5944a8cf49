/*
 * Holds the JSON builders and the base fixture for tests of the MSL screens. The row builders make
 * single records, which go through successWith() into the answer the fake backend gives at one of
 * the fixture's endpoints. A test installs such answers, opens a screen, and works its row menu
 * with tapRow() and then choose(). The default author id of an activity is the signed-in MSL's, so
 * a row is the user's own unless the test passes another id.
 */
#pragma once

// The MSL screens on the application's route table against the fake backend,
// signed in as the demo MSL (id "7"), with the rows the backend sends.
#include <QJsonArray>
#include <QJsonObject>

#include "screen_fixture.h"
#include "view/msl/msl_row_menu.h"

inline QJsonObject activityRow(int id,
                               const QString& type,
                               int byId = 7,
                               const QString& date = QStringLiteral("2026-3-5"),
                               const QString& name = QStringLiteral("Round table")) {
  // Exactly one of the two helper members below is 1: "RTD" gives 1 and 0, and any other type
  // gives 0 and 1.
  const bool rtd = type == QLatin1String("RTD");
  return QJsonObject{{"activity_id", id},
                     {"activity_date", date},
                     {"activity_type", type},
                     {"activity_name", name},
                     {"activity_governorate", "البصرة"},
                     {"activity_lcation", "Basra Teaching Hospital"},
                     {"activity_by", "Omar Saleh"},
                     {"activity_by_id", byId},
                     {"rtdHelper", rtd ? 1 : 0},
                     {"eventHelper", rtd ? 0 : 1}};
}

inline QJsonObject assessmentRow(int id,
                                 const QString& name,
                                 const QString& quartile = QStringLiteral("Q1, 2026")) {
  // The total agrees with the six scores, 2 + 1 + 1 + 0 + 2 + 1 = 7, so a caller that changes one
  // has to keep them in step if the sum matters. Row 1 carries user id 41.
  return QJsonObject{{"assessment_id", id},
                     {"assessment_name", name},
                     {"assessment_zone", "البصرة"},
                     {"assessment_userID", 40 + id},
                     {"assessment_quartile", quartile},
                     {"assessment_a1", 2},
                     {"assessment_a2", 1},
                     {"assessment_a3", 1},
                     {"assessment_a4", 0},
                     {"assessment_a5", 2},
                     {"assessment_a6", 1},
                     {"assessment_total", 7},
                     {"assessment_by", "Omar Saleh"},
                     {"assessment_updated_by", "Omar Saleh"}};
}

inline QJsonObject successWith(const QJsonArray& rows) {
  return QJsonObject{{"status", "success"}, {"data", rows}};
}

// Has no "data" member at all, unlike successWith() with an empty array.
inline QJsonObject statusOnly(const char* status) {
  return QJsonObject{{"status", status}};
}

// The quartile list as the backend answers it, in the given order.
inline QJsonObject quartiles(const QStringList& names) {
  QJsonArray rows;
  for (const QString& name : names) {
    rows.append(QJsonObject{{"assessment_quartile", name}});
  }
  return successWith(rows);
}

class MslTest : public ScreenFixture {
 public:
  // The endpoints are public because case tables outside the class name them.
  static constexpr const char* kActivities = "/API/msl/activity_details.php";
  static constexpr const char* kActivityInsert = "/API/msl/activity_insert.php";
  static constexpr const char* kActivityEdit = "/API/msl/activity_edit.php";
  static constexpr const char* kActivityDelete = "/API/msl/activity_delete.php";
  static constexpr const char* kQuartiles = "/API/msl/assessment_by_quartile.php";
  static constexpr const char* kAssessments = "/API/msl/assessment_details.php";
  static constexpr const char* kAssessmentInsert = "/API/msl/assessment_insert.php";
  static constexpr const char* kAssessmentEdit = "/API/msl/assessment_edit.php";
  static constexpr const char* kAssessmentDelete = "/API/msl/assessment_delete.php";
  static constexpr const char* kUsers = "/API/users/users.php";

 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // Stored before the test body runs, so the role is in place when a screen opens.
    prefs().setString("position", "MSL");
  }

  std::vector<const char*> openedBoxes() const override { return {"userBox"}; }

  // Taps a shown row of `screen`'s grid; the row menu that opens, or null.
  template <class Screen>
  MslRowMenu* tapRow(Screen* screen, int shownRow, const char* cell = "name") {
    // Finds the column by name, so tests do not depend on the order of the columns.
    tapCell(screen->grid(), shownRow, screen->grid()->source()->columnIndex(cell));
    MslRowMenu* menu = nullptr;
    // The condition stores the menu it finds; when time runs out it is still null, so a test that
    // expects no menu waits the full limit.
    runUntil([&] { return (menu = shownMslRowMenu(screen)) != nullptr; }, 2000);
    return menu;
  }
  // Chooses the entry as a click does: the action runs and the menu closes.
  static void choose(MslRowMenu* menu, const QString& value) {
    // Both the menu and the named entry must exist, so the result of tapRow() needs a null check
    // first.
    menu->entry(value)->trigger();
    menu->close();
  }
};
