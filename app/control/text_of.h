#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

#include "control/json_view.h"

// The one "converted to text" of the application: a text as is, a whole
// number without a decimal point, other numbers in their shortest form, true
// and false, "null" for a JSON null or an absent value, a list as
// "[a, b]" and a map as "{key: value}".
QString textOf(const JsonView& value);
QString textOf(const QJsonValue& value);
QString textOf(const QVariant& value);

// The kind of a JSON value, for messages: "null", "bool", "number", "string",
// "list", "map" (an absent value counts as null).
QString jsonKindName(const JsonView& value);
QString jsonKindName(const QJsonValue& value);
