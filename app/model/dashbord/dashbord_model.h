#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "control/json_view.h"
#include "model/dashbord/backend_date_time.h"

// One user account as the backend's user table delivers it; every member may
// be absent. The account's password, one-time code and push token are never
// read from a row, so no record, log or screen holds them. A plain value type.
struct DashbordModel {
  std::optional<qint64> usersId;
  std::optional<QString> usersName;  // absent until the personal information is completed
  std::optional<QString> usersBirth;
  std::optional<QString> usersHiring;
  std::optional<QString> usersPosition;
  std::optional<QString> usersZone;  // zones separated by ", "
  std::optional<QString> usersAdress;
  std::optional<QString> usersPhone;
  std::optional<QString> usersEmail;
  std::optional<QString> usersImage;  // file name of the profile photo
  std::optional<qint64> usersOtpApprove;
  std::optional<qint64> usersInfo;
  std::optional<qint64> usersApproved;  // 1 active, 0 deactivated
  std::optional<qint64> usersRule;
  std::optional<BackendDateTime> usersCreation;
  std::optional<BackendDateTime> usersEnter;
  std::optional<QString> usersVersion;
  std::optional<QString> usersCompany;

  // Reads a row; null and missing members are absent. Throws RequestError
  // for a member of another type and for a date-time that does not parse.
  static DashbordModel fromJson(const JsonObjectView& json);

  // The members as (key, value) pairs in the row's order, absent ones as
  // null and the date-times as ISO-8601 texts.
  QList<QPair<QString, QJsonValue>> toJson() const;

  // The identifier and the approval as texts ("null" when absent).
  QString idText() const;
  QString approvedText() const;
};
