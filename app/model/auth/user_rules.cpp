/*
 * Checks single form values, returning the message of the first rule that fails and nullopt when
 * none does.
 */
#include "user_rules.h"

#include <algorithm>

std::optional<QString> validArabicTripleName(const QString& value) {
  // Must come first: all_of holds for an empty text, which would then get the triple-name message.
  if (value.isEmpty()) {
    return QStringLiteral("This is required");
  }
  // The whole block passes, its digits and punctuation included.
  const bool arabic = std::all_of(value.begin(), value.end(), [](QChar c) {
    return c.isSpace() || (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF);
  });
  if (!arabic) {
    return QStringLiteral("Please enter a valid Arabic name");
  }
  if (value.size() < 8) {
    return QStringLiteral("Please enter triple name");
  }
  return std::nullopt;
}

std::optional<QString> validRequired(const QString& value) {
  if (value.isEmpty()) {
    return QStringLiteral("This is required");
  }
  return std::nullopt;
}

std::optional<QString> validAddress(const QVariant& chosen) {
  // A chosen value whose text is empty counts as nothing chosen.
  if (!chosen.isValid() || chosen.toString().isEmpty()) {
    return QStringLiteral("This Is Required");
  }
  return std::nullopt;
}

// Looks at the length alone, not at which characters are digits; an empty value gets the "less
// than 11" message.
std::optional<QString> validPhone(const QString& value) {
  if (value.size() < 11) {
    return QStringLiteral("The value can't be less than 11");
  }
  if (value.size() > 11) {
    return QStringLiteral("The value can't be more than 11");
  }
  return std::nullopt;
}
