/*
 * Converts JSON to the store's values and back by recursion over nested lists and maps. The way in
 * ends in one switch over the JSON kind; the way back gives either JSON values or Qt variants. The
 * two ways back walk containers separately but share jsonFromStored for leaves, so a change to how
 * one treats lists or maps must be made in the other too.
 */
#include "model/db/json_value.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>
#include <QVariantList>
#include <cmath>
#include <string>

namespace {

// A number without a fraction becomes an integer: 3.0 is stored as 3, while 3.5 stays a double. So
// do 1e19 and infinity, which fail the range test, and NaN, whose fraction never equals zero.
// Negative zero becomes plain 0.
vesko::Value number(double n) {
  double whole = 0;
  const bool integral = std::modf(n, &whole) == 0.0;
  // 2^63 itself is out of range; every double below it converts exactly.
  if (integral && n >= -9.2233720368547758e18 && n < 9.2233720368547758e18) {
    // Cast only after the range test, since converting a double outside the integer's range is
    // undefined.
    return vesko::Value(static_cast<std::int64_t>(n));
  }
  return vesko::Value(n);
}

QVariantMap variantMapOf(const vesko::Map& map);

// What jsonFromStored(value).toVariant() gives; a leaf goes through its JSON value, so that each
// kind reads as that one reads it.
QVariant variantOf(const vesko::Value& value) {
  if (const auto* list = value.getIf<vesko::List>()) {
    QVariantList variants;
    variants.reserve(static_cast<qsizetype>(list->size()));
    for (const vesko::Value& element : *list) {
      variants.append(variantOf(element));
    }
    return variants;
  }
  if (const auto* map = value.getIf<vesko::Map>()) {
    return variantMapOf(*map);
  }
  return jsonFromStored(value).toVariant();
}

QVariantMap variantMapOf(const vesko::Map& map) {
  QVariantMap variants;
  for (const auto& [key, member] : map) {
    // A member whose key is not a text is left out, just as jsonFromStored leaves it out.
    if (const auto* name = key.getIf<std::string>()) {
      variants.insert(QString::fromStdString(*name), variantOf(member));
    }
  }
  return variants;
}

}  // namespace

vesko::Value storedFromJson(const QJsonValue& json) {
  // The view selects the other overload, so both kinds of input follow the same rules.
  return storedFromJson(JsonView(json));
}

vesko::Value storedFromJson(const JsonView& json) {
  switch (json.type()) {
    case QJsonValue::Bool:
      return vesko::Value(json.toBool());
    case QJsonValue::Double:
      return number(json.toDouble());
    case QJsonValue::String:
      return vesko::Value(json.toStdString());
    case QJsonValue::Array: {
      vesko::List list;
      for (const JsonView& element : json.toArray()) {
        list.push_back(storedFromJson(element));
      }
      return vesko::Value(std::move(list));
    }
    case QJsonValue::Object: {
      vesko::Map map;
      const JsonObjectView object = json.toObject();
      for (auto it = object.begin(); it != object.end(); ++it) {
        map.set(vesko::Value(it.key().toStdString()), storedFromJson(it.value()));
      }
      return vesko::Value(std::move(map));
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
      break;
  }
  // An undefined value is stored like a null.
  return vesko::Value();
}

QJsonValue jsonFromStored(const vesko::Value& value) {
  if (const auto* i = value.getIf<std::int64_t>()) {
    return QJsonValue(static_cast<qint64>(*i));
  }
  if (const auto* d = value.getIf<double>()) {
    return QJsonValue(*d);
  }
  if (const auto* b = value.getIf<bool>()) {
    return QJsonValue(*b);
  }
  if (const auto* s = value.getIf<std::string>()) {
    return QJsonValue(QString::fromStdString(*s));
  }
  if (const auto* list = value.getIf<vesko::List>()) {
    QJsonArray array;
    for (const vesko::Value& element : *list) {
      array.append(jsonFromStored(element));
    }
    return array;
  }
  if (const auto* map = value.getIf<vesko::Map>()) {
    QJsonObject object;
    for (const auto& [key, member] : *map) {
      if (const auto* name = key.getIf<std::string>()) {
        object.insert(QString::fromStdString(*name), jsonFromStored(member));
      }
    }
    return object;
  }
  return QJsonValue(QJsonValue::Null);
}

QVariantMap variantMapFromStored(const vesko::Value& value) {
  const auto* map = value.getIf<vesko::Map>();
  return map ? variantMapOf(*map) : QVariantMap();
}
