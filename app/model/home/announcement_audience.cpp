/*
 * Decides whether an announcement reaches the signed-in user. fromPreferences gathers the user's
 * trimmed identity once, and isAnnouncementFor compares each piece of the audience text with it,
 * stopping at the first match. Comparisons cover whole pieces and respect case.
 */
#include "model/home/announcement_audience.h"

#include "services/preferences.h"

namespace {

QStringList trimmedPieces(const QString& text) {
  QStringList pieces;
  for (const QString& piece : text.split(QLatin1Char(','))) {
    pieces << piece.trimmed();
  }
  return pieces;
}

bool matchesAudience(const QString& entry, const AnnouncementReader& reader) {
  // Without this check an empty piece would match a reader whose position, user name or identifier
  // is missing.
  if (entry.isEmpty()) {
    return false;
  }
  return entry == QLatin1String("All") || reader.zones.contains(entry) ||
         entry == reader.position || entry == reader.username || entry == reader.id;
}

}  // namespace

AnnouncementReader AnnouncementReader::fromPreferences(const Preferences& prefs) {
  auto text = [&prefs](const char* key) {
    return prefs.getString(QString::fromLatin1(key)).value_or(QString()).trimmed();
  };
  AnnouncementReader reader;
  reader.id = text("id");
  for (const QString& zone : trimmedPieces(text("zone"))) {
    if (!zone.isEmpty()) {
      reader.zones << zone;
    }
  }
  reader.position = text("position");
  reader.username = text("username");
  return reader;
}

bool isAnnouncementFor(const QString& annFor, const AnnouncementReader& reader) {
  const QStringList pieces = trimmedPieces(annFor);
  qsizetype first = 0;
  // For "12,MSL" the 12 is the author and only MSL is an audience; a lone "12" has no author and
  // is compared as an audience.
  if (pieces.size() > 1) {
    const QString& author = pieces.first();
    if (!author.isEmpty() && author == reader.id) {
      return true;
    }
    first = 1;
  }
  for (qsizetype i = first; i < pieces.size(); ++i) {
    if (matchesAudience(pieces[i], reader)) {
      return true;
    }
  }
  return false;
}
