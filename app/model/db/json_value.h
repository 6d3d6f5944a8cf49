#pragma once

#include <QJsonValue>

#include "control/json_view.h"
#include "vesko/value.h"

// Backend rows kept in the record store as they came: JSON objects become
// maps with text keys, arrays lists, whole numbers integers, other numbers
// doubles, and null stays null.
vesko::Value storedFromJson(const JsonView& json);
vesko::Value storedFromJson(const QJsonValue& json);
// The reverse; kinds JSON lacks (bytes, dates, records) read as null.
QJsonValue jsonFromStored(const vesko::Value& value);
