#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include "control/json_view.h"

// One leave request as the backend's vacation rows deliver it. Every member
// is required and of its JSON type. A plain value type.
struct VacationModel {
  qint64 vacationId = 0;
  QString usersname;
  qint64 vacationDays = 0;
  QString vacationReason;
  QString vacationFrom;  // as the form sent it
  QString vacationTo;
  QString userZone;
  qint64 usersid = 0;
  QString vacationTimestamp;
  QString vacationFirst;   // "Pending", or "Approved By - <name>" / "Refused By - <name>"
  QString vacationSecond;  // the same for the final level

  // Throws RequestError for a row that lacks a member or holds another type.
  static VacationModel fromJson(const JsonObjectView& json);
  // The eleven keys in the row's order.
  QList<QPair<QString, QJsonValue>> toJson() const;

  bool operator==(const VacationModel&) const = default;
};
