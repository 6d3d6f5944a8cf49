#include "model/dashbord/dashbord_model.h"

#include <cmath>

#include "control/crud_error.h"
#include "control/text_of.h"

namespace {

[[noreturn]] void refuse(QLatin1String key, const QJsonValue& value) {
  throw RequestError(QStringLiteral("The user's %1 is %2").arg(key, jsonKindName(value)));
}

std::optional<QString> text(const QJsonObject& json, QLatin1String key) {
  const QJsonValue value = json.value(key);
  if (value.isString()) {
    return value.toString();
  }
  if (value.isNull() || value.isUndefined()) {
    return std::nullopt;
  }
  refuse(key, value);
}

std::optional<qint64> integer(const QJsonObject& json, QLatin1String key) {
  const QJsonValue value = json.value(key);
  if (value.isNull() || value.isUndefined()) {
    return std::nullopt;
  }
  const double number = value.toDouble();
  if (!value.isDouble() || std::trunc(number) != number) {
    refuse(key, value);
  }
  return static_cast<qint64>(number);
}

std::optional<QDateTime> dateTime(const QJsonObject& json, QLatin1String key) {
  const std::optional<QString> value = text(json, key);
  if (!value) {
    return std::nullopt;
  }
  std::optional<QDateTime> moment = parseDateTime(*value);
  if (!moment) {
    throw RequestError(QStringLiteral("The user's %1 is not a date-time").arg(key));
  }
  return moment;
}

// Digits at [from, from + count), or -1.
int digits(const QString& text, int from, int count) {
  int value = 0;
  for (int i = from; i < from + count; ++i) {
    const char16_t c = text.at(i).unicode();
    if (c < u'0' || c > u'9') {
      return -1;
    }
    value = value * 10 + (c - u'0');
  }
  return value;
}

template <class T>
QJsonValue jsonOf(const std::optional<T>& value) {
  return value ? QJsonValue(*value) : QJsonValue();
}

QJsonValue jsonOf(const std::optional<QDateTime>& value) {
  return value ? QJsonValue(value->toString(Qt::ISODateWithMs)) : QJsonValue();
}

}  // namespace

std::optional<QDateTime> parseDateTime(const QString& text) {
  // The common form first: the list holds two of them per user, and the
  // general parser is many times slower.
  if (text.size() == 19 && text.at(4) == u'-' && text.at(7) == u'-' &&
      (text.at(10) == u' ' || text.at(10) == u'T') && text.at(13) == u':' && text.at(16) == u':') {
    const QDate date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
    const QTime time(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2));
    if (date.isValid() && time.isValid()) {
      return QDateTime(date, time);
    }
    return std::nullopt;
  }
  QString iso = text;
  if (iso.size() > 10 && iso.at(10) == u' ') {
    iso[10] = u'T';
  }
  const QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
  if (!moment.isValid()) {
    return std::nullopt;
  }
  return moment;
}

DashbordModel DashbordModel::fromJson(const QJsonObject& json) {
  DashbordModel user;
  user.usersId = integer(json, QLatin1String("users_id"));
  user.usersName = text(json, QLatin1String("users_name"));
  user.usersBirth = text(json, QLatin1String("users_birth"));
  user.usersHiring = text(json, QLatin1String("users_hiring"));
  user.usersPosition = text(json, QLatin1String("users_position"));
  user.usersZone = text(json, QLatin1String("users_zone"));
  user.usersAdress = text(json, QLatin1String("users_adress"));
  user.usersPhone = text(json, QLatin1String("users_phone"));
  user.usersEmail = text(json, QLatin1String("users_email"));
  // users_password is left in the row.
  user.usersImage = text(json, QLatin1String("users_image"));
  // users_otp is left in the row.
  user.usersOtpApprove = integer(json, QLatin1String("users_otp_approve"));
  user.usersInfo = integer(json, QLatin1String("users_info"));
  user.usersApproved = integer(json, QLatin1String("users_approved"));
  user.usersRule = integer(json, QLatin1String("users_rule"));
  user.usersCreation = dateTime(json, QLatin1String("users_creation"));
  user.usersEnter = dateTime(json, QLatin1String("users_enter"));
  user.usersVersion = text(json, QLatin1String("users_version"));
  user.usersCompany = text(json, QLatin1String("users_company"));
  // users_token is left in the row.
  return user;
}

QList<QPair<QString, QJsonValue>> DashbordModel::toJson() const {
  return {
      {QStringLiteral("users_id"), jsonOf(usersId)},
      {QStringLiteral("users_name"), jsonOf(usersName)},
      {QStringLiteral("users_birth"), jsonOf(usersBirth)},
      {QStringLiteral("users_hiring"), jsonOf(usersHiring)},
      {QStringLiteral("users_position"), jsonOf(usersPosition)},
      {QStringLiteral("users_zone"), jsonOf(usersZone)},
      {QStringLiteral("users_adress"), jsonOf(usersAdress)},
      {QStringLiteral("users_phone"), jsonOf(usersPhone)},
      {QStringLiteral("users_email"), jsonOf(usersEmail)},
      {QStringLiteral("users_image"), jsonOf(usersImage)},
      {QStringLiteral("users_otp_approve"), jsonOf(usersOtpApprove)},
      {QStringLiteral("users_info"), jsonOf(usersInfo)},
      {QStringLiteral("users_approved"), jsonOf(usersApproved)},
      {QStringLiteral("users_rule"), jsonOf(usersRule)},
      {QStringLiteral("users_creation"), jsonOf(usersCreation)},
      {QStringLiteral("users_enter"), jsonOf(usersEnter)},
      {QStringLiteral("users_version"), jsonOf(usersVersion)},
      {QStringLiteral("users_company"), jsonOf(usersCompany)},
  };
}

QString DashbordModel::idText() const {
  return usersId ? QString::number(*usersId) : QStringLiteral("null");
}

QString DashbordModel::approvedText() const {
  return usersApproved ? QString::number(*usersApproved) : QStringLiteral("null");
}
