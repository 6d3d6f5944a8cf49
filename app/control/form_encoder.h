#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The fields of a request, in the caller's order. A value is one of:
// - absent: an invalid QVariant (QVariant()), a null JSON value or nullptr;
// - a text, number or bool (sent as its textOf form);
// - a list (QVariantList, QStringList, QJsonArray): the name repeats for each item;
// - a map: each entry goes under "name[key]". A FormFields wrapped in a
//   QVariant (formMap) keeps the caller's order; QVariantMap, QVariantHash and
//   QJsonObject know no order and go in key order.
// Example: {{"id", id}, {"ids", QStringList{"1", "2"}},
//           {"answers", formMap({{"q2", "yes"}, {"q1", "no"}})}}.
using FormFields = QList<QPair<QString, QVariant>>;

// A map-valued field that goes out in the order given.
QVariant formMap(const FormFields& entries);

// `fields` behind a first field `dbName` = `dbName`; a field of the caller
// named "dbName" replaces that value and keeps the first place.
FormFields withDbName(const QString& dbName, const FormFields& fields);

// application/x-www-form-urlencoded in UTF-8: "name=value" joined by "&", a
// space as "+", every byte but A-Z a-z 0-9 "-._~" percent-encoded ("+"
// included); an absent value as the bare name.
QByteArray encodeForm(const FormFields& fields);

// The query-component encoding of one name or value.
QByteArray encodeFormComponent(const QString& text);
