#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The rules of the personal-information fields, shared by the first-login
// form and the profile edit. Each gives a message, or nothing when valid.
// Lengths count UTF-16 code units.

// The Arabic triple name: only letters of the Arabic block (U+0600 to
// U+06FF) and white space, at least 8 characters, spaces included; words are
// not counted.
std::optional<QString> validArabicTripleName(const QString& value);

// A date or zone field: empty gives "This is required".
std::optional<QString> validRequired(const QString& value);

// The home zone drop-down: nothing chosen gives "This Is Required".
std::optional<QString> validAddress(const QVariant& chosen);

// The phone number: exactly 11 characters.
std::optional<QString> validPhone(const QString& value);
