/*
 * Turns JSON values and Qt variants into one text form, and names the kind of a JSON value. The
 * QJsonValue overloads wrap their argument in a view, and variants holding JSON are passed on to
 * them, so the rules for JSON stand in one place. Lists and maps call textOf again for each
 * element, which applies the same rules at every depth.
 */
#include "control/text_of.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

// For example, 5.0 gives "5" and 2.5 gives "2.5".
QString numberText(double number) {
  // Whole numbers come from JSON as doubles; the backend wants them as "5".
  if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.0e15) {
    // The limit of 9.0e15 lies just below 2^53, about 9.007e15, up to which a double holds each
    // whole number exactly; it also keeps the cast within qint64.
    return QString::number(static_cast<qint64>(number));
  }
  // Takes fractions, infinities, NaN and large whole numbers, with the fewest digits that read
  // back as the same double: 1e16 gives "1e+16".
  return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

// Items are joined as they are, without quotes or escaping, so the text cannot be parsed back
// reliably. No items give "[]".
QString listText(const QStringList& items) {
  return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString mapText(const QStringList& entries) {
  return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

}  // namespace

QString textOf(const JsonView& value) {
  switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
      return QStringLiteral("null");
    case QJsonValue::Bool:
      return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
      return numberText(value.toDouble());
    case QJsonValue::String:
      return value.toString();
    case QJsonValue::Array: {
      QStringList items;
      for (const JsonView& item : value.toArray()) {
        // A list of "a", 5 and null becomes "[a, 5, null]".
        items << textOf(item);
      }
      return listText(items);
    }
    case QJsonValue::Object: {
      QStringList entries;
      const JsonObjectView object = value.toObject();
      for (auto it = object.begin(); it != object.end(); ++it) {
        // Nested objects recurse here: a key a holding an object with b set to 1 gives "{a: {b:
        // 1}}".
        entries << it.key() + QStringLiteral(": ") + textOf(it.value());
      }
      return mapText(entries);
    }
  }
  return QString();
}

QString textOf(const QJsonValue& value) {
  return textOf(JsonView(value));
}

QString textOf(const QVariant& value) {
  // Covers a lookup that found no key, since QVariantMap::value returns an invalid variant then.
  if (!value.isValid()) {
    return QStringLiteral("null");
  }
  // Chooses by the stored type, so a null QString gives an empty text and not "null".
  switch (value.typeId()) {
    case QMetaType::QString:
      return value.toString();
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
      return numberText(value.toDouble());
    case QMetaType::QByteArray:
      return QString::fromUtf8(value.toByteArray());
    case QMetaType::Nullptr:
      return QStringLiteral("null");
    // The three JSON types go to the JSON overload, so a number inside them is written like any
    // other.
    case QMetaType::QJsonValue:
      return textOf(value.toJsonValue());
    case QMetaType::QJsonArray:
      return textOf(QJsonValue(value.toJsonArray()));
    case QMetaType::QJsonObject:
      return textOf(QJsonValue(value.toJsonObject()));
    case QMetaType::QStringList:
    // toList also converts a QStringList, so one loop serves both types.
    case QMetaType::QVariantList: {
      QStringList items;
      for (const QVariant& item : value.toList()) {
        items << textOf(item);
      }
      return listText(items);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
      QStringList entries;
      // Converting a hash to a map sorts its keys, which gives the same text for the same entries
      // on each run.
      const QVariantMap map = value.toMap();
      for (auto it = map.begin(); it != map.end(); ++it) {
        entries << it.key() + QStringLiteral(": ") + textOf(it.value());
      }
      return mapText(entries);
    }
    // Other types use Qt's own conversion, which gives an empty text where the type has none.
    default:
      return value.toString();
  }
}

QString jsonKindName(const QJsonValue& value) {
  return jsonKindName(JsonView(value));
}

QString jsonKindName(const JsonView& value) {
  switch (value.type()) {
    // Undefined is what a lookup of a missing key gives, so a message calls it null too.
    case QJsonValue::Null:
    case QJsonValue::Undefined:
      return QStringLiteral("null");
    case QJsonValue::Bool:
      return QStringLiteral("bool");
    case QJsonValue::Double:
      return QStringLiteral("number");
    case QJsonValue::String:
      return QStringLiteral("string");
    case QJsonValue::Array:
      return QStringLiteral("list");
    case QJsonValue::Object:
      return QStringLiteral("map");
  }
  return QString();
}
