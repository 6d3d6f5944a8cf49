/*
 * Validates sign-in style fields by address form, length and equality, returning the first failing
 * rule's message.
 */
#include "validauth.h"

#include <QRegularExpression>

bool isEmailAddress(const QString& value) {
  // Before the "@" stands a run of dot-separated parts or a quoted text; after it, a bracketed
  // group of four numbers or a dotted name ending in two or more letters. \A and \z refuse
  // surrounding text, a final line break included.
  static const QRegularExpression pattern(QStringLiteral(
      R"(\A(?:[^<>()\[\]\\.,;:\s@"]+(?:\.[^<>()\[\]\\.,;:\s@"]+)*|".+"))"
      R"(@(?:\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\]|(?:[a-zA-Z0-9\-]+\.)+[a-zA-Z]{2,})\z)"));
  return pattern.match(value).hasMatch();
}

std::optional<QString> validInput(const QString& value, int min, int max, const QString& type) {
  if (type == QLatin1String("email") && !isEmailAddress(value)) {
    return QStringLiteral("E-mail not valid");
  }
  if (value.size() < min) {
    return QStringLiteral("The value can't be less than ") + QString::number(min);
  }
  if (value.size() > max) {
    return QStringLiteral("The value can't be more than ") + QString::number(max);
  }
  // Reached by an empty value only when min is 0 or less and type is not "email"; otherwise an
  // earlier message wins.
  if (value.isEmpty()) {
    return QStringLiteral("This is required");
  }
  return std::nullopt;
}

std::optional<QString> validPassword(const QString& value) {
  if (value.size() < 6) {
    return QStringLiteral("The value can't be less than 6");
  }
  if (value.size() > 15) {
    return QStringLiteral("The value can't be more than 15");
  }
  return std::nullopt;
}

std::optional<QString> validPasswordRepeat(const QString& value, const QString& password) {
  if (value.size() < 6) {
    // Below 6 characters validPassword gives its "less than 6" message, so this never reports a
    // valid value.
    return validPassword(value);
  }
  if (value != password) {
    return QStringLiteral("The password is not match");
  }
  return std::nullopt;
}
