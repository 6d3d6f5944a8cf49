/*
 * Turns stored announcement values into what the screens show or test: the audience without its
 * leading identifier, the deadline as a day, and a JSON member as optional text.
 */
#include "control/annucement/ann_texts.h"

#include <QStringList>

#include "control/text_of.h"
#include "model/function/date_text.h"

namespace AnnTexts {

QString cleanAnnFor(const std::optional<QString>& annFor) {
  if (!annFor || annFor->trimmed().isEmpty()) {
    return QStringLiteral("Not specified");
  }
  QStringList pieces = annFor->split(QLatin1Char(','));
  // Without a comma there is no identifier to drop, so "All" stays as it is, while "12, Cairo"
  // becomes "Cairo".
  if (pieces.size() < 2) {
    return *annFor;
  }
  pieces.removeFirst();
  const QString shown = pieces.join(QLatin1Char(',')).trimmed();
  // "12," or "12, ," names nobody: an empty "For" would read as a fault.
  for (const QChar c : shown) {
    if (c != QLatin1Char(',') && !c.isSpace()) {
      return shown;
    }
  }
  return QStringLiteral("Not specified");
}

std::optional<QDate> deadlineOf(const QString& text) {
  if (const auto moment = parseDateText(text.trimmed())) {
    return moment->date();
  }
  // The form writes the day as the date picker does, without leading zeros.
  const QDate picked = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d"));
  return picked.isValid() ? std::optional<QDate>(picked) : std::nullopt;
}

bool isOutOfDate(const QString& deadline, QDate today) {
  const std::optional<QDate> day = deadlineOf(deadline);
  // The deadline day itself still counts as in time, and a text that is no date is never out of
  // date.
  return day && *day < today;
}

std::optional<QString> member(const QJsonObject& row, const char* key) {
  const QJsonValue value = row.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) {
    return std::nullopt;
  }
  return textOf(value);
}

}  // namespace AnnTexts
