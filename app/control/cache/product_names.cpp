/*
 * Searches the box's values for a piece of text, ignoring case. An empty filter keeps every entry;
 * a null entry counts as empty text and is kept only then.
 */
#include "control/cache/product_names.h"

QStringList productNamesMatching(const vesko::BoxImpl<std::string>& items, const QString& filter) {
  const QString wanted = filter.toLower();
  QStringList found;
  for (const std::optional<std::string>& name : items.values()) {
    const QString text = name ? QString::fromStdString(*name) : QString();
    if (text.toLower().contains(wanted)) {
      found << text;
    }
  }
  return found;
}
