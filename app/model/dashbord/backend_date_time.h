#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

// A moment as the backend writes it: a date and a time of day, either the
// wall-clock time it names (the text gives no zone) or UTC. Kept as such, so
// that reading thousands of rows needs no time-zone look-up per value, and a
// wall-clock time that a clock change skips is not moved. A plain value type.
struct BackendDateTime {
  QDate date;
  QTime time;
  bool utc = false;

  // Local time, or UTC.
  QDateTime toDateTime() const;
  // "yyyy-MM-ddTHH:mm:ss.zzz", with "Z" for UTC.
  QString toIsoText() const;

  bool operator==(const BackendDateTime&) const = default;
};

// Reads the backend's date-time texts ("yyyy-MM-dd HH:mm:ss", or ISO-8601
// with "T", fractions and a zone, which is turned into UTC); nothing when the
// text is not one.
std::optional<BackendDateTime> parseDateTime(const QString& text);
