#include "calendar_rows.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>

#include "calendar_card_slot.h"
#include "press_tracker.h"
#include "trailing_room.h"

namespace {

constexpr int kRowSideMargin = 8;
constexpr int kRowItemGap = 2;  // above and below a card

}  // namespace

CalendarRowList::CalendarRowList(const CalendarLook* look, QWidget* parent)
    : QAbstractScrollArea(parent), look_(look) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(20);
  press_ = new PressTracker(holdMs_, this);
  connect(press_, &PressTracker::held, this, [this] {
    if (pressedRow_ >= 0) {
      holdRow(pressedRow_);
    }
  });
}

CalendarRowList::~CalendarRowList() = default;

void CalendarRowList::setBuild(Build build) {
  build_ = std::move(build);
  dropSlots();
  layoutSlots();
}

void CalendarRowList::setRows(std::vector<CalendarRow> rows) {
  rows_ = std::move(rows);
  tops_.assign(rows_.size() + 1, 0);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    tops_[i + 1] = tops_[i] + rows_[i].height;
  }
  pressedRow_ = -1;
  press_->cancel();
  dropSlots();
  updateRange();
  layoutSlots();
  viewport()->update();
}

void CalendarRowList::setLeadWidth(int width) {
  leadWidth_ = width;
  layoutSlots();
  viewport()->update();
}

void CalendarRowList::setDayHeaderFormat(const QString& format) {
  dayHeaderFormat_ = format;
  viewport()->update();
}

void CalendarRowList::setEmptyText(const QString& text) {
  emptyText_ = text;
  viewport()->update();
}

void CalendarRowList::setToday(QDate today) {
  today_ = today;
  viewport()->update();
}

void CalendarRowList::setHoldMs(int ms) {
  holdMs_ = ms;
  press_->setHoldMs(ms);
}

int CalendarRowList::rowAt(int y) const {
  if (rows_.empty() || y < 0 || y >= tops_.back()) {
    return -1;
  }
  const auto above = std::upper_bound(tops_.begin(), tops_.end(), y);
  return static_cast<int>(above - tops_.begin()) - 1;
}

int CalendarRowList::firstVisibleRow() const {
  return rowAt(verticalScrollBar()->value());
}

void CalendarRowList::scrollToRow(int row) {
  if (row >= 0 && row < static_cast<int>(rows_.size())) {
    verticalScrollBar()->setValue(rowTop(row));
  }
}

QList<QWidget*> CalendarRowList::itemWidgets() const {
  return slotCards(slots_);
}

int CalendarRowList::rowOfItem(const QWidget* item) const {
  return slotKeyOf(slots_, item);
}

void CalendarRowList::tapRow(int row) {
  if (row >= 0 && row < static_cast<int>(rows_.size()) &&
      rows_[static_cast<std::size_t>(row)].kind == CalendarRow::Kind::item) {
    emit itemTapped(rows_[static_cast<std::size_t>(row)].appointment);
  }
}

void CalendarRowList::holdRow(int row) {
  if (row >= 0 && row < static_cast<int>(rows_.size()) &&
      rows_[static_cast<std::size_t>(row)].kind == CalendarRow::Kind::item &&
      rows_[static_cast<std::size_t>(row)].date.isValid()) {
    emit datePressed(rows_[static_cast<std::size_t>(row)].date);
  }
}

void CalendarRowList::updateRange() {
  const int room = viewport()->height();
  verticalScrollBar()->setPageStep(std::max(1, room));
  // The last card can be scrolled out from under a floating button.
  verticalScrollBar()->setRange(
      0, maximumWithRoom(contentHeight(), room, trailingRoom(this).height()));
}

QRect CalendarRowList::slotRect(int row) const {
  const int top = rowTop(row) - verticalScrollBar()->value();
  const int left = leadWidth_ + kRowSideMargin;
  return QRect(left, top + kRowItemGap, std::max(0, viewport()->width() - left - kRowSideMargin),
               std::max(0, rows_[static_cast<std::size_t>(row)].height - 2 * kRowItemGap));
}

void CalendarRowList::layoutSlots() {
  const int scroll = verticalScrollBar()->value();
  const int first = rowAt(scroll);
  const int last = rowAt(std::min(contentHeight(), scroll + viewport()->height()) - 1);
  for (auto it = slots_.begin(); it != slots_.end();) {
    if (first < 0 || it->first < first || it->first > last) {
      // Later: the card may be the one whose press is being handled.
      it->second->hide();
      it->second->deleteLater();
      it = slots_.erase(it);
    } else {
      ++it;
    }
  }
  if (first < 0) {
    return;
  }
  for (int row = first; row <= last; ++row) {
    const CalendarRow& each = rows_[static_cast<std::size_t>(row)];
    if (each.kind != CalendarRow::Kind::item) {
      continue;
    }
    auto found = slots_.find(row);
    CalendarCardSlot* slot = found == slots_.end() ? nullptr : found->second;
    if (!slot) {
      slot = new CalendarCardSlot(
          viewport(), build_ ? build_(each.appointment) : nullptr, holdMs_,
          [this, row] { tapRow(row); }, [this, row] { holdRow(row); });
      slots_.emplace(row, slot);
      slot->setGeometry(slotRect(row));
      slot->show();
    } else {
      slot->setGeometry(slotRect(row));
    }
  }
}

void CalendarRowList::dropSlots() {
  ::dropSlots(slots_);
}

void CalendarRowList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateRange();
  layoutSlots();
}

bool CalendarRowList::event(QEvent* event) {
  if (event->type() == trailingRoomEvent()) {
    updateRange();
    layoutSlots();
    event->accept();
    return true;
  }
  return QAbstractScrollArea::event(event);
}

void CalendarRowList::scrollContentsBy(int, int) {
  layoutSlots();
  viewport()->update();
  emit scrolled();
}

bool CalendarRowList::viewportEvent(QEvent* event) {
  const auto rowOf = [this](QPointF at) {
    return rowAt(static_cast<int>(at.y()) + verticalScrollBar()->value());
  };
  if (trackSurfacePress(
          event, *press_, [&](QPointF at) { holdRow(rowOf(at)); },
          [&](QPointF at) { pressedRow_ = rowOf(at); })) {
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void CalendarRowList::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& colors = palette();
  painter.fillRect(viewport()->rect(), look_->resolvedBackground(colors));
  if (rows_.empty()) {
    if (!emptyText_.isEmpty()) {
      painter.setFont(look_->dayFont);
      painter.setPen(look_->resolvedMuted(colors));
      painter.drawText(viewport()->rect(), Qt::AlignCenter, emptyText_);
    }
    return;
  }
  const int scroll = verticalScrollBar()->value();
  const int first = rowAt(scroll);
  const int last = rowAt(std::min(contentHeight(), scroll + viewport()->height()) - 1);
  for (int row = first; row >= 0 && row <= last; ++row) {
    paintRow(painter, row, rowTop(row) - scroll);
  }
}

void CalendarRowList::paintRow(QPainter& painter, int row, int top) {
  const CalendarRow& each = rows_[static_cast<std::size_t>(row)];
  const QPalette& colors = palette();
  const int width = viewport()->width();
  switch (each.kind) {
    case CalendarRow::Kind::banner: {
      const QRectF band(kRowSideMargin, top + 8, width - 2 * kRowSideMargin, each.height - 16);
      QPainterPath path;
      path.addRoundedRect(band, 12, 12);
      painter.fillPath(path, look_->resolvedBannerBackground(colors));
      painter.setFont(look_->bannerFont);
      painter.setPen(look_->resolvedBannerText(colors));
      painter.drawText(band, Qt::AlignCenter, each.text);
      break;
    }
    case CalendarRow::Kind::week:
      painter.setFont(look_->weekFont);
      painter.setPen(look_->resolvedWeekText(colors));
      painter.drawText(QRect(leadWidth_ + kRowSideMargin, top,
                             width - leadWidth_ - 2 * kRowSideMargin, each.height),
                       Qt::AlignLeft | Qt::AlignVCenter, each.text);
      break;
    case CalendarRow::Kind::item: {
      if (leadWidth_ <= 0 || !each.firstOfDay) {
        break;
      }
      paintCalendarDayHeading(painter, *look_, colors, each.date, each.date == today_,
                              dayHeaderFormat_, QRectF(0, top + 6, leadWidth_, 18),
                              QRectF(leadWidth_ / 2.0 - 16, top + 26, 32, 32));
      break;
    }
  }
}
