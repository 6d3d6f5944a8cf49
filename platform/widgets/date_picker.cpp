/*
 * Draws a calendar page by hand and turns clicks on it into a selected day or a change of view.
 * Painting, hovering and clicking all go through cells(), which works out the page's cells from
 * the view, the display date and the widget's size, so what is drawn and what is hit agree. The
 * range is applied through one overlap test, periodAllowed(), for days, months, years and the
 * arrows alike. A change of the view, the display date or the range must be followed by
 * refreshHeader(), which also sets the arrows, and by update(). The chosen day leaves the widget
 * only through confirm().
 */
#include "date_picker.h"

#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "calendar_parts.h"

DatePicker::DatePicker(Look look, View view, QDate displayDate, QWidget* parent)
    : QWidget(parent),
      look_(std::move(look)),
      view_(view),
      display_(displayDate),
      today_(QDate::currentDate()),
      selected_(QDate::currentDate()) {
  setObjectName(QStringLiteral("datePicker"));
  // Without tracking, move events come only while a button is held, and the cells would show no
  // hover.
  setMouseTracking(true);
  setMinimumSize(300, 300 + kCalendarButtonsHeight);
  const CalendarFrame frame =
      buildCalendarFrame(this, look_, kCalendarHeaderHeight, tr("CANCEL"), tr("OK"));
  header_ = frame.title;
  header_->setObjectName(QStringLiteral("datePickerHeader"));
  header_->setCursor(Qt::PointingHandCursor);
  prev_ = frame.previous;
  next_ = frame.next;
  cancel_ = frame.cancel;
  confirm_ = frame.confirm;
  cancel_->setObjectName(QStringLiteral("datePickerCancel"));
  confirm_->setObjectName(QStringLiteral("datePickerConfirm"));
  connect(prev_, &QToolButton::clicked, this, &DatePicker::previous);
  connect(next_, &QToolButton::clicked, this, &DatePicker::next);
  connect(cancel_, &QPushButton::clicked, this, &DatePicker::cancel);
  connect(confirm_, &QPushButton::clicked, this, &DatePicker::confirm);
  // Comes last because it uses the title and both arrows taken from the frame above.
  refreshHeader();
}

void DatePicker::setView(View view) {
  view_ = view;
  // The index counts the cells of the old view and would light up an unrelated cell in the new
  // one.
  hovered_ = -1;
  refreshHeader();
  update();
}

void DatePicker::setRange(QDate first, QDate last) {
  first_ = first;
  last_ = last;
  // A single day is tested as a period that starts and ends on it. The page shown stays where it
  // is, even outside the new range.
  if (selected_ && !periodAllowed(*selected_, *selected_)) {
    selected_.reset();
  }
  refreshHeader();
  update();
}

// True when the period and the range share at least one day; an invalid bound leaves its side
// open. For a range of 10 to 20 March, the month of March passes, since the 31st is not before the
// 10th and the 1st is not after the 20th, while April fails because it starts after the 20th.
bool DatePicker::periodAllowed(QDate from, QDate to) const {
  return (!first_.isValid() || to >= first_) && (!last_.isValid() || from <= last_);
}

std::pair<QDate, QDate> DatePicker::periodOf(QDate display) const {
  switch (view_) {
    case View::month: {
      const QDate first(display.year(), display.month(), 1);
      // One month on and one day back finds the last day whatever the month's length: 1 February
      // 2024 becomes 1 March, then 29 February.
      return {first, first.addMonths(1).addDays(-1)};
    }
    case View::year:
      return {QDate(display.year(), 1, 1), QDate(display.year(), 12, 31)};
    case View::decade: {
      // Integer division drops the last digit, so 2024 gives 2020 and the period runs to the end
      // of 2029.
      const int first = display.year() / 10 * 10;
      return {QDate(first, 1, 1), QDate(first + 9, 12, 31)};
    }
  }
  return {display, display};
}

// A cell holds only the first day of its period, so each case adds the matching end. A month or
// year that the range only partly covers can still be opened.
bool DatePicker::isAllowed(const Cell& cell) const {
  switch (view_) {
    case View::month:
      return periodAllowed(cell.date, cell.date);
    case View::year:
      return periodAllowed(cell.date, cell.date.addMonths(1).addDays(-1));
    case View::decade:
      return periodAllowed(cell.date, QDate(cell.date.year(), 12, 31));
  }
  return true;
}

void DatePicker::refreshArrows() {
  const auto shifted = [this](int direction) {
    return view_ == View::month  ? display_.addMonths(direction)
           : view_ == View::year ? display_.addYears(direction)
                                 : display_.addYears(10 * direction);
  };
  // An arrow is enabled when the neighbouring period has at least one day in the range. If the
  // range ends on 20 March, the arrow forward is off in the March page, and in the year view it is
  // off for that year.
  const auto [backFrom, backTo] = periodOf(shifted(-1));
  const auto [onFrom, onTo] = periodOf(shifted(1));
  prev_->setEnabled(periodAllowed(backFrom, backTo));
  next_->setEnabled(periodAllowed(onFrom, onTo));
}

void DatePicker::setSelectedDate(std::optional<QDate> date) {
  // Taken as given, without a test against the range; confirm() makes that test before it emits.
  selected_ = date;
  update();
}

QString DatePicker::headerText() const {
  const QLocale locale(QLocale::English);
  switch (view_) {
    case View::month:
      return monthTitle(display_);
    case View::year:
      return QString::number(display_.year());
    case View::decade: {
      const int first = display_.year() / 10 * 10;
      return QStringLiteral("%1 - %2").arg(first).arg(first + 9);
    }
  }
  return {};
}

void DatePicker::refreshHeader() {
  header_->setText(headerText());
  refreshArrows();
}

void DatePicker::next() {
  // The button's state is the guard, so a call from code stops at the end of the range just as a
  // click does. It has to be up to date, which refreshHeader() sees to after each step.
  if (!next_->isEnabled()) {
    return;
  }
  // Qt shortens the day where the new month lacks it, so 31 January steps to the end of February.
  // The page depends only on the month and year, so this does not show.
  display_ = view_ == View::month  ? display_.addMonths(1)
             : view_ == View::year ? display_.addYears(1)
                                   : display_.addYears(10);
  refreshHeader();
  update();
}

void DatePicker::previous() {
  if (!prev_->isEnabled()) {
    return;
  }
  display_ = view_ == View::month  ? display_.addMonths(-1)
             : view_ == View::year ? display_.addYears(-1)
                                   : display_.addYears(-10);
  refreshHeader();
  update();
}

void DatePicker::confirm() {
  // With no selection, or one outside the range, nothing is emitted and the picker stays as it is.
  if (selected_ && periodAllowed(*selected_, *selected_)) {
    emit submitted(*selected_);
  }
}

void DatePicker::cancel() {
  emit cancelled();
}

QRect DatePicker::headerRect() const {
  return {0, 0, width(), kCalendarHeaderHeight};
}

QRectF DatePicker::gridRect() const {
  // Only the month view has a row of weekday names to leave room for; the other views start just
  // under the header.
  const qreal top = kCalendarHeaderHeight + (view_ == View::month ? kCalendarWeekdayHeight : 6);
  return QRectF(6, top, width() - 12, height() - top - kCalendarButtonsHeight - 4);
}

// The order of the cells matters, as hovered_ is an index into this list. It is built anew on each
// call, so a resize needs no extra step.
std::vector<DatePicker::Cell> DatePicker::cells() const {
  std::vector<Cell> result;
  const QRectF grid = gridRect();
  if (view_ == View::month) {
    for (const MonthCell& cell : monthCells(display_, grid)) {
      result.push_back({cell.rect, cell.date, cell.muted});
    }
    return result;
  }
  const qreal w = grid.width() / 3;
  const qreal h = grid.height() / 4;
  for (int i = 0; i < 12; ++i) {
    // Three columns by four rows, filled row by row: cell 7 lies in column 1 of row 2, counting
    // from 0.
    const QRectF rect(grid.left() + (i % 3) * w, grid.top() + (i / 3) * h, w, h);
    if (view_ == View::year) {
      result.push_back({rect, QDate(display_.year(), i + 1, 1), false});
    } else {
      // Twelve cells hold the ten years and one neighbour on each side: for 2024 they run from
      // 2019 to 2030, with those two muted.
      const int year = display_.year() / 10 * 10 - 1 + i;
      result.push_back({rect, QDate(year, 1, 1), i == 0 || i == 11});
    }
  }
  return result;
}

QRectF DatePicker::dayRect(QDate day) const {
  if (view_ == View::month) {
    for (const Cell& cell : cells()) {
      if (cell.date == day) {
        return cell.rect;
      }
    }
  }
  return {};
}

// Compares only as finely as the view shows, so a selected 5 May 2024 marks May in the year view
// and 2024 in the decade view.
bool DatePicker::isSelected(const Cell& cell) const {
  if (!selected_) {
    return false;
  }
  switch (view_) {
    case View::month:
      return cell.date == *selected_;
    case View::year:
      return cell.date.year() == selected_->year() && cell.date.month() == selected_->month();
    case View::decade:
      return cell.date.year() == selected_->year();
  }
  return false;
}

bool DatePicker::isToday(const Cell& cell) const {
  switch (view_) {
    case View::month:
      return cell.date == today_;
    case View::year:
      return cell.date.year() == today_.year() && cell.date.month() == today_.month();
    case View::decade:
      return cell.date.year() == today_.year();
  }
  return false;
}

void DatePicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(headerRect(), look_.headerBackground);
  const QLocale locale(QLocale::English);
  if (view_ == View::month) {
    const QRectF grid = gridRect();
    paintWeekdayNames(
        painter, QRectF(grid.left(), kCalendarHeaderHeight, grid.width(), kCalendarWeekdayHeight),
        look_.cellFont, look_.mutedText);
  }
  const std::vector<Cell> all = cells();
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    const Cell& cell = all[i];
    const qreal side = qMin(cell.rect.width(), cell.rect.height()) - 4;
    // A day gets a circle, centred in its cell; a month or year gets a wide pill whose corner
    // radius is half its height.
    const QRectF mark =
        view_ == View::month
            ? QRectF(cell.rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side))
            : cell.rect.adjusted(8, 10, -8, -10);
    const qreal radius = view_ == View::month ? side / 2 : mark.height() / 2;
    QString text;
    if (view_ == View::month) {
      text = QString::number(cell.date.day());
    } else if (view_ == View::year) {
      text = locale.monthName(cell.date.month(), QLocale::ShortFormat);
    } else {
      text = QString::number(cell.date.year());
    }
    // A selected day that appears among a neighbouring month's days is not marked on this page.
    // The decade view does mark a muted year.
    const bool selected = isSelected(cell) && !(view_ == View::month && cell.muted);
    if (selected) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(look_.selection);
      painter.drawRoundedRect(mark, radius, radius);
    } else if (i == hovered_) {
      QColor hover = look_.selection;
      hover.setAlphaF(0.3);
      painter.setPen(Qt::NoPen);
      painter.setBrush(hover);
      painter.drawRoundedRect(mark, radius, radius);
    }
    if (isToday(cell) && !selected) {
      // The ring is drawn one pixel further in, so that its 1.5 wide pen stays within the mark. A
      // selected cell is filled instead and gets no ring.
      painter.setPen(QPen(look_.todayMark, 1.5));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(mark.adjusted(1, 1, -1, -1), radius, radius);
    }
    painter.setFont(selected ? look_.selectionFont : look_.cellFont);
    QColor ink = selected ? look_.selectionText : (cell.muted ? look_.mutedText : look_.cellText);
    // Comes after the other choices of ink, so a cell out of range is faded whatever else applies
    // to it.
    if (!isAllowed(cell)) {
      ink = look_.mutedText;
      ink.setAlphaF(0.4);
    }
    painter.setPen(ink);
    painter.drawText(cell.rect, Qt::AlignCenter, text);
  }
}

void DatePicker::mouseMoveEvent(QMouseEvent* event) {
  int hovered = -1;
  const std::vector<Cell> all = cells();
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    // Cells that cannot be chosen never count as hovered, in line with the clicks they ignore.
    if (all[i].rect.contains(event->position()) && isAllowed(all[i])) {
      hovered = i;
    }
  }
  if (hovered != hovered_) {
    hovered_ = hovered;
    update();
  }
}

void DatePicker::leaveEvent(QEvent*) {
  hovered_ = -1;
  update();
}

void DatePicker::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  // geometry() is given in the coordinates of the title's parent, which need not be the picker
  // itself, so the point is mapped there first.
  if (header_->geometry().contains(
          header_->parentWidget()->mapFrom(this, event->position().toPoint()))) {
    if (view_ != View::decade) {
      setView(view_ == View::month ? View::year : View::decade);
    }
    return;
  }
  for (const Cell& cell : cells()) {
    if (!cell.rect.contains(event->position())) {
      continue;
    }
    // Ends the click before anything changes, so neither the selection nor the view moves.
    if (!isAllowed(cell)) {
      return;
    }
    switch (view_) {
      case View::month:
        selected_ = cell.date;
        // A click on a day of a neighbouring month also turns the page to that month, where the
        // day is no longer muted and shows its mark.
        if (cell.muted) {
          display_ = QDate(cell.date.year(), cell.date.month(), 1);
          refreshHeader();
        }
        break;
      case View::year:
        // The cell's date is the 1st of its month, so it can serve as the display date directly.
        // The selection is left alone; only a click on a day changes it.
        display_ = cell.date;
        setView(View::month);
        break;
      case View::decade:
        // The month shown before is kept. Day 1 exists in every year, whereas keeping a 29
        // February would give an invalid date in most years.
        display_ = QDate(cell.date.year(), display_.month(), 1);
        setView(View::year);
        break;
    }
    update();
    // Neighbouring cells share their edges and a point on one lies in both, so the first cell hit
    // ends the search.
    return;
  }
}
