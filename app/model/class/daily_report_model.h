#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "control/json_view.h"

// One daily doctor-visit report as the backend's report rows deliver it. Every
// member may be absent. A plain value type.
struct DailyReportModel {
  std::optional<qint64> reportId;
  std::optional<qint64> drId;                // the doctor's survey_id
  std::optional<QDateTime> reportTimestamp;  // when it was entered, local time
  std::optional<QDateTime> reportFieldate;   // the visit date, local time
  std::optional<QString> reportDrname;
  std::optional<QString> reportClass;
  std::optional<QString> reportSpeciality;
  std::optional<QString> reportPharmacy;
  std::optional<QString> reportRegion;
  std::optional<QString> reportZone;
  std::optional<QString> reportSequence;  // "<n> times"
  std::optional<QString> reportItems;     // separated by ", "
  std::optional<QString> reportResponses;
  std::optional<QString> reportVisited;
  std::optional<QString> reportNeeds;
  std::optional<QString> reportIssueDescription;
  std::optional<QString> reportNote;
  std::optional<qint64> usersId;
  std::optional<QString> reportUsersname;
  std::optional<QString> reportVisitedType;

  // A missing or null key is an absent member. Throws RequestError for a row
  // that cannot be read: a date that is no date text (parseDateText), an
  // integer member that is no whole number, a text member that is no text.
  static DailyReportModel fromJson(const JsonObjectView& json);
  // Every key, absent members as null; report_timestamp as ISO-8601 local
  // text with milliseconds, report_fieldate as "yyyy-MM-dd".
  QJsonObject toJson() const;

  bool operator==(const DailyReportModel&) const = default;
};
