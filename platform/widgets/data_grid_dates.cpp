/*
 * Turns a date or date-time text into one integer in milliseconds, so that comparing keys compares
 * moments. A cursor reads the trimmed text left to right, and each part that fails to read leaves
 * -1, which the range checks turn into no key.
 */
#include "data_grid_dates.h"

#include <QDate>

namespace {

// Reads from the left; the first thing out of place fails the whole text.
class DateCursor {
 public:
  explicit DateCursor(QStringView text) : text_(text) {}

  bool atEnd() const { return at_ == text_.size(); }

  // Between `least` and `most` ASCII digits as a number, or -1.
  int number(int least, int most) {
    // Stops after `most` digits even if more follow, so in "2026-123" the month reads 12 and the
    // leftover 3 fails the next step.
    int value = 0;
    int digits = 0;
    while (digits < most && at_ < text_.size() && text_[at_] >= u'0' && text_[at_] <= u'9') {
      value = value * 10 + (text_[at_++].unicode() - u'0');
      ++digits;
    }
    return digits >= least ? value : -1;
  }

  bool skip(char16_t c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  // A fraction of a second after its point, in whole milliseconds; -1 without a digit.
  int milliseconds() {
    // The first digit counts hundreds: ".25" gives 200 + 50 = 250. From the fourth digit on the
    // scale is 0, so further digits are read but cut off.
    int ms = 0;
    int scale = 100;
    int digits = 0;
    while (at_ < text_.size() && text_[at_] >= u'0' && text_[at_] <= u'9') {
      ms += (text_[at_++].unicode() - u'0') * scale;
      scale /= 10;
      ++digits;
    }
    return digits > 0 ? ms : -1;
  }

 private:
  QStringView text_;
  qsizetype at_ = 0;
};

}  // namespace

std::optional<qint64> dataGridDateKey(QStringView text) {
  DateCursor cursor(text.trimmed());
  const int year = cursor.number(4, 4);
  const int month = cursor.skip(u'-') ? cursor.number(1, 2) : -1;
  const int day = cursor.skip(u'-') ? cursor.number(1, 2) : -1;
  if (year < 0 || month < 0 || day < 0 || !QDate::isValid(year, month, day)) {
    return std::nullopt;
  }
  int hour = 0;
  int minute = 0;
  int second = 0;
  int ms = 0;
  if (!cursor.atEnd()) {
    if (!cursor.skip(u' ') && !cursor.skip(u'T')) {
      return std::nullopt;
    }
    hour = cursor.number(1, 2);
    // Minutes are required once an hour is given; seconds are optional, and a fraction is read
    // only after seconds.
    minute = cursor.skip(u':') ? cursor.number(1, 2) : -1;
    if (cursor.skip(u':')) {
      second = cursor.number(1, 2);
      if (cursor.skip(u'.')) {
        ms = cursor.milliseconds();
      }
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || ms < 0 ||
        !cursor.atEnd()) {
      return std::nullopt;
    }
  }
  const qint64 days = QDate(year, month, day).toJulianDay();
  return ((days * 24 + hour) * 60 + minute) * 60'000 + second * 1000 + ms;
}
