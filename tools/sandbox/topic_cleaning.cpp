/*
 * Rewrites a topic only when it starts with the company name, and returns any other unchanged.
 */
#include "topic_cleaning.h"

namespace {

QString withoutBlanks(QString text) {
  return text.remove(QLatin1Char(' '));
}

QString sanitized(QString text) {
  for (QChar& c : text) {
    const char16_t u = c.unicode();
    if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_')) {
      c = QLatin1Char('_');
    }
  }
  return text;
}

}  // namespace

QString cleanedTopic(const QString& company, const QString& topic) {
  // Every string starts with an empty one, so an empty company needs its own test.
  if (company.isEmpty() || !topic.startsWith(company)) {
    return topic;
  }
  const QString rest = topic.mid(company.size());
  const QString name = withoutBlanks(company);
  // For company "A-B", "A-B1" stays "A-B1", but "A-B X" becomes "A_BX".
  if (rest == QLatin1String("0") || rest == QLatin1String("1") || rest == QLatin1String("2")) {
    return name + rest;
  }
  return sanitized(name + withoutBlanks(rest));
}
