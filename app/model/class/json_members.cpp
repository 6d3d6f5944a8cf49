#include "model/class/json_members.h"

#include <QRegularExpression>
#include <cmath>

#include "control/crud_error.h"
#include "control/text_of.h"

namespace JsonMembers {

namespace {

[[noreturn]] void refuse(const char* record, const char* key, const JsonView& value) {
  throw RequestError(QStringLiteral("The %1's %2 is %3")
                         .arg(QLatin1String(record), QLatin1String(key), jsonKindName(value)));
}

bool absent(const JsonView& value) {
  return value.isUndefined() || value.isNull();
}

}  // namespace

namespace {

// Each member is looked up once: a lookup compares the key with the object's keys, and a long
// list of rows does it some twenty times a row.
QString memberText(const JsonView& value, const char* key, const char* record) {
  if (!value.isString()) {
    refuse(record, key, value);
  }
  return value.toString();
}

qint64 memberInteger(const JsonView& value, const char* key, const char* record) {
  const double number = value.toDouble();
  // 2^63 is the first double past the range; casting one outside it (1e300)
  // is undefined, so such a row is as unreadable as one with a text there.
  constexpr double kPastRange = 9223372036854775808.0;
  if (!value.isDouble() || std::trunc(number) != number || !(number >= -kPastRange) ||
      !(number < kPastRange)) {
    refuse(record, key, value);
  }
  return static_cast<qint64>(number);
}

}  // namespace

QString requiredText(const JsonObjectView& json, const char* key, const char* record) {
  return memberText(json.value(key), key, record);
}

qint64 requiredInteger(const JsonObjectView& json, const char* key, const char* record) {
  return memberInteger(json.value(key), key, record);
}

std::optional<QString> optionalText(const JsonObjectView& json,
                                    const char* key,
                                    const char* record) {
  const JsonView value = json.value(key);
  if (absent(value)) {
    return std::nullopt;
  }
  return memberText(value, key, record);
}

std::optional<qint64> optionalInteger(const JsonObjectView& json,
                                      const char* key,
                                      const char* record) {
  const JsonView value = json.value(key);
  if (absent(value)) {
    return std::nullopt;
  }
  return memberInteger(value, key, record);
}

std::optional<qint64> lenientInteger(const JsonObjectView& json, const char* key) {
  const JsonView value = json.value(key);
  if (value.isDouble()) {
    const double number = value.toDouble();
    // Beyond this a double holds no exact integer that fits.
    if (!(number > -9.0e18 && number < 9.0e18)) {
      return std::nullopt;
    }
    const auto whole = static_cast<qint64>(number);
    if (static_cast<double>(whole) == number) {
      return whole;
    }
    return std::nullopt;
  }
  if (value.isString()) {
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    const QString text = value.toString();
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (ok && digits.match(text).hasMatch()) {
      return number;
    }
  }
  return std::nullopt;
}

std::optional<QString> lenientText(const JsonObjectView& json, const char* key) {
  const JsonView value = json.value(key);
  if (value.isString()) {
    return value.toString();
  }
  if (value.isDouble()) {
    return textOf(value);
  }
  return std::nullopt;
}

}  // namespace JsonMembers
