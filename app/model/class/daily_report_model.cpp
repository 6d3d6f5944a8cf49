/*
 * Converts a daily report between its JSON row and the struct. Reading goes through three small
 * helpers that fix the record name and return an optional, so an absent member stays distinct from
 * an empty text. Dates arrive as text and are parsed on the way in; on the way out the two date
 * members are written in different forms, one with its time and one as a day only.
 */
#include "model/class/daily_report_model.h"

#include <QJsonValue>
#include <QLocale>

#include "control/crud_error.h"
#include "model/class/json_members.h"
#include "model/function/date_text.h"

namespace {

const char kRecord[] = "report";

std::optional<QString> text(const JsonObjectView& json, const char* key) {
  return JsonMembers::optionalText(json, key, kRecord);
}

std::optional<qint64> integer(const JsonObjectView& json, const char* key) {
  return JsonMembers::optionalInteger(json, key, kRecord);
}

// Tells two cases apart: a member without text gives nullopt, while a text that cannot be read as
// a date throws. Callers therefore never mistake a malformed date for a missing one.
std::optional<QDateTime> date(const JsonObjectView& json, const char* key) {
  const std::optional<QString> written = text(json, key);
  if (!written) {
    return std::nullopt;
  }
  const std::optional<QDateTime> read = parseDateText(*written);
  if (!read) {
    // The message carries the key and the text as received, so the faulty member can be found in
    // the row.
    throw RequestError(
        QStringLiteral("The report's %1 is no date: %2").arg(QLatin1String(key), *written));
  }
  return read;
}

}  // namespace

// Members are assigned by name, so their order here is free. A bad date throws out of the function
// and the partly filled report is discarded.
DailyReportModel DailyReportModel::fromJson(const JsonObjectView& json) {
  DailyReportModel report;
  report.reportId = integer(json, "report_id");
  report.drId = integer(json, "dr_id");
  report.reportTimestamp = date(json, "report_timestamp");
  report.reportFieldate = date(json, "report_fieldate");
  report.reportDrname = text(json, "report_drname");
  report.reportClass = text(json, "report_class");
  report.reportSpeciality = text(json, "report_speciality");
  report.reportPharmacy = text(json, "report_pharmacy");
  report.reportRegion = text(json, "report_region");
  report.reportZone = text(json, "report_zone");
  report.reportSequence = text(json, "report_sequence");
  report.reportItems = text(json, "report_items");
  report.reportResponses = text(json, "report_responses");
  report.reportVisited = text(json, "report_visited");
  report.reportNeeds = text(json, "report_needs");
  report.reportIssueDescription = text(json, "report_issue_description");
  report.reportNote = text(json, "report_note");
  report.usersId = integer(json, "users_id");
  report.reportUsersname = text(json, "report_usersname");
  report.reportVisitedType = text(json, "report_visited_type");
  return report;
}

QJsonObject DailyReportModel::toJson() const {
  using JsonMembers::orNull;
  // The C locale keeps the digits and separators the same whatever the user's language.
  // Milliseconds are kept, as in "2024-03-05T14:07:09.030", but no UTC offset is written.
  const QJsonValue timestamp =
      reportTimestamp ? QJsonValue(QLocale::c().toString(*reportTimestamp,
                                                         QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")))
                      : QJsonValue(QJsonValue::Null);
  // Only the day is written: a field date of 5 March 2024 14:30 becomes "2024-03-05", so its time
  // of day does not survive a round trip through fromJson.
  const QJsonValue fieldate =
      reportFieldate ? QJsonValue(dateText(reportFieldate->date())) : QJsonValue(QJsonValue::Null);
  // Holds the same twenty keys that fromJson reads. An absent date is written as null under its
  // key rather than left out.
  return QJsonObject{{"report_id", orNull(reportId)},
                     {"dr_id", orNull(drId)},
                     {"report_timestamp", timestamp},
                     {"report_fieldate", fieldate},
                     {"report_drname", orNull(reportDrname)},
                     {"report_class", orNull(reportClass)},
                     {"report_speciality", orNull(reportSpeciality)},
                     {"report_pharmacy", orNull(reportPharmacy)},
                     {"report_region", orNull(reportRegion)},
                     {"report_zone", orNull(reportZone)},
                     {"report_sequence", orNull(reportSequence)},
                     {"report_items", orNull(reportItems)},
                     {"report_responses", orNull(reportResponses)},
                     {"report_visited", orNull(reportVisited)},
                     {"report_needs", orNull(reportNeeds)},
                     {"report_issue_description", orNull(reportIssueDescription)},
                     {"report_note", orNull(reportNote)},
                     {"users_id", orNull(usersId)},
                     {"report_usersname", orNull(reportUsersname)},
                     {"report_visited_type", orNull(reportVisitedType)}};
}
