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

namespace {

// Each member is looked up once: a lookup compares the key with the object's keys, and a long
// list of rows does it some twenty times a row.
QString memberText(const QJsonValue& value, const char* key, const char* record) {
  if (!value.isString()) {
    refuse(record, key, value);
  }
  return value.toString();
}

qint64 memberInteger(const QJsonValue& value, const char* key, const char* record) {
  const double number = value.toDouble();
  if (!value.isDouble() || std::trunc(number) != number) {
    refuse(record, key, value);
  }
  return static_cast<qint64>(number);
}

}  // namespace

QString requiredText(const QJsonObject& json, const char* key, const char* record) {
  return memberText(json.value(QLatin1String(key)), key, record);
}

qint64 requiredInteger(const QJsonObject& json, const char* key, const char* record) {
  return memberInteger(json.value(QLatin1String(key)), key, record);
}

std::optional<QString> optionalText(const QJsonObject& json, const char* key, const char* record) {
  const QJsonValue value = json.value(QLatin1String(key));
  if (absent(value)) {
    return std::nullopt;
  }
  return memberText(value, key, record);
}

std::optional<qint64> optionalInteger(const QJsonObject& json,
                                      const char* key,
                                      const char* record) {
  const QJsonValue value = json.value(QLatin1String(key));
  if (absent(value)) {
    return std::nullopt;
  }
  return memberInteger(value, key, record);
}

}  // namespace JsonMembers
