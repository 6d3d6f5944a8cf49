// /API/survey/: the doctor directory by zone and region, the doctors of a
// region, their insertion, edits and deletion, the quick and advanced searches, over the
// doctors table of the report endpoints. The seeded doctors get their clinic
// time, days off, status, notes and creation time here.
#include <QDateTime>
#include <QJsonArray>
#include <QStringList>

#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

namespace {

const char* const kSurveyColumns[] = {"survey_day", "survey_off", "survey_prescribed",
                                      "survey_notes", "survey_creation"};

const char kDoctorRow[] =
    "SELECT survey_id, survey_name, survey_class, survey_speciality, survey_pharmacy,"
    " survey_region, survey_zone, survey_day, survey_off, survey_prescribed, survey_notes,"
    " survey_creation FROM doctors";

// The directory's own columns on the doctors table, added once.
void addSurveyColumns(Database& db) {
  QStringList present;
  for (const QVariantMap& column : db.query("PRAGMA table_info(doctors)")) {
    present << column.value("name").toString();
  }
  for (const char* column : kSurveyColumns) {
    if (!present.contains(QLatin1String(column))) {
      db.execute(
          QStringLiteral("ALTER TABLE doctors ADD COLUMN %1 TEXT").arg(QLatin1String(column)));
    }
  }
}

// More doctors for the company, once: a dozen regions over the four zones,
// and one region (Al-Ashar) with enough doctors that its table scrolls.
void addDirectoryDoctors(Database& db) {
  const QString company = QStringLiteral("DemoPharma");
  // Other endpoints seed doctors of their own; the directory's are told by a
  // region that only they use.
  if (!db.query("SELECT survey_id FROM doctors WHERE survey_db = ? AND survey_region = ?",
                {company, QStringLiteral("Abu Al-Khasib")})
           .isEmpty()) {
    return;
  }
  struct Region {
    const char* zone;
    const char* region;
    int doctors;
  };
  const Region regions[] = {
      {"البصرة", "Al-Ashar", 24},
      {"البصرة", "Abu Al-Khasib", 3},
      {"البصرة", "Al-Zubair", 2},
      {"البصرة", "Shatt Al-Arab", 2},
      {"البصرة", "Al-Qurna", 1},
      {"البصرة", "Al-Maqal", 2},
      {"النجف", "Al-Manathera", 2},
      {"النجف", "Al-Mishkhab", 1},
      {"بغداد /الرصافة", "Al-Adhamiya", 2},
      {"بغداد /الكرخ", "Al-Yarmouk", 2},
      {"بغداد /الكرخ", "Al-Kadhimiya", 1},
  };
  const QStringList first{"Ahmed", "Fatima", "Yusuf",  "Maryam", "Hussein", "Huda",   "Omar",
                          "Rusul", "Karrar", "Sajjad", "Duaa",   "Ammar",   "Zahraa", "Haider"};
  const QStringList last{"Al-Saadi",  "Al-Tamimi", "Al-Maliki",  "Al-Jubouri", "Al-Hashimi",
                         "Al-Rubaie", "Al-Obaidi", "Al-Khafaji", "Al-Mousawi"};
  const QStringList pharmacies{"Al-Hayat Pharmacy", "Dijla Pharmacy",     "Al-Mustaqbal Pharmacy",
                               "Al-Rahma Pharmacy", "Al-Zahraa Pharmacy", "Ibn Sina Pharmacy",
                               "Al-Shifa Pharmacy"};
  const QStringList specialities{"Cardiology", "Paediatrics", "Internal Medicine", "Dermatology",
                                 "ENT",        "Gynaecology", "Orthopaedics",      "Neurology"};
  int n = 0;
  for (const Region& region : regions) {
    for (int i = 0; i < region.doctors; ++i, ++n) {
      const bool pharmacy = n % 9 == 8;  // some entries are pharmacies
      const QString name =
          pharmacy ? pharmacies[n % pharmacies.size()]
                   : "Dr. " + first[n % first.size()] + " " + last[(n * 5) % last.size()];
      db.query(
          "INSERT INTO doctors (survey_db, survey_name, survey_region, survey_pharmacy,"
          " survey_class, survey_speciality, survey_zone) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {company, name, QString::fromUtf8(region.region), pharmacies[(n * 3) % pharmacies.size()],
           QString(QLatin1Char(static_cast<char>('A' + n % 3))),
           pharmacy ? QStringLiteral("Pharmacy") : specialities[n % specialities.size()],
           QString::fromUtf8(region.zone)});
    }
  }
}

// Clinic time, days off, status, notes and creation time for the doctors
// that have none yet, varied by their identifier.
void completeDoctors(Database& db) {
  const QStringList times{"Morning", "Evening", "Full time"};
  const QStringList days{"الجمعة", "السبت", "الاحد", "الاثنين", "الثلاثاء", "الاربعاء", "الخميس"};
  const QStringList statuses{"Loyal", "Extended Use", "User",
                             "Trial", "Back to Use",  "Not prescribed"};
  const QStringList notes{
      "No Notes",
      "Prefers the morning visits; leave the samples with the nurse",
      "Asked for the new brochure",
      "No Notes",
      "Busy clinic on Sundays, call before the visit and bring the dosage charts",
      "Interested in the paediatric syrups"};
  for (const QVariantMap& row :
       db.query("SELECT survey_id FROM doctors WHERE survey_day IS NULL")) {
    const qint64 id = row.value("survey_id").toLongLong();
    const int i = static_cast<int>(id);
    const QString off = i % 4 == 0 ? days[i % 7] : days[i % 7] + ", " + days[(i + 3) % 7];
    const QString creation = QStringLiteral("2025-%1-%2 %3:%4:00")
                                 .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                 .arg(1 + (i * 7) % 28, 2, 10, QLatin1Char('0'))
                                 .arg(8 + i % 10, 2, 10, QLatin1Char('0'))
                                 .arg((i * 13) % 60, 2, 10, QLatin1Char('0'));
    db.query(
        "UPDATE doctors SET survey_day = ?, survey_off = ?, survey_prescribed = ?,"
        " survey_notes = ?, survey_creation = ? WHERE survey_id = ?",
        {times[i % times.size()], off, statuses[i % statuses.size()], notes[i % notes.size()],
         creation, id});
  }
}

QJsonObject surveyRows(const QList<QVariantMap>& rows) {
  QJsonArray list;
  for (const QVariantMap& row : rows) {
    list.append(toJson(row));
  }
  return QJsonObject{{"status", "success"}, {"data", list}};
}

QJsonObject refused() {
  return QJsonObject{{"status", "fail"}};
}

// The zones of a comma-separated list, trimmed, empty ones left out.
QStringList directoryZones(const QString& text) {
  QStringList zones;
  for (const QString& zone : text.split(',')) {
    if (!zone.trimmed().isEmpty()) {
      zones << zone.trimmed();
    }
  }
  return zones;
}

// "survey_db = ? AND survey_zone IN (?, ...)" with its parameters.
struct Where {
  QStringList conditions;
  QVariantList parameters;

  Where(const QString& company, const QStringList& zones) {
    conditions << "survey_db = ?";
    parameters << company;
    QStringList marks;
    for (const QString& zone : zones) {
      marks << "?";
      parameters << zone;
    }
    conditions << "survey_zone IN (" + marks.join(", ") + ")";
  }

  // `text` within one of `columns`, in any letter case; nothing for an empty text.
  void within(const QStringList& columns, const QString& text) {
    if (text.isEmpty()) {
      return;
    }
    QStringList any;
    for (const QString& column : columns) {
      any << "instr(lower(" + column + "), lower(?)) > 0";
      parameters << text;
    }
    conditions << "(" + any.join(" OR ") + ")";
  }

  QString sql() const { return " WHERE " + conditions.join(" AND "); }
};

// The request fields of a doctor and their columns, in the forms' order.
const QList<std::pair<const char*, const char*>> kFullFields{{"drname", "survey_name"},
                                                             {"clas", "survey_class"},
                                                             {"speciality", "survey_speciality"},
                                                             {"pharmacy", "survey_pharmacy"},
                                                             {"region", "survey_region"},
                                                             {"zone", "survey_zone"},
                                                             {"day", "survey_day"},
                                                             {"off", "survey_off"},
                                                             {"prescribed", "survey_prescribed"},
                                                             {"notes", "survey_notes"}};
const qsizetype kRequiredFull = 9;  // all but the notes
const QList<std::pair<const char*, const char*>> kShortFields = kFullFields.mid(0, 6);

QVariantList doctorValues(const SandboxRequest& request,
                          const QList<std::pair<const char*, const char*>>& fields) {
  QVariantList values;
  for (const auto& [field, column] : fields) {
    values << request.value(field);
  }
  return values;
}

// Whether the first `required` values hold a text.
bool complete(const QVariantList& values, qsizetype required) {
  for (qsizetype i = 0; i < required && i < values.size(); ++i) {
    if (values[i].toString().trimmed().isEmpty()) {
      return false;
    }
  }
  return true;
}

QJsonObject updateDoctor(Database& db,
                         const SandboxRequest& request,
                         const QList<std::pair<const char*, const char*>>& fields,
                         qsizetype required) {
  QVariantList values = doctorValues(request, fields);
  if (!complete(values, required)) {
    return refused();
  }
  QStringList sets;
  for (const auto& [field, column] : fields) {
    sets << QString::fromLatin1(column) + " = ?";
  }
  values << request.value("dbName") << request.value("id").toLongLong();
  db.query("UPDATE doctors SET " + sets.join(", ") + " WHERE survey_db = ? AND survey_id = ?",
           values);
  return db.changes() > 0 ? QJsonObject{{"status", "success"}} : refused();
}

}  // namespace

void addSurveyEndpoints(SandboxServer& server, SandboxData& data) {
  addSurveyColumns(data.db());
  addDirectoryDoctors(data.db());
  completeDoctors(data.db());

  server.addEndpoint("/API/survey/surveyall.php", [&data](const SandboxRequest& request) {
    return surveyRows(
        data.db().query("SELECT DISTINCT survey_zone FROM doctors WHERE survey_db = ?"
                        " ORDER BY survey_zone",
                        {request.value("dbName")}));
  });

  // `zone` holds the user's zones separated by commas.
  server.addEndpoint("/API/survey/surveyregion.php", [&data](const SandboxRequest& request) {
    const Where where(request.value("dbName"), directoryZones(request.value("zone")));
    return surveyRows(data.db().query("SELECT DISTINCT survey_region, survey_zone FROM doctors" +
                                          where.sql() + " ORDER BY survey_zone, survey_region",
                                      where.parameters));
  });

  server.addEndpoint("/API/survey/surveydetails.php", [&data](const SandboxRequest& request) {
    return surveyRows(data.db().query(
        QString::fromLatin1(kDoctorRow) +
            " WHERE survey_db = ? AND survey_region = ? AND survey_zone = ? ORDER BY survey_name",
        {request.value("dbName"), request.value("region"), request.value("zone")}));
  });

  server.addEndpoint("/API/survey/surveydelete.php", [&data](const SandboxRequest& request) {
    data.db().query("DELETE FROM doctors WHERE survey_db = ? AND survey_id = ?",
                    {request.value("dbName"), request.value("id").toLongLong()});
    return data.db().changes() > 0 ? QJsonObject{{"status", "success"}} : refused();
  });

  // A new doctor: every field but the notes must hold a text.
  server.addEndpoint("/API/survey/surveyinsert.php", [&data](const SandboxRequest& request) {
    const QVariantList values = doctorValues(request, kFullFields);
    if (!complete(values, kRequiredFull)) {
      return refused();
    }
    QVariantList row{request.value("dbName")};
    row << values << QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    data.db().query(
        "INSERT INTO doctors (survey_db, survey_name, survey_class, survey_speciality,"
        " survey_pharmacy, survey_region, survey_zone, survey_day, survey_off,"
        " survey_prescribed, survey_notes, survey_creation)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        row);
    return QJsonObject{{"status", "success"}};
  });

  // Every value of the doctor `id`; a move to another zone takes it out of
  // the old zone's lists.
  server.addEndpoint("/API/survey/surveyedit.php", [&data](const SandboxRequest& request) {
    return updateDoctor(data.db(), request, kFullFields, kRequiredFull);
  });

  // The name, class, speciality, pharmacy, region and zone of the doctor `id`.
  server.addEndpoint("/API/survey/surveyedit_from_dailyreport.php",
                     [&data](const SandboxRequest& request) {
                       return updateDoctor(data.db(), request, kShortFields, kShortFields.size());
                     });

  // The name or the pharmacy holds `searchTerm`, inside the user's zones; an
  // empty term finds every doctor of them.
  server.addEndpoint("/API/survey/quick_search.php", [&data](const SandboxRequest& request) {
    const QStringList zones = directoryZones(request.value("zone"));
    if (zones.isEmpty()) {
      return refused();
    }
    Where where(request.value("dbName"), zones);
    where.within({"survey_name", "survey_pharmacy"}, request.value("searchTerm"));
    return surveyRows(data.db().query(
        QString::fromLatin1(kDoctorRow) + where.sql() + " ORDER BY survey_name", where.parameters));
  });

  // Each text that is not empty within its own column, inside `zone`.
  server.addEndpoint("/API/survey/advance_search.php", [&data](const SandboxRequest& request) {
    const QStringList zones = directoryZones(request.value("zone"));
    if (zones.isEmpty()) {
      return refused();
    }
    Where where(request.value("dbName"), zones);
    where.within({"survey_name"}, request.value("name"));
    where.within({"survey_pharmacy"}, request.value("pharmacy"));
    where.within({"survey_speciality"}, request.value("speciality"));
    return surveyRows(data.db().query(
        QString::fromLatin1(kDoctorRow) + where.sql() + " ORDER BY survey_name", where.parameters));
  });
}
