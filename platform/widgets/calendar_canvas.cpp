/*
 * Shows placed appointments as card widgets on a scrolled page that it paints itself, with bands
 * for the header and the ruler beside it. setPlaced() takes rectangles in content coordinates, and
 * layoutSlots() keeps cards only for those that meet the visible part, keyed by their index in
 * placed_. Scrolling, resizing and a change of the trailing room lead back to layoutSlots(). Taps
 * and holds on cards, and presses on the bare page, end in the signals itemTapped and datePressed.
 */
#include "calendar_canvas.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "calendar_card_slot.h"
#include "press_tracker.h"
#include "trailing_room.h"

// The header band, the ruler or the corner between them: painted by the
// canvas with its scroll along the band's axis.
class CalendarCanvas::Band : public QWidget {
 public:
  enum class Kind { header, ruler, corner };
  Band(CalendarCanvas* canvas, Kind kind) : QWidget(canvas), canvas_(canvas), kind_(kind) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), canvas_->look_->resolvedBackground(canvas_->palette()));
    // Each band follows one axis only: with the page scrolled 300 across, the header's painter
    // moves by -300, so paintHeader() can draw in content coordinates. The corner gets nothing but
    // the background.
    const QRect visible = canvas_->visibleContent();
    if (kind_ == Kind::header) {
      painter.translate(-visible.left(), 0);
      canvas_->paintHeader(painter, visible);
    } else if (kind_ == Kind::ruler) {
      painter.translate(0, -visible.top());
      canvas_->paintRuler(painter, visible);
    }
  }

 private:
  CalendarCanvas* canvas_;
  Kind kind_;
};

CalendarCanvas::CalendarCanvas(const CalendarLook* look, QWidget* parent)
    : QAbstractScrollArea(parent), look_(look), today_(QDate::currentDate()) {
  setFrameShape(QFrame::NoFrame);
  // The page fills its whole viewport itself.
  viewport()->setAutoFillBackground(false);
  // Qt clears nothing before a paint with this attribute, so paintEvent() has to cover the whole
  // viewport.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  // Children of the canvas rather than of the viewport: they lie in the viewport margins and stay
  // put while the page scrolls.
  headerBand_ = new Band(this, Band::Kind::header);
  rulerBand_ = new Band(this, Band::Kind::ruler);
  corner_ = new Band(this, Band::Kind::corner);
  press_ = new PressTracker(holdMs_, this);
  connect(press_, &PressTracker::held, this, &CalendarCanvas::pressDateAt);
}

CalendarCanvas::~CalendarCanvas() = default;

void CalendarCanvas::setBuild(Build build) {
  build_ = std::move(build);
  // The present cards come from the former build function; layoutSlots() makes the visible ones
  // anew.
  dropSlots();
  layoutSlots();
}

void CalendarCanvas::setHoldMs(int ms) {
  holdMs_ = ms;
  press_->setHoldMs(ms);
}

void CalendarCanvas::setToday(QDate today) {
  // Only repaints; the cards and the scroll ranges stay as they are.
  today_ = today;
  viewport()->update();
  headerBand_->update();
}

void CalendarCanvas::setDayHeaderFormat(const QString& format) {
  dayHeaderFormat_ = format;
  headerBand_->update();
}

void CalendarCanvas::setBands(int rulerWidth, int headerHeight) {
  ruler_ = rulerWidth;
  header_ = headerHeight;
  // The margins free the strips at the left and the top in which resizeEvent() places the bands.
  setViewportMargins(ruler_, header_, 0, 0);
  rulerBand_->setVisible(ruler_ > 0);
  headerBand_->setVisible(header_ > 0);
  corner_->setVisible(ruler_ > 0 && header_ > 0);
}

void CalendarCanvas::refresh() {
  // Set before relayout(), because the next setPlaced() reads and clears it. Without it, cards
  // whose appointments compare equal would be kept and not rebuilt.
  cardsStale_ = true;
  relayout();
}

void CalendarCanvas::setPlaced(std::vector<Placed> placed, QSize content) {
  if (cardsStale_) {
    cardsStale_ = false;
    dropSlots();
  } else {
    // Building cards is what costs: a card that shows the same appointment stays.
    for (auto it = slots_.begin(); it != slots_.end();) {
      const auto index = static_cast<std::size_t>(it->first);
      // placed_ still holds the former list here, and the slot keys are indexes into it, so this
      // comparison must come before the move below. A card stays only if the same index shows the
      // same appointment; its rectangle may differ, as layoutSlots() moves it.
      if (index < placed.size() && placed[index].appointment == placed_[index].appointment) {
        ++it;
      } else {
        it->second->hide();
        it->second->deleteLater();
        it = slots_.erase(it);
      }
    }
  }
  placed_ = std::move(placed);
  content_ = content;
  // A press in progress began on the former layout and could report a wrong date.
  press_->cancel();
  // Before layoutSlots(): a smaller range can pull the scroll position back, and the visible part
  // is computed from that position. placed_ must be new by then too, since such a scroll lays out
  // the slots itself.
  updateRanges();
  layoutSlots();
  viewport()->update();
  headerBand_->update();
  rulerBand_->update();
}

QRect CalendarCanvas::visibleContent() const {
  return QRect(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()),
               viewport()->size());
}

void CalendarCanvas::ensureVisible(const QRect& rect) {
  const QRect shown = visibleContent();
  QScrollBar* across = horizontalScrollBar();
  QScrollBar* down = verticalScrollBar();
  // A rectangle wider than the view is aligned at its left edge, so that its beginning shows.
  if (rect.left() < shown.left() || rect.width() > shown.width()) {
    across->setValue(rect.left());
  } else if (rect.right() > shown.right()) {
    // QRect::right() is the last pixel inside, hence the 1: a right edge of 599 in a view 400 wide
    // scrolls to 200, which shows 200 to 599.
    across->setValue(rect.right() - shown.width() + 1);
  }
  if (rect.top() < shown.top() || rect.height() > shown.height()) {
    down->setValue(rect.top());
  } else if (rect.bottom() > shown.bottom()) {
    down->setValue(rect.bottom() - shown.height() + 1);
  }
}

QList<QWidget*> CalendarCanvas::itemWidgets() const {
  return slotCards(slots_);
}

int CalendarCanvas::placedOfItem(const QWidget* item) const {
  return slotKeyOf(slots_, item);
}

const CalendarCanvas::Placed* CalendarCanvas::placedAt(int index) const {
  // An index outside the list gives null, which tapPlaced(), holdPlaced() and layoutSlots() check
  // for.
  return index >= 0 && index < static_cast<int>(placed_.size())
             ? &placed_[static_cast<std::size_t>(index)]
             : nullptr;
}

void CalendarCanvas::tapPlaced(int index) {
  if (const Placed* each = placedAt(index)) {
    emit itemTapped(each->appointment);
  }
}

void CalendarCanvas::holdPlaced(int index) {
  const Placed* each = placedAt(index);
  // A hold on a card reports the date of its placing; an entry without a valid date reports
  // nothing.
  if (each && each->date.isValid()) {
    emit datePressed(each->date);
  }
}

void CalendarCanvas::updateRanges() {
  const QSize room = viewport()->size();
  // The last hours and days can be scrolled out from under a floating button.
  const QSize trailing = trailingRoom(this);
  horizontalScrollBar()->setPageStep(std::max(1, room.width()));
  horizontalScrollBar()->setRange(
      0, maximumWithRoom(content_.width(), room.width(), trailing.width(), false));
  verticalScrollBar()->setPageStep(std::max(1, room.height()));
  verticalScrollBar()->setRange(
      0, maximumWithRoom(content_.height(), room.height(), trailing.height()));
}

// Works in two passes: the first drops cards whose entry is gone or out of sight, the second moves
// the remaining ones and builds those that came into sight. Building is thus limited to what the
// viewport shows.
void CalendarCanvas::layoutSlots() {
  const QRect shown = visibleContent();
  for (auto it = slots_.begin(); it != slots_.end();) {
    const Placed* each = placedAt(it->first);
    if (!each || !each->rect.intersects(shown)) {
      // Later: the card may be the one whose press is being handled.
      it->second->hide();
      it->second->deleteLater();
      it = slots_.erase(it);
    } else {
      ++it;
    }
  }
  for (int index = 0; index < static_cast<int>(placed_.size()); ++index) {
    const Placed& each = placed_[static_cast<std::size_t>(index)];
    if (!each.rect.intersects(shown)) {
      continue;
    }
    // Cards are children of the viewport, so the scroll position is taken off: a top of 500 with
    // the page scrolled down by 300 becomes 200.
    const QRect at = each.rect.translated(-shown.topLeft());
    auto found = slots_.find(index);
    if (found != slots_.end()) {
      found->second->setGeometry(at);
      continue;
    }
    // The callbacks pass the key and not the appointment, so a tap or hold looks up the entry that
    // placed_ holds at that moment.
    auto* slot = new CalendarCardSlot(
        viewport(), build_ ? build_(each.appointment) : nullptr, holdMs_, index,
        [this](int key) { tapPlaced(key); }, [this](int key) { holdPlaced(key); });
    slots_.emplace(index, slot);
    slot->setGeometry(at);
    slot->show();
  }
}

// The leading :: below picks the free function, which this member of the same name would otherwise
// hide.
void CalendarCanvas::dropSlots() {
  ::dropSlots(slots_);
}

void CalendarCanvas::pressDateAt(QPointF viewportPoint) {
  const QDate day = dateAt(contentPoint(viewportPoint));
  if (day.isValid()) {
    emit datePressed(day);
  }
}

QPoint CalendarCanvas::contentPoint(QPointF viewportPoint) const {
  // The reverse of the shift in layoutSlots(): the point (10, 20) on a page scrolled 300 across is
  // (310, 20) in the content.
  return viewportPoint.toPoint() + visibleContent().topLeft();
}

void CalendarCanvas::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  const QRect port = viewport()->geometry();
  // The bands border on the viewport from outside: with a ruler of 50 the viewport begins at 50
  // and the ruler band at 0.
  headerBand_->setGeometry(port.left(), port.top() - header_, port.width(), header_);
  rulerBand_->setGeometry(port.left() - ruler_, port.top(), ruler_, port.height());
  corner_->setGeometry(port.left() - ruler_, port.top() - header_, ruler_, header_);
  // The content comes first, as the ranges depend on its size and the visible slots on the scroll
  // position that the ranges allow.
  relayout();
  updateRanges();
  layoutSlots();
}

bool CalendarCanvas::event(QEvent* event) {
  if (event->type() == trailingRoomEvent()) {
    // Only the room after the content has changed, so the placing stays and the ranges are
    // computed again.
    updateRanges();
    layoutSlots();
    event->accept();
    return true;
  }
  return QAbstractScrollArea::event(event);
}

void CalendarCanvas::scrollContentsBy(int dx, int dy) {
  // The base class leaves moving the contents to this override: the cards are shifted one by one
  // and the page is repainted. A band repaints only when its own axis moved.
  layoutSlots();
  viewport()->update();
  if (dx != 0) {
    headerBand_->update();
  }
  if (dy != 0) {
    rulerBand_->update();
  }
}

bool CalendarCanvas::viewportEvent(QEvent* event) {
  // A true result means that the event is used up, and the base class does not get it.
  if (trackSurfacePress(
          event, *press_, [this](QPointF at) { pressDateAt(at); }, [](QPointF) {})) {
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void CalendarCanvas::paintEvent(QPaintEvent*) {
  // Without antialiasing, and the lines drawn as opaque one-pixel fills: the
  // pages draw on the pixel grid, and blended lines cost most of a repaint.
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), look_->resolvedBackground(palette()));
  const QRect visible = visibleContent();
  // From here on painting uses content coordinates; the visible rectangle tells paintContent()
  // which part is needed.
  painter.translate(-visible.topLeft());
  paintContent(painter, visible);
}

// Draws nothing, which leaves the band with its plain background.
void CalendarCanvas::paintHeader(QPainter&, const QRect&) {}

void CalendarCanvas::paintRuler(QPainter&, const QRect&) {}

void CalendarCanvas::paintTodayTint(QPainter& painter, const QRect& visible) const {
  const QRect column = dayColumn(today_);
  // An invalid column means that there is no column to tint for today.
  if (column.isValid()) {
    painter.fillRect(column.intersected(visible),
                     mixCalendarColors(look_->resolvedAccent(palette()),
                                       look_->resolvedBackground(palette()), 0.08));
  }
}

void CalendarCanvas::paintDayHeading(QPainter& painter, const QRectF& rect, QDate day) const {
  // The caller's hints are put back at the end, so that the lines it draws afterwards stay on the
  // pixel grid.
  const QPainter::RenderHints before = painter.renderHints();
  painter.setRenderHint(QPainter::Antialiasing);  // today's round mark
  // Two boxes below each other: one 18 high from 2 to 20, then a centred square of 30 from 22 to
  // 52, so a heading takes 52 pixels of height.
  paintCalendarDayHeading(painter, *look_, palette(), day, day == today_, dayHeaderFormat_,
                          QRectF(rect.left(), rect.top() + 2, rect.width(), 18),
                          QRectF(rect.center().x() - 15, rect.top() + 22, 30, 30));
  painter.setRenderHints(before);
}
