#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <limits>
#include <optional>
#include <utility>

// The backend's date texts and the application's written dates. Reading and
// writing never depend on the system's locale: month names are English and
// digits Western whatever LANG says.

// A backend date text as a local date and time: "yyyy-MM-dd" (midnight),
// "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss", each time optionally after "T"
// instead of the blank, seconds optionally with a fraction (kept to the
// millisecond), a time optionally followed by its zone ("Z", "+03:00",
// "-0430", "+03"), which is passed over: the wall time written is kept, as
// the backend's lists have always been read. Nothing when the text is no such
// date or names no real day or time.
std::optional<QDateTime> parseDateText(const QString& text);

// The same reading as its day and its time of day: a wall time of no zone,
// read without asking the system's zone (which a local date-time does, a file
// check and a lock each time: thousands of rows would wait on one another).
struct DateParts {
  QDate date;
  QTime time;
  bool operator==(const DateParts&) const = default;
};
std::optional<DateParts> parseDateParts(const QString& text);

// Local date-times for many texts at once, such as a calendar's thousands of
// plans: every local date-time asks the system's zone (a file check each
// time, thousands of them a visible pause), so each day's offset is asked
// once and a day whose offset does not change gives fixed-offset date-times
// (the same instants and wall times). Days with a change of offset, and spans
// that cross midnight, are local date-times. The days' offsets are kept for
// the process while the system's zone keeps its name, which each object
// checks once when made. UI thread only.
class LocalSpans {
 public:
  LocalSpans();

  // `time` on `date` and `seconds` later.
  std::pair<QDateTime, QDateTime> span(QDate date, QTime time, int seconds);

 private:
  static constexpr int kNoOffset = std::numeric_limits<int>::min();
  int offsetAtMidnight(QDate date);
  QHash<QDate, int>& midnights_;
};

// "yyyy-MM-dd".
QString dateText(const QDate& date);
// "yyyy-MM-dd HH:mm:ss".
QString dateTimeText(const QDateTime& time);
// "MMM, yyyy", e.g. "Mar, 2024".
QString monthText(const QDate& date);
