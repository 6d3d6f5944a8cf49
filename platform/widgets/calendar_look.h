#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRectF>
#include <QString>

class QDate;
class QPainter;

// The look of an event calendar. Invalid colours follow the palette, so the
// calendar changes with the light and dark themes without a new look.
struct CalendarLook {
  QFont headerFont{};
  QColor headerText{};        // invalid: window text
  QColor headerBackground{};  // invalid: window
  QFont dayFont{};            // day numbers, weekday names and day headers
  QColor text{};              // invalid: window text
  QColor mutedText{};         // days of the months before and after; invalid: faded text
  QColor background{};        // invalid: base
  QColor lines{};             // cell borders; invalid: text faded into the background
  QColor accent{};            // the selected day and today's mark; invalid: highlight
  QColor accentText{};        // a day number on the accent; invalid: highlighted text
  QColor indicator{};         // an appointment without its own colour; invalid: accent
  QFont bannerFont{};         // the month banners of the schedule
  QColor bannerBackground{};  // invalid: accent
  QColor bannerText{};        // invalid: accent text
  QFont weekFont{};           // the week headers of the schedule
  QColor weekText{};          // invalid: muted text

  QColor resolvedHeaderText(const QPalette& palette) const;
  QColor resolvedHeaderBackground(const QPalette& palette) const;
  QColor resolvedText(const QPalette& palette) const;
  QColor resolvedMuted(const QPalette& palette) const;
  QColor resolvedBackground(const QPalette& palette) const;
  QColor resolvedLines(const QPalette& palette) const;
  QColor resolvedAccent(const QPalette& palette) const;
  QColor resolvedAccentText(const QPalette& palette) const;
  QColor resolvedIndicator(const QPalette& palette) const;
  QColor resolvedBannerBackground(const QPalette& palette) const;
  QColor resolvedBannerText(const QPalette& palette) const;
  QColor resolvedWeekText(const QPalette& palette) const;
};

// `a` laid over `b` with the share `share` of `a`, opaque: opaque fills are
// the fast ones.
QColor mixCalendarColors(const QColor& a, const QColor& b, qreal share);

// A day's heading in a calendar page: the weekday in `format` inside
// `weekday` and the day's number centred in `number`, today's number on the
// accent.
void paintCalendarDayHeading(QPainter& painter,
                             const CalendarLook& look,
                             const QPalette& palette,
                             const QDate& day,
                             bool today,
                             const QString& format,
                             const QRectF& weekday,
                             const QRectF& number);
