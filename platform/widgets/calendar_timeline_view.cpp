/*
 * Lays one month's appointments out as bars over day columns and paints the column lines and
 * headings around them. Everything is measured from month_, the first day of the shown month:
 * relayout turns appointments into day offsets from it, gets a row for each from stackedRows, and
 * passes the rectangles and content size on through setPlaced. The setters change their value
 * first and then call relayout, so the bars match it. The index is read through a pointer to the
 * shared pointer on each relayout, so a replaced index shows only after the next one.
 */
#include "calendar_timeline_view.h"

#include <QDateTime>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "calendar_placement.h"

namespace {

constexpr int kTimelineGap = 3;

QDate timelineMonthOf(QDate day) {
  return QDate(day.year(), day.month(), 1);
}

}  // namespace

CalendarTimelineView::CalendarTimelineView(
    const CalendarLook* look,
    const std::shared_ptr<const IndexedAppointments>* appointments,
    QWidget* parent)
    : CalendarCanvas(look, parent), appointments_(appointments) {
  setObjectName(QStringLiteral("calendarTimeline"));
  setBands(0, kHeadingHeight);
  month_ = timelineMonthOf(today());
}

void CalendarTimelineView::setMonth(QDate day) {
  if (!day.isValid()) {
    return;
  }
  month_ = timelineMonthOf(day);
  // month_ must already be the new month, or dayColumn would reject its days. The scroll bars move
  // last, since a bar clamps its value to the range it has at that moment.
  relayout();
  const QRect todays = dayColumn(today());
  horizontalScrollBar()->setValue(todays.isValid() ? todays.left() : 0);
  verticalScrollBar()->setValue(0);
}

void CalendarTimelineView::setDayWidth(int width) {
  // The floor also keeps dateAt and the paint methods, which divide by dayWidth_, from dividing by
  // zero.
  dayWidth_ = std::max(40, width);
  relayout();
}

void CalendarTimelineView::setRowHeight(int height) {
  rowHeight_ = std::max(20, height);
  relayout();
}

QRect CalendarTimelineView::dayColumn(QDate day) const {
  // An invalid day gives an invalid month, which never equals month_, so it gets no column either.
  if (timelineMonthOf(day) != month_) {
    return {};
  }
  return QRect((day.day() - 1) * dayWidth_, 0, dayWidth_, std::max(contentSize().height(), 1));
}

void CalendarTimelineView::revealDay(QDate day) {
  const QRect column = dayColumn(day);
  if (column.isValid()) {
    horizontalScrollBar()->setValue(column.left());
  }
}

void CalendarTimelineView::relayout() {
  const QDate first = month_;
  const QDate last = month_.addMonths(1).addDays(-1);
  std::vector<int> entries;
  std::vector<CalendarSpan> spans;
  // Only the month's own: a long list's other date-times are never read.
  const qint64 monthStart = QDateTime(first, QTime(0, 0)).toMSecsSinceEpoch();
  const qint64 monthEnd = QDateTime(last.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
  for (const IndexedAppointments::Span& span :
       (*appointments_)->overlapping(monthStart, monthEnd)) {
    const int i = span.index;
    const CalendarAppointment& each = (*appointments_)->appointments()[static_cast<std::size_t>(i)];
    // The last day is that of the last moment before the end.
    const QDate from = std::max(each.start.date(), first);
    const QDate to = std::min(shownEnd(each).addMSecs(-1).date(), last);
    if (from > to) {
      continue;
    }
    entries.push_back(i);
    // Offsets are half open: an entry from the 3rd to the 5th becomes {2, 5}, three days.
    spans.push_back({first.daysTo(from), first.daysTo(to) + 1});
  }
  const std::vector<int> rows = stackedRows(spans);
  int rowsUsed = 0;
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i] = i;
    rowsUsed = std::max(rowsUsed, rows[i] + 1);
  }
  // Sorts indices, so that rows, spans and entries stay parallel: by row from the top, then by
  // first day.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return rows[a] != rows[b] ? rows[a] < rows[b] : spans[a].from < spans[b].from;
  });
  std::vector<Placed> placed;
  placed.reserve(order.size());
  for (std::size_t i : order) {
    // At 160 pixels a day, {2, 5} gives x 323 and width 474, three pixels short of the column
    // edges at both ends.
    const int x = static_cast<int>(spans[i].from) * dayWidth_ + kTimelineGap;
    const int width = static_cast<int>(spans[i].to - spans[i].from) * dayWidth_ - 2 * kTimelineGap;
    const int y = kTimelineGap * 2 + rows[i] * rowHeight_;
    placed.push_back({QRect(x, y, width, rowHeight_ - kTimelineGap * 2), entries[i],
                      first.addDays(spans[i].from)});
  }
  // At least the viewport's height, so the day columns fill the view even in a month with few or
  // no entries.
  const int height = std::max(viewport()->height(), kTimelineGap * 4 + rowsUsed * rowHeight_);
  setPlaced(std::move(placed), QSize(first.daysInMonth() * dayWidth_, height));
}

QDate CalendarTimelineView::dateAt(QPoint content) const {
  if (content.x() < 0 || content.y() < 0 || content.x() >= month_.daysInMonth() * dayWidth_) {
    return {};
  }
  return month_.addDays(content.x() / dayWidth_);
}

void CalendarTimelineView::paintContent(QPainter& painter, const QRect& visible) {
  const QPalette& colors = palette();
  paintTodayTint(painter, visible);
  const QColor lines = look()->resolvedLines(colors);
  const int days = month_.daysInMonth();
  // A line is the last pixel of its column, so counting starts at 1 and the line for `days` closes
  // the month.
  const int first = std::max(1, visible.left() / dayWidth_);
  const int last = std::min(days, visible.right() / dayWidth_ + 1);
  for (int column = first; column <= last; ++column) {
    painter.fillRect(QRect(column * dayWidth_ - 1, visible.top(), 1, visible.height()), lines);
  }
}

void CalendarTimelineView::paintHeader(QPainter& painter, const QRect& visible) {
  const int days = month_.daysInMonth();
  const int first = std::max(0, visible.left() / dayWidth_);
  const int last = std::min(days - 1, visible.right() / dayWidth_);
  for (int column = first; column <= last; ++column) {
    paintDayHeading(painter, QRectF(column * dayWidth_, 0, dayWidth_, kHeadingHeight),
                    month_.addDays(column));
  }
  const QColor lines = look()->resolvedLines(palette());
  painter.fillRect(QRect(visible.left(), kHeadingHeight - 1, visible.width(), 1), lines);
  for (int column = std::max(1, first); column <= last; ++column) {
    painter.fillRect(QRect(column * dayWidth_ - 1, kHeadingHeight - 14, 1, 14), lines);
  }
}
