/*
 * Flattens nested request fields into one form-encoded body. encodeForm hands each field to
 * append, which unwraps JSON values, sorts them by shape and calls itself for the items of lists
 * and maps, building up the bracketed name on the way down. Each leaf adds one encoded part, and
 * the parts are joined at the end.
 */
#include "control/form_encoder.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariantList>
#include <QVariantMap>

#include "control/text_of.h"

namespace {

// Decides how append writes a value: the first two end in one part, the other three recurse.
enum class Shape { absent, scalar, list, map, orderedMap };

// JSON values arrive wrapped in QVariant from rows; unwrap them to the
// QVariant shapes below.
QVariant unwrapJson(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QJsonValue: {
      const QJsonValue json = value.toJsonValue();
      return json.isNull() || json.isUndefined() ? QVariant() : json.toVariant();
    }
    case QMetaType::QJsonArray:
      return value.toJsonArray().toVariantList();
    case QMetaType::QJsonObject:
      return value.toJsonObject().toVariantMap();
    default:
      return value;
  }
}

Shape shapeOf(const QVariant& value) {
  if (!value.isValid() || value.typeId() == QMetaType::Nullptr) {
    return Shape::absent;
  }
  // FormFields is no built-in type with a case label of its own, so it is compared here; the
  // switch would take it for a scalar.
  if (value.metaType() == QMetaType::fromType<FormFields>()) {
    return Shape::orderedMap;
  }
  switch (value.typeId()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
      return Shape::list;
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
      return Shape::map;
    default:
      return Shape::scalar;
  }
}

// The name stays unencoded through the recursion and is encoded once at the leaf: `answers`
// holding q2 = yes becomes `answers[q2]`, sent as `answers%5Bq2%5D=yes`. An empty list or map adds
// no part at all, not even its name.
void append(QList<QByteArray>& out, const QString& name, const QVariant& raw) {
  const QVariant value = unwrapJson(raw);
  switch (shapeOf(value)) {
    case Shape::absent:
      out << encodeFormComponent(name);
      return;
    case Shape::scalar:
      out << encodeFormComponent(name) + '=' + encodeFormComponent(textOf(value));
      return;
    case Shape::list:
      for (const QVariant& item : value.toList()) {
        append(out, name, item);
      }
      return;
    case Shape::map: {
      const QVariantMap map = value.toMap();
      for (auto it = map.begin(); it != map.end(); ++it) {
        append(out, name + QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
      }
      return;
    }
    case Shape::orderedMap:
      for (const auto& entry : value.value<FormFields>()) {
        append(out, name + QLatin1Char('[') + entry.first + QLatin1Char(']'), entry.second);
      }
      return;
  }
}

}  // namespace

QVariant formMap(const FormFields& entries) {
  return QVariant::fromValue(entries);
}

FormFields withDbName(const QString& dbName, const FormFields& fields) {
  FormFields result{{QStringLiteral("dbName"), dbName}};
  for (const auto& field : fields) {
    // If the caller gives the name several times, the last value wins.
    if (field.first == QLatin1String("dbName")) {
      result[0].second = field.second;
    } else {
      result.append(field);
    }
  }
  return result;
}

QByteArray encodeFormComponent(const QString& text) {
  // Space stays out of the percent-encoding so that it can become "+".
  QByteArray encoded = text.toUtf8().toPercentEncoding(" ");
  // A plus sign in the text is already %2B by now, so the two cannot be confused: "a b+c" becomes
  // "a+b%2Bc".
  encoded.replace(' ', '+');
  return encoded;
}

QByteArray encodeForm(const FormFields& fields) {
  QList<QByteArray> parts;
  for (const auto& field : fields) {
    append(parts, field.first, field.second);
  }
  return parts.join('&');
}
