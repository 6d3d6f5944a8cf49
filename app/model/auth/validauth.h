#pragma once

#include <QString>
#include <optional>

// The e-mail field's validator: a message, or nothing when the value is
// valid. Lengths count UTF-16 code units; with type "email" the address form
// is checked before the length.
std::optional<QString> validInput(const QString& value, int min, int max, const QString& type);

// The password fields accept 6 to 15 characters.
std::optional<QString> validPassword(const QString& value);

// The repeated-password field: at least 6 characters, then equal to
// `password`.
std::optional<QString> validPasswordRepeat(const QString& value, const QString& password);

// Whether the whole text is an e-mail address.
bool isEmailAddress(const QString& value);
