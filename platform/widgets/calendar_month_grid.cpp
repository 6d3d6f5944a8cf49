/*
 * Draws a month as a strip of weekday names above a grid of seven columns and six weeks, and turns
 * pointer input into date and page signals. Painting, dateAt and cellRect each ask monthCells for
 * the cells over gridRect, so what is drawn and what is hit agree without a stored layout. A left
 * press feeds the press tracker and the drag fields together, and the release decides between a
 * page turn and a tap. The signals change nothing here: the month and the selection move only
 * through setMonth and setSelected.
 */
#include "calendar_month_grid.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "calendar_format.h"
#include "calendar_parts.h"
#include "press_tracker.h"

namespace {

constexpr int kMonthSwipeDistance = 60;  // a drag this far across turns the month
constexpr int kMonthWheelNotch = 120;

}  // namespace

CalendarMonthGrid::CalendarMonthGrid(const CalendarLook* look, QWidget* parent)
    : QWidget(parent), look_(look) {
  setObjectName(QStringLiteral("calendarMonthGrid"));
  // The weekday row and six weeks of 34 pixels: 26 + 204 = 230.
  setMinimumHeight(kCalendarWeekdayHeight + 6 * 34);
  press_ = new PressTracker(500, this);
  connect(press_, &PressTracker::held, this, [this](QPointF at) {
    const QDate day = dateAt(at);
    if (day.isValid()) {
      emit datePressed(day);
    }
  });
}

void CalendarMonthGrid::setMonth(QDate month) {
  // Kept as the first of the month, so any day of March passed in makes month() give 1 March.
  month_ = QDate(month.year(), month.month(), 1);
  update();
}

void CalendarMonthGrid::setSelected(QDate date) {
  selected_ = date;
  update();
}

void CalendarMonthGrid::setToday(QDate today) {
  today_ = today;
  update();
}

void CalendarMonthGrid::setDayNameFormat(const QString& format) {
  dayNameFormat_ = format;
  update();
}

void CalendarMonthGrid::setIndicators(Indicators indicators) {
  indicators_ = std::move(indicators);
  update();
}

void CalendarMonthGrid::setMaxIndicators(int count) {
  maxDots_ = std::max(0, count);
  update();
}

void CalendarMonthGrid::setHoldMs(int ms) {
  press_->setHoldMs(ms);
}

QRectF CalendarMonthGrid::gridRect() const {
  return QRectF(0, kCalendarWeekdayHeight, width(), height() - kCalendarWeekdayHeight);
}

// Takes widget coordinates. A point on the edge two cells share gives the earlier one, as
// QRectF::contains counts its edges. The weekday row gives an invalid date, so callers test it
// before emitting.
QDate CalendarMonthGrid::dateAt(QPointF position) const {
  for (const MonthCell& cell : monthCells(month_, gridRect())) {
    if (cell.rect.contains(position)) {
      return cell.date;
    }
  }
  return {};
}

// Finds the greyed days of the neighbouring months too; a date outside the 42 shown gives an empty
// rectangle.
QRectF CalendarMonthGrid::cellRect(QDate date) const {
  for (const MonthCell& cell : monthCells(month_, gridRect())) {
    if (cell.date == date) {
      return cell.rect;
    }
  }
  return {};
}

void CalendarMonthGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& colors = palette();
  painter.fillRect(rect(), look_->resolvedBackground(colors));

  // Weekday names from Sunday, in the calendar's notation.
  const QDate sunday = weekStartOf(month_);
  painter.setFont(look_->dayFont);
  painter.setPen(look_->resolvedMuted(colors));
  const qreal column = width() / 7.0;
  for (int i = 0; i < 7; ++i) {
    painter.drawText(QRectF(i * column, 0, column, kCalendarWeekdayHeight), Qt::AlignCenter,
                     formatCalendarDate(sunday.addDays(i), dayNameFormat_));
  }

  const std::vector<MonthCell> cells = monthCells(month_, gridRect());
  // One pixel row each, filled: the same pixels as a line along the row's
  // middle, without the antialiased stroke that made them most of a paint.
  const QColor lines = look_->resolvedLines(colors);
  for (int week = 0; week <= 6; ++week) {
    // Rounded down to a whole pixel, as antialiasing would spread a fractional row over two.
    const qreal y = std::floor(gridRect().top() + week * gridRect().height() / 6);
    painter.fillRect(QRectF(0, y, width(), 1), lines);
  }

  const QColor text = look_->resolvedText(colors);
  const QColor muted = look_->resolvedMuted(colors);
  const QColor accent = look_->resolvedAccent(colors);
  const QColor indicator = look_->resolvedIndicator(colors);
  QFont dayFont = look_->dayFont;
  for (const MonthCell& cell : cells) {
    // The circle's box is at most 28 wide and leaves 4 pixels of the cell's shorter side: a cell
    // 50 by 24 gives 20.
    const qreal side = std::min(28.0, std::min(cell.rect.width(), cell.rect.height()) - 4);
    const QRectF number(cell.rect.center().x() - side / 2, cell.rect.top() + 4, side, side);
    const bool selected = cell.date == selected_;
    const bool today = cell.date == today_;
    if (selected) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(accent);
      painter.drawEllipse(number);
    } else if (today) {
      painter.setPen(QPen(accent, 2));
      painter.setBrush(Qt::NoBrush);
      // Pulled in by half the pen's width of 2, so the ring stays within the box the filled circle
      // uses.
      painter.drawEllipse(number.adjusted(1, 1, -1, -1));
    }
    dayFont.setBold(selected || today);
    painter.setFont(dayFont);
    painter.setPen(selected ? look_->resolvedAccentText(colors) : (cell.muted ? muted : text));
    painter.drawText(number, Qt::AlignCenter, QString::number(cell.date.day()));
    if (!indicators_) {
      continue;
    }
    const QList<QColor> dots = indicators_(cell.date);
    const int shown = std::min<int>(maxDots_, static_cast<int>(dots.size()));
    if (shown == 0) {
      continue;
    }
    constexpr qreal kDot = 6;
    constexpr qreal kGap = 3;
    const qreal total = shown * kDot + (shown - 1) * kGap;
    qreal x = cell.rect.center().x() - total / 2;
    // Dots sit 5 below the number, or higher where the cell is short: in a cell 60 high they start
    // at 4 + 28 + 5 = 37, in one 34 high at 34 - 8 = 26.
    const qreal y = std::min(number.bottom() + 5, cell.rect.bottom() - kDot - 2);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < shown; ++i) {
      painter.setBrush(dots[i].isValid() ? dots[i] : indicator);
      painter.drawEllipse(QRectF(x, y, kDot, kDot));
      x += kDot + kGap;
    }
  }
}

void CalendarMonthGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    press_->cancel();
    const QDate day = dateAt(event->position());
    if (day.isValid()) {
      emit datePressed(day);
    }
    return;
  }
  if (event->button() == Qt::LeftButton) {
    press_->press(event->position());
    dragOrigin_ = event->position();
    dragging_ = false;
  }
}

void CalendarMonthGrid::mouseMoveEvent(QMouseEvent* event) {
  press_->move(event->position());
  const QPointF moved = event->position() - dragOrigin_;
  // Once set, this stays set until the release or the next left press, even if the pointer then
  // turns vertical.
  if (press_->isPressed() && std::abs(moved.x()) > std::abs(moved.y())) {
    dragging_ = true;
  }
}

void CalendarMonthGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  const qreal across = event->position().x() - dragOrigin_.x();
  // Released before the swipe test, so that the tracker's press ends on either path.
  const bool tap = press_->release(event->position());
  // Measured from press to release: 75 to the left asks for the next month, while a drag out and
  // back falls through to the tap test.
  if (dragging_ && std::abs(across) >= kMonthSwipeDistance) {
    dragging_ = false;
    emit swiped(across < 0 ? 1 : -1);
    return;
  }
  dragging_ = false;
  if (tap) {
    const QDate day = dateAt(event->position());
    if (day.isValid()) {
      emit dateTapped(day);
    }
  }
}

void CalendarMonthGrid::wheelEvent(QWheelEvent* event) {
  const int across = event->angleDelta().x();
  // A purely vertical turn is left for the parent to scroll with.
  if (across == 0) {
    event->ignore();
    return;
  }
  // Small steps add up: eight of 15 reach 120 and ask for the previous month. The sum then
  // restarts at 0, so one event turns at most one month.
  wheel_ += across;
  if (std::abs(wheel_) >= kMonthWheelNotch) {
    emit swiped(wheel_ < 0 ? 1 : -1);
    wheel_ = 0;
  }
  event->accept();
}

void CalendarMonthGrid::contextMenuEvent(QContextMenuEvent* event) {
  // The right press has already given its date; accepting keeps the event from going on to the
  // parent.
  event->accept();
}
