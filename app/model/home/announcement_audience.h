#pragma once

#include <QString>
#include <QStringList>

class Preferences;

// Who the signed-in user is, as far as announcement audiences go.
struct AnnouncementReader {
  QString id;
  QStringList zones;  // the preference `zone` split at ",", trimmed
  QString position;
  QString username;

  static AnnouncementReader fromPreferences(const Preferences& prefs);
};

// Whether an announcement whose `ann_for` is `annFor` is meant for `reader`.
// `ann_for` is split at "," and trimmed. With more than one piece the first is
// the author's identifier and matches only the reader's own identifier, so an
// author sees what they wrote but a role or an hour that happens to equal it
// does not. Every other piece matches "All", one of the reader's zones, the
// position, the user name or the identifier. Empty pieces never match.
bool isAnnouncementFor(const QString& annFor, const AnnouncementReader& reader);
