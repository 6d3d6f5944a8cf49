/*
 * Shows a long list of rows while holding card widgets only for the item rows in view. setRows
 * turns the heights into offsets, which rowAt searches and slotRect and the painting read.
 * Scrolling, resizing and new rows all lead to layoutSlots, which first releases the cards that
 * left the view and then places those that belong in it, so a released card can be refilled in the
 * same pass. Banners, week captions and day headings are painted on the viewport beneath the
 * cards. The row indices in slots_ and pressedRow_ hold only for the current rows_, so setRows
 * discards both.
 */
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
  // Uses the row noted when the press began, so scrolling in the meantime does not change which
  // date is given.
  connect(press_, &PressTracker::held, this, [this] {
    if (pressedRow_ >= 0) {
      holdRow(pressedRow_);
    }
  });
}

CalendarRowList::~CalendarRowList() = default;

void CalendarRowList::setBuild(Build build, Fill fill) {
  build_ = std::move(build);
  fill_ = std::move(fill);
  // Cards of the former callbacks cannot be refilled by the new ones, so the kept ones go as well.
  dropSlots();
  layoutSlots();
}

void CalendarRowList::setRows(std::vector<CalendarRow> rows) {
  rows_ = std::move(rows);
  // One offset more than there are rows: heights 40 and 60 give 0, 40, 100. The last is the
  // content height, and with no rows the single 0 keeps tops_.back() valid.
  tops_.assign(rows_.size() + 1, 0);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    tops_[i + 1] = tops_[i] + rows_[i].height;
  }
  // The index would point into the new rows, so the press under way is given up.
  pressedRow_ = -1;
  press_->cancel();
  // Every card is refilled: a row's appointment may have changed.
  for (auto& [row, slot] : slots_) {
    keepOrDrop(slot);
  }
  // Emptied before updateRange: a shorter range can move the scroll bar, which calls layoutSlots
  // through scrollContentsBy, and the slots already handed over must not be released twice.
  slots_.clear();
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
  // The first offset beyond y belongs to the next row. With offsets 0, 40, 100, a y of 39 gives
  // row 0 and a y of 40 gives row 1.
  const auto above = std::upper_bound(tops_.begin(), tops_.end(), y);
  return static_cast<int>(above - tops_.begin()) - 1;
}

int CalendarRowList::firstVisibleRow() const {
  return rowAt(verticalScrollBar()->value());
}

void CalendarRowList::scrollToRow(int row) {
  if (row >= 0 && row < static_cast<int>(rows_.size())) {
    // The scroll bar clamps the value, so a row near the end may stop below the top.
    verticalScrollBar()->setValue(rowTop(row));
  }
}

QList<QWidget*> CalendarRowList::itemWidgets() const {
  return slotCards(slots_);
}

int CalendarRowList::builtCards() const {
  // Each kept slot has a card, as keepOrDrop keeps no other, so the two counts add up.
  return static_cast<int>(slotCards(slots_).size() + kept_.size());
}

int CalendarRowList::rowOfItem(const QWidget* item) const {
  return slotKeyOf(slots_, item);
}

// Banners, week captions and an index of -1 from rowAt are ignored, so callers need not check
// first.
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

// In viewport coordinates. A view 400 wide with a lead width of 50 gives a left edge of 58 and a
// width of 334; a row of 60 holds a card of 56. The row must exist.
QRect CalendarRowList::slotRect(int row) const {
  const int top = rowTop(row) - verticalScrollBar()->value();
  const int left = leadWidth_ + kRowSideMargin;
  return QRect(left, top + kRowItemGap, std::max(0, viewport()->width() - left - kRowSideMargin),
               std::max(0, rows_[static_cast<std::size_t>(row)].height - 2 * kRowItemGap));
}

void CalendarRowList::layoutSlots() {
  const int scroll = verticalScrollBar()->value();
  const int first = rowAt(scroll);
  // The last pixel in view, held within the content: with 100 of content in a view of 300 this
  // asks for 99, the last row, where 299 would give -1.
  const int last = rowAt(std::min(contentHeight(), scroll + viewport()->height()) - 1);
  for (auto it = slots_.begin(); it != slots_.end();) {
    // With no rows first is -1 and every slot is released.
    if (first < 0 || it->first < first || it->first > last) {
      keepOrDrop(it->second);
      it = slots_.erase(it);
    } else {
      ++it;
    }
  }
  for (int row = first; first >= 0 && row <= last; ++row) {
    if (rows_[static_cast<std::size_t>(row)].kind != CalendarRow::Kind::item) {
      continue;
    }
    auto found = slots_.find(row);
    CalendarCardSlot* slot = found == slots_.end() ? slotFor(row) : found->second;
    // Set on each pass, as a card that stays in view still moves with the scroll position.
    slot->setGeometry(slotRect(row));
    if (slot->isHidden()) {
      slot->show();
    }
  }
  // Those no row took wait out of sight; hidden only now, so that a card
  // refilled at once is never hidden and shown again.
  for (CalendarCardSlot* slot : kept_) {
    if (!slot->isHidden()) {
      slot->hide();
    }
  }
}

// Leaves slots_ alone, so the caller must remove the entry. A slot without a card, or a list
// without a fill callback, has nothing to refill and is destroyed.
void CalendarRowList::keepOrDrop(CalendarCardSlot* slot) {
  if (fill_ && slot->card()) {
    kept_.push_back(slot);
  } else {
    // Later: the card may be the one whose press is being handled.
    slot->hide();
    slot->deleteLater();
  }
}

CalendarCardSlot* CalendarRowList::slotFor(int row) {
  const int appointment = rows_[static_cast<std::size_t>(row)].appointment;
  CalendarCardSlot* slot = nullptr;
  if (!kept_.empty()) {
    slot = kept_.back();
    kept_.pop_back();
    // The slot still carries the row it showed last; the new key makes its taps and holds count
    // for this one.
    slot->setKey(row);
    // fill_ is set whenever kept_ has entries: keepOrDrop adds none without it, and setBuild
    // empties kept_ when it replaces the callback.
    fill_(slot->card(), appointment);
  } else {
    // Without a build callback the slot gets no card but still enters slots_, so later passes find
    // it.
    slot = new CalendarCardSlot(
        viewport(), build_ ? build_(appointment) : nullptr, holdMs_, row,
        [this](int key) { tapRow(key); }, [this](int key) { holdRow(key); });
  }
  slots_.emplace(row, slot);
  return slot;
}

void CalendarRowList::dropSlots() {
  ::dropSlots(slots_);
  for (CalendarCardSlot* slot : kept_) {
    slot->hide();
    // Deferred, as one of these cards may still be handling an event.
    slot->deleteLater();
  }
  kept_.clear();
}

void CalendarRowList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateRange();
  layoutSlots();
}

bool CalendarRowList::event(QEvent* event) {
  // A change of the room kept free at the end alters how far the list scrolls, so the range comes
  // before the layout.
  if (event->type() == trailingRoomEvent()) {
    updateRange();
    layoutSlots();
    event->accept();
    return true;
  }
  return QAbstractScrollArea::event(event);
}

// Replaces the base class's handling: the cards are moved to their new places and the painted rows
// drawn afresh.
void CalendarRowList::scrollContentsBy(int, int) {
  layoutSlots();
  viewport()->update();
  emit scrolled();
}

bool CalendarRowList::viewportEvent(QEvent* event) {
  const auto rowOf = [this](QPointF at) {
    // From viewport to content height: 30 in a view scrolled by 200 looks up 230.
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
  // Rows are painted at their offset less the scroll position, so the first may start above the
  // view.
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
      // Inset by 8 on each side: a banner row of 48 has a band of 32.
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
      // The card is a widget of its own, so only the day's heading is painted here, and only when
      // there is a lead column to hold it.
      if (leadWidth_ <= 0 || !each.firstOfDay) {
        break;
      }
      // The second box, 32 square, is centred in the column: a lead width of 60 puts it from 14 to
      // 46, starting 2 below the first.
      paintCalendarDayHeading(painter, *look_, colors, each.date, each.date == today_,
                              dayHeaderFormat_, QRectF(0, top + 6, leadWidth_, 18),
                              QRectF(leadWidth_ / 2.0 - 16, top + 26, 32, 32));
      break;
    }
  }
}
