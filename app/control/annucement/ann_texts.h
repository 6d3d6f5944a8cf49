#pragma once

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <optional>

// How the announcement screens read an announcement's row.
namespace AnnTexts {

// The display form of `ann_for`: "Not specified" for a missing or blank
// value; a value without a comma as it is; otherwise the pieces after the
// first (the author's identifier) joined by "," and trimmed, or "Not
// specified" again when they hold nothing but commas and blanks.
QString cleanAnnFor(const std::optional<QString>& annFor);

// A deadline as the backend or the form writes it: an ISO date, optionally
// with a time, or "yyyy-M-d"; nothing for a missing or unreadable one.
std::optional<QDate> deadlineOf(const QString& text);
// Whether the deadline lies before `today`; a missing or unreadable one never does.
bool isOutOfDate(const QString& deadline, QDate today = QDate::currentDate());

// A member as text: a text as it is, a number in decimals, nothing when
// missing or null.
std::optional<QString> member(const QJsonObject& row, const char* key);

}  // namespace AnnTexts
