/*
 * Lays one week's appointments out as blocks in seven day columns and paints the hour grid, the
 * present moment, the headings and the hour ruler. Vertical positions come from the seconds since
 * a day's midnight scaled by hourHeight_, horizontal ones from a seventh of the viewport's width.
 * relayout handles each day on its own: it clips entries to the day, converts them to pixels, has
 * sideBySideLanes share out the width, and hands all blocks to setPlaced at the end. A change of
 * week_ or hourHeight_ takes effect on the blocks only through relayout.
 */
#include "calendar_week_view.h"

#include <QDateTime>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "calendar_format.h"
#include "calendar_placement.h"

namespace {

constexpr int kWeekMinutesShown = 30;  // the least height of a block, in minutes
constexpr int kWeekBlockGap = 2;

}  // namespace

CalendarWeekView::CalendarWeekView(const CalendarLook* look,
                                   const std::shared_ptr<const IndexedAppointments>* appointments,
                                   QWidget* parent)
    : CalendarCanvas(look, parent), appointments_(appointments) {
  setObjectName(QStringLiteral("calendarWeek"));
  // The seven columns always divide the viewport's width between them, so there is nothing to
  // scroll sideways.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setBands(kRulerWidth, kHeadingHeight);
  week_ = weekStartOf(QDate::currentDate());
}

void CalendarWeekView::setWeek(QDate day) {
  if (day.isValid() && weekStartOf(day) != week_) {
    week_ = weekStartOf(day);
    relayout();
  }
}

void CalendarWeekView::setHourHeight(int height) {
  // The floor keeps the half-hour step that paintContent divides by, hourHeight_ / 2, at 6 or
  // more.
  hourHeight_ = std::max(12, height);
  relayout();
}

qreal CalendarWeekView::columnWidth() const {
  return viewport()->width() / 7.0;
}

QRect CalendarWeekView::dayColumn(QDate day) const {
  const qint64 index = week_.daysTo(day);
  if (index < 0 || index > 6) {
    return {};
  }
  const qreal width = columnWidth();
  // Rounding the left edge down and the width up leaves no gap between fractional columns;
  // neighbours may share a pixel.
  return QRect(static_cast<int>(std::floor(index * width)), 0, static_cast<int>(std::ceil(width)),
               24 * hourHeight_);
}

void CalendarWeekView::revealDay(QDate day) {
  // -1 means no block found yet. With 60 pixels an hour, a first block at 9:00 has its top at 541,
  // and the view scrolls to 511, half an hour above it.
  int top = -1;
  for (const Placed& each : placed()) {
    if (each.date == day && (top < 0 || each.rect.top() < top)) {
      top = each.rect.top();
    }
  }
  if (top < 0) {
    top = 8 * hourHeight_;
  }
  verticalScrollBar()->setValue(std::max(0, top - hourHeight_ / 2));
}

void CalendarWeekView::relayout() {
  const qreal width = columnWidth();
  const int dayHeight = 24 * hourHeight_;
  const int least = kWeekMinutesShown * hourHeight_ / 60;
  std::vector<Placed> placed;
  for (int column = 0; column < 7; ++column) {
    const QDate day = week_.addDays(column);
    // Read as moments once, off the UI thread: a week of a long list reads only its own.
    const qint64 dayStart = QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch();
    const qint64 dayEnd = QDateTime(day.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    std::vector<int> entries;
    std::vector<CalendarSpan> spans;
    for (const IndexedAppointments::Span& each : (*appointments_)->overlapping(dayStart, dayEnd)) {
      // Seconds since midnight, clipped to this day: an entry from 22:00 to 02:00 gives one block
      // down to the day's end and another from the top of the next column.
      const qint64 from = (std::max(each.from, dayStart) - dayStart) / 1000;
      const qint64 to = (std::min(each.to, dayEnd) - dayStart) / 1000;
      qint64 top = from * hourHeight_ / 3600;
      // The lanes are worked out from these stretched spans, not the true times. At 60 pixels an
      // hour, 9:30 to 9:40 becomes 570 to 600 and 9:45 to 10:00 becomes 585 to 615, so the two
      // count as overlapping although their times do not.
      qint64 bottom = std::max<qint64>(to * hourHeight_ / 3600, top + least);
      // A short entry late in the day is pushed up instead of running past the end: 23:45 to
      // midnight would be 1425 to 1455 and becomes 1410 to 1440.
      if (bottom > dayHeight) {
        top = std::max<qint64>(0, dayHeight - least);
        bottom = dayHeight;
      }
      entries.push_back(each.index);
      spans.push_back({top, bottom});
    }
    const std::vector<CalendarLane> lanes = sideBySideLanes(spans);
    const qreal left = column * width + kWeekBlockGap;
    const qreal room = width - 2 * kWeekBlockGap;
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return spans[a].from < spans[b].from; });
    for (std::size_t i : order) {
      const qreal share = room / lanes[i].lanes;
      // Both edges are rounded, not the width, so one lane's right edge is exactly the next one's
      // left. In a column 100 wide, two lanes get 48 each, and blocks of 46 after the gap.
      const int x = static_cast<int>(std::round(left + lanes[i].lane * share));
      const int right = static_cast<int>(std::round(left + (lanes[i].lane + 1) * share));
      placed.push_back(
          {QRect(x, static_cast<int>(spans[i].from) + 1, std::max(1, right - x - kWeekBlockGap),
                 std::max(1, static_cast<int>(spans[i].to - spans[i].from) - 2)),
           entries[i], day});
    }
  }
  setPlaced(std::move(placed), QSize(viewport()->width(), dayHeight));
}

QDate CalendarWeekView::dateAt(QPoint content) const {
  const qreal width = columnWidth();
  if (width <= 0 || content.x() < 0 || content.y() < 0 || content.y() >= 24 * hourHeight_) {
    return {};
  }
  // The right edge of the view can come out as column 7, which the range check turns into an
  // invalid date.
  const int column = static_cast<int>(content.x() / width);
  return column >= 0 && column < 7 ? week_.addDays(column) : QDate();
}

void CalendarWeekView::paintContent(QPainter& painter, const QRect& visible) {
  const QPalette& colors = palette();
  const qreal width = columnWidth();
  paintTodayTint(painter, visible);
  const QColor lines = look()->resolvedLines(colors);
  const QColor half = mixCalendarColors(lines, look()->resolvedBackground(colors), 0.45);
  // Steps are half hours, even ones being full hours. At 60 pixels an hour, a visible 600 to 899
  // gives steps 19 to 30.
  const int first = std::max(1, visible.top() / (hourHeight_ / 2) - 1);
  const int last = std::min(48, visible.bottom() / (hourHeight_ / 2) + 1);
  for (int step = first; step <= last; ++step) {
    const int y = step * hourHeight_ / 2;
    painter.fillRect(QRect(visible.left(), y, visible.width(), 1), step % 2 == 0 ? lines : half);
  }
  for (int column = 1; column < 7; ++column) {
    painter.fillRect(QRect(static_cast<int>(column * width), visible.top(), 1, visible.height()),
                     lines);
  }
  // Invalid when another week is shown, which then has no marker. The time is read at each paint,
  // so the marker moves only when the page is repainted.
  const QRect today = dayColumn(this->today());
  if (today.isValid()) {
    // The present moment across today's column.
    const qreal y = QTime(0, 0).secsTo(QTime::currentTime()) * hourHeight_ / 3600.0;
    painter.fillRect(QRectF(today.left(), y - 1, today.width(), 2), look()->resolvedAccent(colors));
    painter.setPen(Qt::NoPen);
    painter.setBrush(look()->resolvedAccent(colors));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawEllipse(QPointF(today.left() + 3, y), 4, 4);
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
}

void CalendarWeekView::paintHeader(QPainter& painter, const QRect&) {
  const qreal width = columnWidth();
  for (int column = 0; column < 7; ++column) {
    paintDayHeading(painter, QRectF(column * width, 0, width, kHeadingHeight),
                    week_.addDays(column));
  }
  painter.fillRect(QRectF(0, kHeadingHeight - 1, 7 * width, 1), look()->resolvedLines(palette()));
}

void CalendarWeekView::paintRuler(QPainter& painter, const QRect& visible) {
  QFont small = look()->dayFont;
  small.setPixelSize(11);
  painter.setFont(small);
  painter.setPen(look()->resolvedMuted(palette()));
  // Labels are centred on their hour's line, so 0 and 24 are left out: half of each would fall
  // outside the day. One hour past the bottom is included because the upper half of its label can
  // already be in view.
  const int first = std::max(1, visible.top() / hourHeight_);
  const int last = std::min(23, visible.bottom() / hourHeight_ + 1);
  for (int hour = first; hour <= last; ++hour) {
    const int y = hour * hourHeight_;
    painter.drawText(QRect(0, y - 9, kRulerWidth - 8, 18), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
  }
}
