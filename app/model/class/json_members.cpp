#include "model/class/json_members.h"

#include <QJsonValue>
#include <cmath>

#include "control/crud_error.h"
#include "control/text_of.h"

namespace JsonMembers {

namespace {

[[noreturn]] void refuse(const char* record, const char* key, const QJsonValue& value) {
  throw RequestError(QStringLiteral("The %1's %2 is %3")
                         .arg(QLatin1String(record), QLatin1String(key), jsonKindName(value)));
}

bool absent(const QJsonValue& value) {
  return value.isUndefined() || value.isNull();
}

}  // namespace

QString requiredText(const QJsonObject& json, const char* key, const char* record) {
  const QJsonValue value = json.value(QLatin1String(key));
  if (!value.isString()) {
    refuse(record, key, value);
  }
  return value.toString();
}

qint64 requiredInteger(const QJsonObject& json, const char* key, const char* record) {
  const QJsonValue value = json.value(QLatin1String(key));
  const double number = value.toDouble();
  if (!value.isDouble() || std::trunc(number) != number) {
    refuse(record, key, value);
  }
  return static_cast<qint64>(number);
}

std::optional<QString> optionalText(const QJsonObject& json, const char* key, const char* record) {
  if (absent(json.value(QLatin1String(key)))) {
    return std::nullopt;
  }
  return requiredText(json, key, record);
}

std::optional<qint64> optionalInteger(const QJsonObject& json,
                                      const char* key,
                                      const char* record) {
  if (absent(json.value(QLatin1String(key)))) {
    return std::nullopt;
  }
  return requiredInteger(json, key, record);
}

}  // namespace JsonMembers
