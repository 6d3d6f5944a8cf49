/*
 * Flattens the whole preferences store into one list of texts. Each key is tried as a text list,
 * then as a text with commas, and last in its general text form.
 */
#include "model/home/local_values.h"

#include "services/preferences.h"

QStringList collectLocalValues(const Preferences& prefs) {
  QStringList values;
  for (const QString& key : prefs.getKeys()) {
    if (const auto list = prefs.getStringList(key)) {
      for (const QString& element : *list) {
        values << element.trimmed();
      }
      continue;
    }
    const auto text = prefs.getString(key);
    if (text && text->contains(QLatin1Char(','))) {
      // Empty pieces are kept: "a,,b" adds "a", "" and "b".
      for (const QString& piece : text->split(QLatin1Char(','))) {
        values << piece.trimmed();
      }
      continue;
    }
    values << prefs.textOf(key).trimmed();
  }
  return values;
}
