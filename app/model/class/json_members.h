#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

#include "control/json_view.h"

// Typed members of a backend row, for the records' fromJson. Each throws
// RequestError "The <record>'s <key> is <kind>" when the member has another
// type; the optional readers take a missing or null member as absent.
namespace JsonMembers {

QString requiredText(const JsonObjectView& json, const char* key, const char* record);
qint64 requiredInteger(const JsonObjectView& json, const char* key, const char* record);
std::optional<QString> optionalText(const JsonObjectView& json,
                                    const char* key,
                                    const char* record);
std::optional<qint64> optionalInteger(const JsonObjectView& json,
                                      const char* key,
                                      const char* record);

// The forgiving readers of the invoice rows, which the backend fills as it
// pleases: an integer is a JSON integer, or a text of digits, within the
// 64-bit range; a text is a JSON text as it is, or a number as its text;
// anything else, and a missing key, is absent. They never throw.
std::optional<qint64> lenientInteger(const JsonObjectView& json, const char* key);
std::optional<QString> lenientText(const JsonObjectView& json, const char* key);

// An absent member as JSON null.
template <class T>
QJsonValue orNull(const std::optional<T>& value) {
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace JsonMembers
