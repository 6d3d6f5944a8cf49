#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <unordered_map>

class PressTracker;

// The frame of one calendar card: it holds the caller's card, fills its own
// geometry with it and turns the presses that reach it (those no button
// inside took) into a tap or, held in place or with the right button, a long
// press, each given the key of the page's place it stands for (a row, a
// placement). A page that refills its cards moves a frame to another key.
// Owned by its Qt parent; UI thread only.
class CalendarCardSlot : public QWidget {
 public:
  CalendarCardSlot(QWidget* parent,
                   QWidget* card,
                   int holdMs,
                   int key,
                   std::function<void(int key)> onTap,
                   std::function<void(int key)> onHold);

  QWidget* card() const { return card_; }
  int key() const { return key_; }
  // The frame stands for another place: a press under way is forgotten, so
  // that it gives nothing to the new one.
  void setKey(int key);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // A frame put out of sight (kept for another place) ends its press.
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The right button's press has given the long press already.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QWidget* card_;
  int key_;
  PressTracker* press_{};
  std::function<void(int)> onTap_;
  std::function<void(int)> onHold_;
};

// The card frames of a calendar page by a key of the page (a row, a placement).
using CalendarSlots = std::unordered_map<int, CalendarCardSlot*>;

// The cards of the frames, by key.
QList<QWidget*> slotCards(const CalendarSlots& frames);
// The key of the frame that holds `card`, -1 for another widget.
int slotKeyOf(const CalendarSlots& frames, const QWidget* card);
// Hides every frame and lets it go later (its card may be handling a press).
void dropSlots(CalendarSlots& frames);

// Feeds the presses on a calendar page's empty surface (its viewport) to
// `press`: a right-button press goes to `onRight` at once, a left one to
// `onLeft` before it is tracked. True when the event was a press, move,
// release or context-menu event, which the page then takes.
bool trackSurfacePress(QEvent* event,
                       PressTracker& press,
                       const std::function<void(QPointF)>& onRight,
                       const std::function<void(QPointF)>& onLeft);
