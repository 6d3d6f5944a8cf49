#pragma once

#include <QJsonValue>
#include <QVariantMap>

#include "control/json_view.h"
#include "vesko/value.h"

// Backend rows kept in the record store as they came: JSON objects become
// maps with text keys, arrays lists, whole numbers integers, other numbers
// doubles, and null stays null.
vesko::Value storedFromJson(const JsonView& json);
vesko::Value storedFromJson(const QJsonValue& json);
// The reverse; kinds JSON lacks (bytes, dates, records) read as null.
QJsonValue jsonFromStored(const vesko::Value& value);
// A stored map as jsonFromStored(value).toObject().toVariantMap() gives it (an empty map for
// any other kind), made without the JSON object between: that one took most of the time of a
// long list's rows read back for a screen.
QVariantMap variantMapFromStored(const vesko::Value& value);
