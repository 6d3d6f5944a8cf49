#include "date_text.h"

#include <QLocale>
#include <QTimeZone>

namespace {

// Reads a date text from the left. The first thing that is not where it should be fails the
// whole reading.
class DateReader {
 public:
  explicit DateReader(QStringView text) : text_(text) {}

  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == text_.size(); }

  // `count` ASCII digits as a number.
  int number(qsizetype count) {
    int value = 0;
    for (qsizetype i = 0; i < count; ++i) {
      const int digit = nextDigit();
      if (digit < 0) {
        ok_ = false;
        return 0;
      }
      value = value * 10 + digit;
    }
    return value;
  }

  // Moves past `c` when it comes next.
  bool skip(char16_t c) {
    if (ok_ && at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  void expect(char16_t c) { ok_ = skip(c); }

  // A zone after the time, "Z", "+hh:mm", "+hhmm" or "+hh" (or "-"), passed
  // over: the wall time written is what is kept.
  void skipZone() {
    if (skip(u'Z')) {
      return;
    }
    if (!skip(u'+') && !skip(u'-')) {
      return;
    }
    const int hours = number(2);
    const bool colon = skip(u':');
    if (ok_ && (colon || (at_ < text_.size() && text_[at_].isDigit()))) {
      ok_ = number(2) < 60;
    }
    ok_ = ok_ && hours < 24;
  }

  // At least one digit, read as the fraction of a second, in whole milliseconds.
  int milliseconds() {
    int ms = number(1) * 100;
    for (int scale = 10; ok_ && at_ < text_.size() && text_[at_].isDigit(); scale /= 10) {
      const int digit = nextDigit();
      ok_ = digit >= 0;
      ms += digit * scale;
    }
    return ms;
  }

 private:
  int nextDigit() {
    if (!ok_ || at_ >= text_.size() || text_[at_] < u'0' || text_[at_] > u'9') {
      return -1;
    }
    return text_[at_++].unicode() - u'0';
  }

  QStringView text_;
  qsizetype at_ = 0;
  bool ok_ = true;
};

}  // namespace

// Read by hand: a long list has two dates a row, and a regular expression made them a good
// part of its decoding.
std::optional<QDateTime> parseDateText(const QString& text) {
  const std::optional<DateParts> parts = parseDateParts(text);
  if (!parts) {
    return std::nullopt;
  }
  return QDateTime(parts->date, parts->time, Qt::LocalTime);
}

std::optional<DateParts> parseDateParts(const QString& text) {
  DateReader reader(text);
  const int year = reader.number(4);
  reader.expect(u'-');
  const int month = reader.number(2);
  reader.expect(u'-');
  const int day = reader.number(2);
  const QDate date = reader.ok() ? QDate(year, month, day) : QDate();
  if (!date.isValid()) {
    return std::nullopt;
  }
  QTime time(0, 0);
  if (!reader.atEnd()) {
    if (!reader.skip(u' ')) {
      reader.expect(u'T');
    }
    const int hour = reader.number(2);
    reader.expect(u':');
    const int minute = reader.number(2);
    int second = 0;
    int ms = 0;
    if (reader.skip(u':')) {
      second = reader.number(2);
      ms = reader.skip(u'.') ? reader.milliseconds() : 0;
    }
    reader.skipZone();
    if (!reader.ok() || !reader.atEnd()) {
      return std::nullopt;
    }
    time = QTime(hour, minute, second, ms);
    if (!time.isValid()) {
      return std::nullopt;
    }
  }
  return DateParts{date, time};
}

namespace {

// The midnight offsets of the zone named `zone` (see LocalSpans).
struct ZoneMidnights {
  QByteArray zone;
  QHash<QDate, int> offsets;
};

QHash<QDate, int>& midnightsOfTheSystemZone() {
  // Each thread its own: the calendars read dates on the UI thread and off it at once.
  thread_local ZoneMidnights kept;
  const QByteArray zone = QTimeZone::systemTimeZoneId();
  // A bound on what years of dates may gather; each entry is a few bytes.
  constexpr qsizetype kMostDays = 50000;
  if (zone != kept.zone || kept.offsets.size() > kMostDays) {
    kept.zone = zone;
    kept.offsets.clear();
  }
  return kept.offsets;
}

}  // namespace

LocalSpans::LocalSpans() : midnights_(midnightsOfTheSystemZone()) {}

std::pair<QDateTime, QDateTime> LocalSpans::span(QDate date, QTime time, int seconds) {
  const int offset = offsetAtMidnight(date);
  // Within one day whose offset does not change: the zone need not be asked.
  if (offset != kNoOffset && offset == offsetAtMidnight(date.addDays(1)) &&
      QTime(0, 0).secsTo(time) + seconds < 24 * 3600) {
    const QDateTime start(date, time, Qt::OffsetFromUTC, offset);
    return {start, start.addSecs(seconds)};
  }
  const QDateTime start(date, time, Qt::LocalTime);
  return {start, start.addSecs(seconds)};
}

int LocalSpans::offsetAtMidnight(QDate date) {
  const auto known = midnights_.constFind(date);
  if (known != midnights_.constEnd()) {
    return *known;
  }
  const QDateTime midnight(date, QTime(0, 0), Qt::LocalTime);
  const int offset = midnight.isValid() ? midnight.offsetFromUtc() : kNoOffset;
  midnights_.insert(date, offset);
  return offset;
}

namespace {

// Writes `value` in `width` ASCII digits, never the locale's.
void putDigits(QChar*& out, int value, int width) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = QChar(static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  }
  out += width;
}

bool fourDigitYear(const QDate& date) {
  return date.isValid() && date.year() >= 0 && date.year() <= 9999;
}

}  // namespace

// Written by hand for the common years: a long list writes two dates a row, and a format read
// for each one made them a good part of its table.
QString dateText(const QDate& date) {
  if (!fourDigitYear(date)) {
    return QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd"));
  }
  QString text(10, Qt::Uninitialized);
  QChar* out = text.data();
  putDigits(out, date.year(), 4);
  *out++ = u'-';
  putDigits(out, date.month(), 2);
  *out++ = u'-';
  putDigits(out, date.day(), 2);
  return text;
}

QString dateTimeText(const QDateTime& time) {
  if (!fourDigitYear(time.date())) {
    return QLocale::c().toString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  }
  const QTime clock = time.time();
  QString text = dateText(time.date());
  text.resize(19);
  QChar* out = text.data() + 10;
  *out++ = u' ';
  putDigits(out, clock.hour(), 2);
  *out++ = u':';
  putDigits(out, clock.minute(), 2);
  *out++ = u':';
  putDigits(out, clock.second(), 2);
  return text;
}

QString monthText(const QDate& date) {
  return QLocale::c().toString(date, QStringLiteral("MMM, yyyy"));
}
