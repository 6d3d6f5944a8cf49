/*
 * Decides from position texts and author identifiers what a user may do on the MSL screens,
 * reading stored values through one helper that keeps an absent preference apart from a stored
 * one.
 */
#include "control/msl/msl_access.h"

#include "control/my_service.h"
#include "services/preferences.h"

bool isMslPosition(const std::optional<QString>& position) {
  return position &&
         (*position == QLatin1String("MSL") || *position == QLatin1String("MSL Junior"));
}

bool mslVisibility() {
  return isMslPosition(storedPreference(QStringLiteral("position")));
}

bool isAssessmentEditor(const std::optional<QString>& position) {
  return position && *position == QLatin1String("MSL");
}

bool isOwnRow(const QString& authorId, const QString& userID) {
  return authorId == userID;
}

std::optional<QString> storedPreference(const QString& key) {
  const Preferences& prefs = myService().prefs();
  // A key stored with empty text still returns a value; only a missing key gives nullopt.
  if (!prefs.containsKey(key)) {
    return std::nullopt;
  }
  return prefs.textOf(key);
}
