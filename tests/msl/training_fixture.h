/*
 * Builds one training row as the training endpoints name its fields, and gives the tests a fixture
 * that holds the endpoint paths. Tests derive from the fixture and use the same constants to
 * script an answer and to read back what was sent there, so a path stands in one place.
 */
#pragma once

// The training screens against the fake backend, signed in as the demo MSL
// "Omar Saleh" (id "7"), with the rows the training endpoints send.
#include <QJsonArray>
#include <QJsonObject>

#include "msl_fixture.h"

inline QJsonObject trainingRow(int id,
                               const QString& name,
                               int userId = 41,
                               const QString& type = QStringLiteral("Training, Role Play"),
                               int evaluation = 8,
                               const QString& trainer = QStringLiteral("Omar Saleh")) {
  // Ids and the evaluation go in as JSON numbers, while the timestamp has padded parts and the
  // date has not: "2026-03-16" against "2026-3-16".
  return QJsonObject{{"training_id", id},
                     {"training_user_id", userId},
                     {"training_timestamp", "2026-03-16 09:05:00"},
                     {"training_date", "2026-3-16"},
                     {"training_name", name},
                     {"training_zone", "البصرة"},
                     {"training_product", "Amoxiclav 625 mg, Others"},
                     {"training_type", type},
                     {"training_evaluation", evaluation},
                     {"training_trainer", trainer}};
}

class TrainingTest : public MslTest {
 public:
  static constexpr const char* kTrainees = "/API/msl/training_data.php";
  static constexpr const char* kRecords = "/API/msl/training_more_details.php";
  static constexpr const char* kSummary = "/API/msl/training_details.php";
  static constexpr const char* kTrainingInsert = "/API/msl/training_insert.php";
  static constexpr const char* kTrainingEdit = "/API/msl/training_edit_new.php";
  static constexpr const char* kTrainingDelete = "/API/msl/training_delete.php";
  static constexpr const char* kTeam = "/API/msl/msl_team.php";
  static constexpr const char* kItems = "/API/report/report_item.php";

 protected:
  // Replaces the base's list, so both boxes the form tests fill, trainees and products, have to be
  // named here.
  std::vector<const char*> openedBoxes() const override { return {"userBox", "item"}; }
};
