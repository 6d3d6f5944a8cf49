/*
 * Turns the mouse events that reach a card's frame into one of two callbacks, both given the
 * frame's current key. Left presses, moves and releases go to a PressTracker, whose held signal
 * leads to onHold_ and whose release() result decides onTap_; a right press cancels the tracker
 * and calls onHold_ at once. The free functions work on a page's map of frames, and
 * trackSurfacePress feeds a tracker in a similar way for the surface around the cards.
 */
#include "calendar_card_slot.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <algorithm>
#include <vector>

#include "press_tracker.h"

CalendarCardSlot::CalendarCardSlot(QWidget* parent,
                                   QWidget* card,
                                   int holdMs,
                                   int key,
                                   std::function<void(int)> onTap,
                                   std::function<void(int)> onHold)
    : QWidget(parent),
      card_(card),
      key_(key),
      onTap_(std::move(onTap)),
      onHold_(std::move(onHold)) {
  press_ = new PressTracker(holdMs, this);
  // key_ is read when the signal fires, not when it is connected, so a frame moved by setKey
  // reports its new key without connecting again.
  connect(press_, &PressTracker::held, this, [this] {
    if (onHold_) {
      onHold_(key_);
    }
  });
  if (card) {
    card->setParent(this);
    // setParent hides a widget, so the card has to be shown again.
    card->show();
  }
}

void CalendarCardSlot::setKey(int key) {
  key_ = key;
  press_->cancel();
}

void CalendarCardSlot::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Without a layout: dozens of slots come and go at each scroll.
  if (card_) {
    card_->setGeometry(rect());
  }
}

void CalendarCardSlot::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  press_->cancel();
}

void CalendarCardSlot::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    press_->press(event->position());
  } else if (event->button() == Qt::RightButton) {
    press_->cancel();
    if (onHold_) {
      onHold_(key_);
    }
  }
  // An accepted press does not go on to the parent widget, which would otherwise get the same
  // press.
  event->accept();
}

void CalendarCardSlot::mouseMoveEvent(QMouseEvent* event) {
  press_->move(event->position());
}

void CalendarCardSlot::mouseReleaseEvent(QMouseEvent* event) {
  // onTap_ is tested last, so the tracker hears of a left release even when there is no tap
  // callback.
  if (event->button() == Qt::LeftButton && press_->release(event->position()) && onTap_) {
    onTap_(key_);
  }
}

void CalendarCardSlot::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
}

QList<QWidget*> slotCards(const CalendarSlots& frames) {
  std::vector<std::pair<int, QWidget*>> shown;
  shown.reserve(frames.size());
  for (const auto& [key, slot] : frames) {
    if (slot->card()) {
      shown.emplace_back(key, slot->card());
    }
  }
  // The map has no order of its own.
  std::sort(shown.begin(), shown.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<QWidget*> cards;
  cards.reserve(static_cast<qsizetype>(shown.size()));
  for (const auto& [key, card] : shown) {
    cards << card;
  }
  return cards;
}

int slotKeyOf(const CalendarSlots& frames, const QWidget* card) {
  for (const auto& [key, slot] : frames) {
    if (slot->card() == card) {
      return key;
    }
  }
  return -1;
}

void dropSlots(CalendarSlots& frames) {
  for (auto& [key, slot] : frames) {
    // Hiding a visible frame runs its hideEvent, which cancels the press under way before the
    // deferred deletion.
    slot->hide();
    slot->deleteLater();
  }
  frames.clear();
}

// Both functions are called without a test, unlike the slot's callbacks, so neither may be empty.
bool trackSurfacePress(QEvent* event,
                       PressTracker& press,
                       const std::function<void(QPointF)>& onRight,
                       const std::function<void(QPointF)>& onLeft) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) {
        onRight(mouse->position());
      } else if (mouse->button() == Qt::LeftButton) {
        onLeft(mouse->position());
        press.press(mouse->position());
      }
      return true;
    }
    case QEvent::MouseMove:
      press.move(static_cast<QMouseEvent*>(event)->position());
      return true;
    case QEvent::MouseButtonRelease:
      // The result is dropped: a tap here calls nothing.
      press.release(static_cast<QMouseEvent*>(event)->position());
      return true;
    case QEvent::ContextMenu:
      event->accept();
      return true;
    default:
      return false;
  }
}
