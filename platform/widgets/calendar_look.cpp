/*
 * Resolves a look's colours against a palette and paints a day's heading with them. A colour that
 * is not set falls back to a palette role or to another resolved colour, so setting one can change
 * several: the accent also feeds the indicator and the banner background, and text and background
 * feed the muted text and the lines. Nothing is cached, so each call follows the palette it is
 * given.
 */
#include "calendar_look.h"

#include <QDate>
#include <QPainter>
#include <algorithm>

#include "calendar_format.h"

namespace {

// Mixes each channel on its own and drops the alpha of both colours. `share` belongs between 0 and
// 1: black over white at 0.45 gives 0 * 0.45 + 1 * 0.55 = 0.55 in each channel.
QColor lookMix(const QColor& a, const QColor& b, qreal share) {
  return QColor::fromRgbF(a.redF() * share + b.redF() * (1 - share),
                          a.greenF() * share + b.greenF() * (1 - share),
                          a.blueF() * share + b.blueF() * (1 - share));
}

}  // namespace

QColor mixCalendarColors(const QColor& a, const QColor& b, qreal share) {
  return lookMix(a, b, share);
}

namespace {

// A fully transparent colour is still valid, so it is kept; only an invalid one gives way to the
// fallback.
QColor lookEither(const QColor& given, const QColor& fallback) {
  return given.isValid() ? given : fallback;
}

}  // namespace

QColor CalendarLook::resolvedHeaderText(const QPalette& palette) const {
  return lookEither(headerText, palette.color(QPalette::WindowText));
}
QColor CalendarLook::resolvedHeaderBackground(const QPalette& palette) const {
  return lookEither(headerBackground, palette.color(QPalette::Window));
}
QColor CalendarLook::resolvedText(const QPalette& palette) const {
  return lookEither(text, palette.color(QPalette::WindowText));
}
QColor CalendarLook::resolvedMuted(const QPalette& palette) const {
  return lookEither(mutedText, lookMix(resolvedText(palette), resolvedBackground(palette), 0.45));
}
QColor CalendarLook::resolvedBackground(const QPalette& palette) const {
  return lookEither(background, palette.color(QPalette::Base));
}
QColor CalendarLook::resolvedLines(const QPalette& palette) const {
  return lookEither(lines, lookMix(resolvedText(palette), resolvedBackground(palette), 0.14));
}
QColor CalendarLook::resolvedAccent(const QPalette& palette) const {
  return lookEither(accent, palette.color(QPalette::Highlight));
}
QColor CalendarLook::resolvedAccentText(const QPalette& palette) const {
  return lookEither(accentText, palette.color(QPalette::HighlightedText));
}
QColor CalendarLook::resolvedIndicator(const QPalette& palette) const {
  return lookEither(indicator, resolvedAccent(palette));
}
QColor CalendarLook::resolvedBannerBackground(const QPalette& palette) const {
  return lookEither(bannerBackground, resolvedAccent(palette));
}
QColor CalendarLook::resolvedBannerText(const QPalette& palette) const {
  return lookEither(bannerText, resolvedAccentText(palette));
}
QColor CalendarLook::resolvedWeekText(const QPalette& palette) const {
  // Falls back in steps: the muted text, which itself may be mixed from the resolved text and
  // background.
  return lookEither(weekText, resolvedMuted(palette));
}

// Leaves its own font, pen and, for today, brush set on the painter, so a caller that needs the
// earlier ones has to save and restore them.
void paintCalendarDayHeading(QPainter& painter,
                             const CalendarLook& look,
                             const QPalette& palette,
                             const QDate& day,
                             bool today,
                             const QString& format,
                             const QRectF& weekday,
                             const QRectF& number) {
  QFont small = look.dayFont;
  // pixelSize() is -1 for a font sized in points, which gives 11 here. Otherwise two pixels less,
  // but at least 9: 14 becomes 12, and 10 becomes 9.
  small.setPixelSize(std::max(9, look.dayFont.pixelSize() > 0 ? look.dayFont.pixelSize() - 2 : 11));
  // Today's weekday in the text's colour: a light accent fades on a light page.
  small.setBold(today);
  painter.setFont(small);
  painter.setPen(today ? look.resolvedText(palette) : look.resolvedMuted(palette));
  painter.drawText(weekday, Qt::AlignHCenter | Qt::AlignBottom, formatCalendarDate(day, format));
  if (today) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.resolvedAccent(palette));
    // Drawn before the number, which would otherwise be covered. The ellipse fills `number`, so it
    // is a circle only when that rectangle is square.
    painter.drawEllipse(number);
  }
  QFont big = look.dayFont;
  big.setBold(true);
  // Fixed, whatever the size of dayFont; only the weekday above follows it.
  big.setPixelSize(16);
  painter.setFont(big);
  painter.setPen(today ? look.resolvedAccentText(palette) : look.resolvedText(palette));
  painter.drawText(number, Qt::AlignCenter, QString::number(day.day()));
}
