// /API/msl/training_*.php and msl_team.php: the trainings that MSL staff give
// the representatives of a company (by `dbName`), listed per trainee, summed
// up, added, changed and deleted, and the company's MSL staff to name as
// trainers. Like the real backend, these endpoints do not check who makes a
// change.
#include <QDate>
#include <QJsonArray>
#include <QStringList>

#include "database.h"
#include "endpoint_answers.h"
#include "endpoints.h"
#include "report_rows.h"
#include "sandbox_data.h"
#include "sandbox_server.h"
#include "seed_msl_training.h"

namespace {

// Used by the three training queries, so their rows share the same keys and trainingSummary finds
// each column it reads. In training_data the unqualified names refer to the outer table t, because
// u exists only inside the subquery.
const char* const kTrainingColumns =
    "training_id, training_user_id, training_timestamp, training_date, training_name,"
    " training_zone, training_product, training_type, training_evaluation, training_trainer";

// Stops at the first text that is empty or only spaces. The handlers use it for required fields
// only; the optional zone is left out of their lists and stored as it comes.
bool trainingFieldsGiven(const SandboxRequest& request, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (request.value(QString::fromLatin1(name)).trimmed().isEmpty()) {
      return false;
    }
  }
  return true;
}

// The evaluation as stored: 0 when none is given (a plain training), else a
// whole number, which may be negative; nothing for another text.
std::optional<qint64> storedEvaluation(const QString& given) {
  const QString text = given.trimmed();
  if (text.isEmpty()) {
    // This is an optional that holds 0, not an empty one. Callers test it with !evaluation, which
    // asks whether a value is present, so a training without an evaluation is accepted.
    return 0;
  }
  bool ok = false;
  // " -3 " is read as -3, while "7.5", "good" and a number too large for 64 bits leave ok false
  // and make the request fail. isId is not used here because the value may be negative.
  const qint64 number = text.toLongLong(&ok);
  return ok ? std::optional<qint64>(number) : std::nullopt;
}

QJsonArray trainingRows(const QList<QVariantMap>& rows) {
  QJsonArray list;
  for (const QVariantMap& row : rows) {
    list.append(toJson(row));
  }
  return list;
}

// The latest of the trainings' dates ("yyyy-M-d"); the last one's text when
// none reads as a date.
QString lastTrainingDate(const QList<QVariantMap>& trainings) {
  // The list must not be empty, as last() has no element to return then; training_details checks
  // this before it asks for a summary. Starting with the last text provides the fallback when the
  // loop finds no valid date.
  QString last = trainings.last()["training_date"].toString();
  QDate latest;
  for (const QVariantMap& training : trainings) {
    const QString text = training["training_date"].toString();
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-M-d"));
    // The order of ids need not be the order of dates, so each row is compared. For "2025-3-9",
    // "2025-12-1" and "soon" the start value is "soon", then March and December replace it in
    // turn, and "soon" is skipped as invalid, leaving "2025-12-1". With equal dates the later row
    // wins.
    if (date.isValid() && (!latest.isValid() || date >= latest)) {
      latest = date;
      last = text;
    }
  }
  return last;
}

// The summary of a trainee's trainings: the kinds and the items of all of
// them joined with ", ", the average evaluation of the role plays as the
// database's decimal text (null without role plays).
QJsonObject trainingSummary(const QList<QVariantMap>& trainings) {
  QStringList kinds;
  QStringList items;
  qint64 sum = 0;
  int rolePlays = 0;
  for (const QVariantMap& training : trainings) {
    // Every training adds one entry to both lists, repeats included, so two trainings of the same
    // type show that type twice.
    kinds << training["training_type"].toString();
    items << training["training_product"].toString();
    // A substring test, sensitive to case, so a type that holds more text around "Role Play"
    // counts as well. Evaluations of other types are left out of the sum; the stored 0 of a plain
    // training would otherwise pull the average down.
    if (training["training_type"].toString().contains(QLatin1String("Role Play"))) {
      sum += training["training_evaluation"].toLongLong();
      ++rolePlays;
    }
  }
  // The rows come in the order of training_id, so this is the training added last. It supplies the
  // name and zone, while the date is searched separately and may belong to another row.
  const QVariantMap& last = trainings.last();
  return {{"concatenated_type", kinds.join(QStringLiteral(", "))},
          {"concatenated_item", items.join(QStringLiteral(", "))},
          {"average_evaluation",
           rolePlays == 0 ? QJsonValue(QJsonValue::Null)
                          : QJsonValue(QString::number(double(sum) / rolePlays, 'f', 4))},
          {"training_name", last["training_name"].toString()},
          {"training_zone", last["training_zone"].toString()},
          {"training_date", lastTrainingDate(trainings)},
          {"training_user_id", last["training_user_id"].toLongLong()}};
}

void addTrainingLists(SandboxServer& server, SandboxData& data) {
  // One row per trainee: the trainee's latest training.
  server.addEndpoint("/API/msl/training_data.php", [&data](const SandboxRequest& request) {
    // The subquery finds the highest training_id for the outer row's trainee and company. Its
    // company condition matters: if trainee 5 had training 10 here and 12 in another company, the
    // maximum would be 12 without it, and the trainee would vanish from this list.
    return answer("success",
                  trainingRows(data.db().query(
                      QStringLiteral("SELECT %1 FROM msl_trainings t WHERE training_db = ? AND"
                                     " training_id = (SELECT MAX(training_id) FROM msl_trainings u"
                                     " WHERE u.training_db = t.training_db AND"
                                     " u.training_user_id = t.training_user_id)"
                                     " ORDER BY training_name, training_user_id")
                          .arg(QLatin1String(kTrainingColumns)),
                      {request.value("dbName")})));
  });

  server.addEndpoint("/API/msl/training_more_details.php", [&data](const SandboxRequest& request) {
    if (!isId(request.value("userID"))) {
      return answer("fail");
    }
    // Returns every training of the one trainee, oldest id first, where training_details condenses
    // the same rows into a single summary.
    return answer("success", trainingRows(data.db().query(
                                 QStringLiteral("SELECT %1 FROM msl_trainings WHERE training_db = ?"
                                                " AND training_user_id = ? ORDER BY training_id")
                                     .arg(QLatin1String(kTrainingColumns)),
                                 {request.value("dbName"), request.value("userID").toLongLong()})));
  });

  server.addEndpoint("/API/msl/training_details.php", [&data](const SandboxRequest& request) {
    if (!isId(request.value("userID"))) {
      return answer("fail");
    }
    // The ORDER BY is needed by trainingSummary, which treats the last element as the newest
    // training and joins the types and products in this order.
    const QList<QVariantMap> trainings =
        data.db().query(QStringLiteral("SELECT %1 FROM msl_trainings WHERE training_db = ?"
                                       " AND training_user_id = ? ORDER BY training_id")
                            .arg(QLatin1String(kTrainingColumns)),
                        {request.value("dbName"), request.value("userID").toLongLong()});
    QJsonArray rows;
    // Guards the calls to last() in the summary. A trainee without trainings gets "success" with
    // an empty list, not "fail".
    if (!trainings.isEmpty()) {
      rows.append(trainingSummary(trainings));
    }
    return answer("success", rows);
  });
}

void addTrainingChanges(SandboxServer& server, SandboxData& data) {
  server.addEndpoint("/API/msl/training_insert.php", [&data](const SandboxRequest& request) {
    const std::optional<qint64> evaluation = storedEvaluation(request.value("evaluation"));
    // evaluation is tested for presence first, since *evaluation is read further down. Of the
    // inserted texts only the zone may be empty; dbName is not checked either.
    if (!evaluation || !isId(request.value("userID")) ||
        !trainingFieldsGiven(request,
                             {"timeStamp", "date", "name", "products", "type", "trainer"})) {
      return answer("fail");
    }
    data.db().query(
        "INSERT INTO msl_trainings (training_db, training_user_id, training_timestamp,"
        " training_date, training_name, training_zone, training_product, training_type,"
        " training_evaluation, training_trainer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {request.value("dbName"), request.value("userID").toLongLong(), request.value("timeStamp"),
         request.value("date"), request.value("name"), request.value("zone"),
         request.value("products"), request.value("type"), *evaluation, request.value("trainer")});
    return answer("success");
  });

  server.addEndpoint("/API/msl/training_edit_new.php", [&data](const SandboxRequest& request) {
    const std::optional<qint64> evaluation = storedEvaluation(request.value("evaluation"));
    if (!evaluation || !isId(request.value("trainingID")) ||
        !trainingFieldsGiven(request, {"date", "products", "type", "trainer"})) {
      return answer("fail");
    }
    // Trainee, name, zone and timestamp keep their inserted values, so the edit requires fewer
    // fields than the insert. An edit without an evaluation passes storedEvaluation as 0 and
    // overwrites the earlier number.
    data.db().query(
        "UPDATE msl_trainings SET training_date = ?, training_product = ?, training_type = ?,"
        " training_evaluation = ?, training_trainer = ? WHERE training_db = ? AND training_id = ?",
        {request.value("date"), request.value("products"), request.value("type"), *evaluation,
         request.value("trainer"), request.value("dbName"),
         request.value("trainingID").toLongLong()});
    // Reads the change count of the update above, so no other statement may come between them. No
    // matching row in this company means "fail".
    return data.db().changes() > 0 ? answer("success") : answer("fail");
  });

  server.addEndpoint("/API/msl/training_delete.php", [&data](const SandboxRequest& request) {
    if (!isId(request.value("trainingID"))) {
      return answer("fail");
    }
    // The company is part of the condition, so an id alone is not enough to remove a training of
    // another company.
    data.db().query("DELETE FROM msl_trainings WHERE training_db = ? AND training_id = ?",
                    {request.value("dbName"), request.value("trainingID").toLongLong()});
    return data.db().changes() > 0 ? answer("success") : answer("fail");
  });

  // The company's MSL and MSL Junior accounts other than the asking user.
  server.addEndpoint("/API/msl/msl_team.php", [&data](const SandboxRequest& request) {
    // This endpoint reads the users table and selects by the request's company, where the training
    // endpoints select by dbName; hence the extra check on the database.
    if (!isUsersDatabase(request) || !isId(request.value("userID"))) {
      return answer("fail");
    }
    // trainingRows only turns rows into JSON, so it serves here too, although these rows hold just
    // users_id and users_name. The condition users_id <> ? takes the asking user out of the list.
    return answer("success",
                  trainingRows(data.db().query(
                      "SELECT users_id, users_name FROM users WHERE users_company = ?"
                      " AND users_position IN ('MSL', 'MSL Junior') AND users_id <> ?"
                      " ORDER BY users_name",
                      {request.value("company"), request.value("userID").toLongLong()})));
  });
}

}  // namespace

// The demo trainings are written before the endpoints exist, so the first request already sees
// them. data has to stay alive as long as the server may call the handlers, which hold it by
// reference.
void addMslTrainingEndpoints(SandboxServer& server, SandboxData& data) {
  seedMslTrainings(data, QStringLiteral("DemoPharma"));
  addTrainingLists(server, data);
  addTrainingChanges(server, data);
}
