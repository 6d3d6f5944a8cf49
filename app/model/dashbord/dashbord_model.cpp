#include "model/dashbord/dashbord_model.h"

#include <cmath>

#include "control/crud_error.h"
#include "control/text_of.h"

namespace {

[[noreturn]] void refuseUserMember(QLatin1String key, const QJsonValue& value) {
  throw RequestError(QStringLiteral("The user's %1 is %2").arg(key, jsonKindName(value)));
}

std::optional<QString> userText(const QJsonObject& json, QLatin1String key) {
  const QJsonValue value = json.value(key);
  if (value.isString()) {
    return value.toString();
  }
  if (value.isNull() || value.isUndefined()) {
    return std::nullopt;
  }
  refuseUserMember(key, value);
}

std::optional<qint64> userInteger(const QJsonObject& json, QLatin1String key) {
  const QJsonValue value = json.value(key);
  if (value.isNull() || value.isUndefined()) {
    return std::nullopt;
  }
  const double number = value.toDouble();
  if (!value.isDouble() || std::trunc(number) != number) {
    refuseUserMember(key, value);
  }
  return static_cast<qint64>(number);
}

std::optional<QDateTime> userDateTime(const QJsonObject& json, QLatin1String key) {
  const std::optional<QString> value = userText(json, key);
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
int fixedDigits(const QString& text, int from, int count) {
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
QJsonValue userJson(const std::optional<T>& value) {
  return value ? QJsonValue(*value) : QJsonValue();
}

QJsonValue userJson(const std::optional<QDateTime>& value) {
  return value ? QJsonValue(value->toString(Qt::ISODateWithMs)) : QJsonValue();
}

}  // namespace

std::optional<QDateTime> parseDateTime(const QString& text) {
  // The common form first: the list holds two of them per user, and the
  // general parser is many times slower.
  if (text.size() == 19 && text.at(4) == u'-' && text.at(7) == u'-' &&
      (text.at(10) == u' ' || text.at(10) == u'T') && text.at(13) == u':' && text.at(16) == u':') {
    const QDate date(fixedDigits(text, 0, 4), fixedDigits(text, 5, 2), fixedDigits(text, 8, 2));
    const QTime time(fixedDigits(text, 11, 2), fixedDigits(text, 14, 2), fixedDigits(text, 17, 2));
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
  user.usersId = userInteger(json, QLatin1String("users_id"));
  user.usersName = userText(json, QLatin1String("users_name"));
  user.usersBirth = userText(json, QLatin1String("users_birth"));
  user.usersHiring = userText(json, QLatin1String("users_hiring"));
  user.usersPosition = userText(json, QLatin1String("users_position"));
  user.usersZone = userText(json, QLatin1String("users_zone"));
  user.usersAdress = userText(json, QLatin1String("users_adress"));
  user.usersPhone = userText(json, QLatin1String("users_phone"));
  user.usersEmail = userText(json, QLatin1String("users_email"));
  // users_password is left in the row.
  user.usersImage = userText(json, QLatin1String("users_image"));
  // users_otp is left in the row.
  user.usersOtpApprove = userInteger(json, QLatin1String("users_otp_approve"));
  user.usersInfo = userInteger(json, QLatin1String("users_info"));
  user.usersApproved = userInteger(json, QLatin1String("users_approved"));
  user.usersRule = userInteger(json, QLatin1String("users_rule"));
  user.usersCreation = userDateTime(json, QLatin1String("users_creation"));
  user.usersEnter = userDateTime(json, QLatin1String("users_enter"));
  user.usersVersion = userText(json, QLatin1String("users_version"));
  user.usersCompany = userText(json, QLatin1String("users_company"));
  // users_token is left in the row.
  return user;
}

QList<QPair<QString, QJsonValue>> DashbordModel::toJson() const {
  return {
      {QStringLiteral("users_id"), userJson(usersId)},
      {QStringLiteral("users_name"), userJson(usersName)},
      {QStringLiteral("users_birth"), userJson(usersBirth)},
      {QStringLiteral("users_hiring"), userJson(usersHiring)},
      {QStringLiteral("users_position"), userJson(usersPosition)},
      {QStringLiteral("users_zone"), userJson(usersZone)},
      {QStringLiteral("users_adress"), userJson(usersAdress)},
      {QStringLiteral("users_phone"), userJson(usersPhone)},
      {QStringLiteral("users_email"), userJson(usersEmail)},
      {QStringLiteral("users_image"), userJson(usersImage)},
      {QStringLiteral("users_otp_approve"), userJson(usersOtpApprove)},
      {QStringLiteral("users_info"), userJson(usersInfo)},
      {QStringLiteral("users_approved"), userJson(usersApproved)},
      {QStringLiteral("users_rule"), userJson(usersRule)},
      {QStringLiteral("users_creation"), userJson(usersCreation)},
      {QStringLiteral("users_enter"), userJson(usersEnter)},
      {QStringLiteral("users_version"), userJson(usersVersion)},
      {QStringLiteral("users_company"), userJson(usersCompany)},
  };
}

QString DashbordModel::idText() const {
  return usersId ? QString::number(*usersId) : QStringLiteral("null");
}

QString DashbordModel::approvedText() const {
  return usersApproved ? QString::number(*usersApproved) : QStringLiteral("null");
}
