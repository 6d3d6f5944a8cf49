/*
 * Lets two clicks on a month page choose a range of days and keeps its ends as texts for
 * confirm(). Clicks end in clickDay(), which moves between no range, a first day alone and a
 * complete range; page changes go through showMonth(), which clamps the month to the bounds and
 * sets the title and arrows. The pending texts are held apart from the range being chosen, so a
 * half-made choice does not disturb them. Painting and hit testing both take their cells from
 * monthCells() over the same gridRect().
 */
#include "date_range_picker.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "calendar_parts.h"

namespace {

constexpr int kCalendarSide = 300;

QString dayText(QDate day) {
  return day.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

DateRangePicker::DateRangePicker(Look look,
                                 QDate displayDate,
                                 QString pendingStart,
                                 QString pendingEnd,
                                 QWidget* parent)
    : QWidget(parent),
      look_(std::move(look)),
      display_(displayDate.year(), displayDate.month(), 1),
      today_(QDate::currentDate()),
      pendingStart_(std::move(pendingStart)),
      pendingEnd_(std::move(pendingEnd)) {
  setObjectName(QStringLiteral("dateRangePicker"));
  setMouseTracking(true);
  setFixedSize(kCalendarSide, kCalendarSide + kCalendarButtonsHeight);
  const CalendarFrame frame = buildCalendarFrame(this, look_, kCalendarHeaderHeight,
                                                 QStringLiteral("Cancel"), QStringLiteral("OK"));
  header_ = frame.title;
  header_->setObjectName(QStringLiteral("dateRangeHeader"));
  cancel_ = frame.cancel;
  confirm_ = frame.confirm;
  previous_ = frame.previous;
  next_ = frame.next;
  cancel_->setObjectName(QStringLiteral("dateRangeCancel"));
  confirm_->setObjectName(QStringLiteral("dateRangeConfirm"));
  connect(frame.previous, &QToolButton::clicked, this, &DateRangePicker::previous);
  connect(frame.next, &QToolButton::clicked, this, &DateRangePicker::next);
  connect(cancel_, &QPushButton::clicked, this, &DateRangePicker::cancel);
  connect(confirm_, &QPushButton::clicked, this, &DateRangePicker::confirm);
  // No bounds are set yet, so there is nothing to clamp and showMonth() is not needed here.
  header_->setText(headerText());
}

QString DateRangePicker::headerText() const {
  return monthTitle(display_);
}

// A range already chosen and the pending texts stay as they are; only the page shown and later
// clicks follow the new bounds.
void DateRangePicker::setBounds(QDate first, QDate last) {
  first_ = first;
  last_ = last;
  showMonth(display_);
}

bool DateRangePicker::canChoose(QDate day) const {
  return day.isValid() && (!first_.isValid() || day >= first_) &&
         (!last_.isValid() || day <= last_);
}

// Works on the 1st of each month, as a bound may fall in mid-month. With bounds of 10 March and 20
// May, February gives 1 March and June gives 1 May. An invalid bound does not limit its side.
QDate DateRangePicker::clampedMonth(QDate month) const {
  QDate start(month.year(), month.month(), 1);
  if (first_.isValid() && start < QDate(first_.year(), first_.month(), 1)) {
    start = QDate(first_.year(), first_.month(), 1);
  }
  if (last_.isValid() && start > QDate(last_.year(), last_.month(), 1)) {
    start = QDate(last_.year(), last_.month(), 1);
  }
  return start;
}

void DateRangePicker::showMonth(QDate month) {
  display_ = clampedMonth(month);
  header_->setText(headerText());
  // An arrow is enabled only if its step would survive the clamp. With a last day of 20 May, June
  // is clamped back to 1 May, equal to the page shown, so the arrow forward is off.
  previous_->setEnabled(clampedMonth(display_.addMonths(-1)) != display_);
  next_->setEnabled(clampedMonth(display_.addMonths(1)) != display_);
  update();
}

void DateRangePicker::next() {
  // Needs no check of its own: a step past the bounds is clamped back to the month already shown.
  showMonth(display_.addMonths(1));
}

void DateRangePicker::previous() {
  showMonth(display_.addMonths(-1));
}

void DateRangePicker::clickDay(QDate day) {
  if (!canChoose(day)) {
    return;
  }
  // Clicks on 20, 10 and 15 show the three cases: the 20th starts a range, the 10th completes it
  // as 10 to 20 after the swap, and the 15th starts a new one while the pending texts still say 10
  // to 20.
  if (!start_ || end_) {
    start_ = day;
    end_.reset();
  } else {
    end_ = day;
    if (*end_ < *start_) {
      std::swap(*start_, *end_);
    }
    // Written before the signal, so a slot that reads the pending pair gets the range it was just
    // told of.
    pendingStart_ = dayText(*start_);
    pendingEnd_ = dayText(*end_);
    emit rangeSelected(*start_, *end_);
  }
  // A day of a neighbouring month turns the page to its own month. It is within the bounds by now,
  // so the clamp leaves that month unchanged.
  if (day.year() != display_.year() || day.month() != display_.month()) {
    showMonth(day);
  }
  update();
}

void DateRangePicker::confirm() {
  // Emits whatever pair is pending, even while a new range has only its first day; until a range
  // is completed, that is the pair given to the constructor.
  emit submitted(pendingStart_, pendingEnd_);
}

void DateRangePicker::cancel() {
  emit cancelled();
}

QRectF DateRangePicker::gridRect() const {
  const qreal top = kCalendarHeaderHeight + kCalendarWeekdayHeight;
  // Measured from the square calendar part rather than the widget's height, which also includes
  // the row of buttons.
  return QRectF(6, top, width() - 12, kCalendarSide - top - 4);
}

QRectF DateRangePicker::dayRect(QDate day) const {
  for (const MonthCell& cell : monthCells(display_, gridRect())) {
    if (cell.date == day) {
      return cell.rect;
    }
  }
  return {};
}

void DateRangePicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRect(0, 0, width(), kCalendarHeaderHeight), look_.headerBackground);
  const QRectF grid = gridRect();
  paintWeekdayNames(
      painter, QRectF(grid.left(), kCalendarHeaderHeight, grid.width(), kCalendarWeekdayHeight),
      look_.cellFont, look_.mutedText);
  QColor band = look_.selection;
  band.setAlphaF(0.35);
  for (const MonthCell& cell : monthCells(display_, grid)) {
    const qreal side = qMin(cell.rect.width(), cell.rect.height()) - 4;
    const QRectF mark(cell.rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    const bool isStart = start_ && cell.date == *start_;
    const bool isEnd = end_ && cell.date == *end_;
    const bool inside = start_ && end_ && cell.date > *start_ && cell.date < *end_;
    // A one-day range has equal ends and needs no band; its circle alone marks it.
    const bool complete = start_ && end_ && *start_ != *end_;
    // The band joins the two ends: from the first day's centre to the last day's.
    if (!cell.muted && (inside || (complete && (isStart || isEnd)))) {
      // Strips take the full width of their cells, so those of neighbouring days meet without a
      // gap. At an end only the inner half is kept: in a cell from 40 to 80, the first day's strip
      // runs from 60 to 80. The circle is painted afterwards and covers the strip's straight edge.
      QRectF strip(cell.rect.left(), mark.top(), cell.rect.width(), mark.height());
      if (isStart) {
        strip.setLeft(cell.rect.center().x());
      } else if (isEnd) {
        strip.setRight(cell.rect.center().x());
      }
      painter.fillRect(strip, band);
    }
    // The ends are marked only on their own month's page, not where they appear as muted days of a
    // neighbouring one.
    const bool end = (isStart || isEnd) && !cell.muted;
    painter.setPen(Qt::NoPen);
    if (end) {
      painter.setBrush(look_.selection);
      painter.drawEllipse(mark);
    } else if (hovered_ && cell.date == *hovered_) {
      QColor hover = look_.selection;
      hover.setAlphaF(0.3);
      painter.setBrush(hover);
      painter.drawEllipse(mark);
    }
    if (cell.date == today_ && !end) {
      painter.setPen(QPen(look_.todayMark, 1.5));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(mark.adjusted(1, 1, -1, -1));
    }
    painter.setFont(end ? look_.selectionFont : look_.cellFont);
    // Days out of bounds look like those of a neighbouring month; a marked end keeps its selection
    // colour even so.
    const bool muted = cell.muted || !canChoose(cell.date);
    painter.setPen(end ? look_.selectionText : (muted ? look_.mutedText : look_.cellText));
    painter.drawText(cell.rect, Qt::AlignCenter, QString::number(cell.date.day()));
  }
}

void DateRangePicker::mouseMoveEvent(QMouseEvent* event) {
  std::optional<QDate> hovered;
  for (const MonthCell& cell : monthCells(display_, gridRect())) {
    if (cell.rect.contains(event->position())) {
      hovered = cell.date;
    }
  }
  // Repaints only when the pointer enters another day or leaves the grid, not on each move.
  if (hovered != hovered_) {
    hovered_ = hovered;
    update();
  }
}

void DateRangePicker::leaveEvent(QEvent*) {
  hovered_.reset();
  update();
}

void DateRangePicker::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  for (const MonthCell& cell : monthCells(display_, gridRect())) {
    if (cell.rect.contains(event->position())) {
      // May turn the page, so the search ends here rather than going on with cells of the old one.
      clickDay(cell.date);
      return;
    }
  }
}
