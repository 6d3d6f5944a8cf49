#pragma once

#include <QJsonObject>
#include <QString>

#include "control/json_view.h"

class Preferences;

// The members of a backend user row that the preferences keep, as texts
// (absent and null members as the empty text, but an absent role; the
// identifier and the role in their text form).
struct UserRow {
  QString id;
  QString name;
  QString position;
  QString zone;
  QString email;
  QString rule;
  QString company;

  static UserRow fromJson(const JsonObjectView& row);
};

// Writes the user's keys that sign-in and the home refresh share: `username`,
// `position`, `zone`, `email`, `rule`, `company` and `timeEnter`. `id` and
// `logedIn` are the sign-in's alone.
void writeUserKeys(Preferences& prefs, const UserRow& user, const QString& timeEnter);
