// /API/plan/: the own plans of a user, adding a plan, changing its note, and
// the team plans a user may follow by role and zones; seed plans of the demo
// representative and the demo MSL over this month and the next.
#include <QDate>
#include <QJsonArray>

#include "endpoint_answers.h"
#include "endpoints.h"
#include "report_rows.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

namespace {

// The key is the pair of company and plan_id, so two companies may use the same plan_id. Dates are
// ISO text, which sorts in date order. The table keeps SQLite's implicit rowid, which the fetch
// queries use to order plans of the same day.
const char* const kPlanSchema = R"(
CREATE TABLE IF NOT EXISTS plans (
  plan_db TEXT NOT NULL,
  plan_id TEXT NOT NULL,
  plan_date TEXT NOT NULL,
  plan_name TEXT NOT NULL,
  plan_note TEXT NOT NULL,
  plan_by_id TEXT NOT NULL,
  PRIMARY KEY (plan_db, plan_id)
);
)";

// Days are relative to the current month, so the seeded plans lie around the day on which the
// database is first filled.
struct PlanSeed {
  int monthsAhead;  // 0 this month, 1 the next
  int day;          // moved to the Saturday when it falls on a Friday, the off day
  const char* note;
};

// The position in the list becomes the number in the plan_id, counted from 1.
const PlanSeed kRepresentativePlans[] = {
    {0, 3, "Visit Dr. Ali Hassan at Al-Ashar clinic with the Cardiolol samples"},
    {0, 8, "زيارة صيدليات العشار وتوزيع البروشورات"},
    {0, 13, "Follow up the pre-bounce of Al-Shifa drug store"},
    {0, 18, "Morning visits in Abu Al-Khasib, afternoon in Al-Zubair"},
    {0, 24, "اجتماع الفريق الأسبوعي مع قائدة الفريق"},
    {1, 2, "Vitamax D3 campaign: paediatric clinics of Al-Maqal"},
    {1, 9, "Visit Dr. Noor Salim, ask about the new prescriptions"},
    {1, 15, "Collect the monthly inventory lists"},
    {1, 22, "زيارة مستشفى البصرة العام - قسم القلبية"},
};

const PlanSeed kMslPlans[] = {
    {0, 5, "Round table on anticoagulants at Al-Yarmouk hospital"},
    {0, 11, "Field coaching with the Rusafa representatives"},
    {0, 20, "تقييم أداء المندوبين في الرصافة"},
    {1, 4, "Training: selling skills for the new team members"},
    {1, 17, "Scientific evening with the cardiologists of Baghdad"},
};

// Turns a seed into an ISO date. With today 2024-01-31 and the seed {1, 2}, month is 2024-02-01
// and day 2024-02-02, a Friday, so the result is 2024-02-03.
QString planDay(const QDate& today, const PlanSeed& seed) {
  // Counting months from the first avoids the shortening that addMonths applies to a day the
  // target month lacks, such as the 31st.
  const QDate month = QDate(today.year(), today.month(), 1).addMonths(seed.monthsAhead);
  // A day past the end of the month becomes its last day; the present seeds stop at 24 and never
  // need this.
  QDate day(month.year(), month.month(), std::min(seed.day, month.daysInMonth()));
  if (day.dayOfWeek() == Qt::Friday) {
    day = day.addDays(1);
  }
  return day.toString(Qt::ISODate);
}

// N is deduced from the array, so a list can grow without a separate count. The account id is part
// of each plan_id, which keeps the two seed lists from colliding under the primary key.
template <std::size_t N>
void seedPlansOf(SandboxData& data,
                 const QString& company,
                 const QString& email,
                 const PlanSeed (&seeds)[N]) {
  const qint64 id = data.accountId(email);
  // Without the account there is no author for the plans, so its list is skipped.
  if (id < 0) {
    return;
  }
  const QJsonObject user = data.userRow(id);
  const QDate today = QDate::currentDate();
  int number = 0;
  for (const PlanSeed& seed : seeds) {
    data.db().query(
        "INSERT INTO plans (plan_db, plan_id, plan_date, plan_name, plan_note, plan_by_id)"
        " VALUES (?, ?, ?, ?, ?, ?)",
        {company, QStringLiteral("seed-%1-%2").arg(id).arg(++number), planDay(today, seed),
         user.value("users_name").toString(), QString::fromUtf8(seed.note), QString::number(id)});
  }
}

// Creates the table first, because the check below reads it. A single existing plan of the company
// stops the seeding, so a restart neither overwrites edited notes nor inserts the same seed
// identifiers again.
void seedPlans(SandboxData& data, const QString& company) {
  data.db().execute(kPlanSchema);
  if (!data.db().query("SELECT 1 FROM plans WHERE plan_db = ? LIMIT 1", {company}).isEmpty()) {
    return;
  }
  seedPlansOf(data, company, QStringLiteral("rep@kestalon.demo"), kRepresentativePlans);
  seedPlansOf(data, company, QStringLiteral("msl@kestalon.demo"), kMslPlans);
}

// Pass withZone only for rows of the team query, since the plans table itself has no users_zone
// column.
QJsonObject planRow(const QVariantMap& row, bool withZone) {
  QJsonObject plan{{"plan_id", row["plan_id"].toString()},
                   {"plan_date", row["plan_date"].toString()},
                   {"plan_name", row["plan_name"].toString()},
                   {"plan_note", row["plan_note"].toString()},
                   {"plan_by_id", row["plan_by_id"].toString()}};
  if (withZone) {
    // The zone is null when the join found no user for the plan; JSON null keeps that apart from
    // an empty zone.
    plan.insert("users_zone", row["users_zone"].isNull()
                                  ? QJsonValue(QJsonValue::Null)
                                  : QJsonValue(row["users_zone"].toString()));
  }
  return plan;
}

}  // namespace

// Seeding looks up the demo accounts, so they must be in data before this call or their plans are
// left out.
void addPlanEndpoints(SandboxServer& server, SandboxData& data) {
  seedPlans(data, QStringLiteral("DemoPharma"));

  server.addEndpoint("/API/plan/new_fetch_plan.php", [&data](const SandboxRequest& request) {
    if (!isId(request.value("userID"))) {
      return answer("fail");
    }
    QJsonArray rows;
    for (const QVariantMap& row : data.db().query(
             "SELECT * FROM plans WHERE plan_db = ? AND plan_by_id = ? ORDER BY plan_date, rowid",
             {request.value("dbName"), request.value("userID")})) {
      rows.append(planRow(row, false));
    }
    return answer("success", rows);
  });

  server.addEndpoint("/API/plan/new_plan_insert.php", [&data](const SandboxRequest& request) {
    const QString id = request.value("plan_id");
    // The date is checked here because the table would take any text, and a malformed one would
    // break the ordering by plan_date.
    if (id.isEmpty() || !isId(request.value("plan_by_id")) ||
        !QDate::fromString(request.value("plan_date"), Qt::ISODate).isValid()) {
      return answer("fail");
    }
    const QString db = request.value("dbName");
    if (!data.db()
             .query("SELECT 1 FROM plans WHERE plan_db = ? AND plan_id = ?", {db, id})
             .isEmpty()) {
      return answer("fail");  // a repeated identifier is refused
    }
    data.db().query(
        "INSERT INTO plans (plan_db, plan_id, plan_date, plan_name, plan_note, plan_by_id)"
        " VALUES (?, ?, ?, ?, ?, ?)",
        {db, id, request.value("plan_date"), request.value("plan_name"), request.value("plan_note"),
         request.value("plan_by_id")});
    return answer("success");
  });

  server.addEndpoint("/API/plan/new_plan_update.php", [&data](const SandboxRequest& request) {
    data.db().query(
        "UPDATE plans SET plan_note = ? WHERE plan_db = ? AND plan_id = ?",
        {request.value("plan_note"), request.value("dbName"), request.value("plan_id")});
    // changes() refers to the latest statement, so it has to be read right after the update; zero
    // means that no plan has this identifier in this company.
    return data.db().changes() > 0 ? answer("success") : answer("fail");
  });

  // Rule "2" follows the whole company, rule "1" the users of the zones sent,
  // anyone else nobody.
  server.addEndpoint("/API/plan/new_fetch_team_plan.php", [&data](const SandboxRequest& request) {
    QJsonArray rows;
    const QString rule = request.value("userRule");
    // Another rule is answered with success and an empty list, not with a failure.
    if (rule != QLatin1String("1") && rule != QLatin1String("2")) {
      return answer("success", rows);
    }
    const QSet<QString> zones = zonesOf(request.value("zone"));
    // plan_by_id is text, hence the cast of users_id. The left join keeps plans whose author has
    // no user row, so rule "2" still shows them.
    for (const QVariantMap& row :
         data.db().query("SELECT plans.*, users.users_zone AS users_zone FROM plans LEFT JOIN users"
                         " ON CAST(users.users_id AS TEXT) = plans.plan_by_id"
                         " WHERE plans.plan_db = ? ORDER BY plans.plan_date, plans.rowid",
                         {request.value("dbName")})) {
      // One shared zone is enough: an author of Rusafa and Karkh is shown to a request for Karkh
      // alone. Rule "2" never reaches the zone comparison.
      if (rule == QLatin1String("1") && !zonesOf(row["users_zone"].toString()).intersects(zones)) {
        continue;
      }
      rows.append(planRow(row, true));
    }
    return answer("success", rows);
  });
}
