#pragma once

#include <QAbstractScrollArea>
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "calendar_card_slot.h"
#include "calendar_look.h"

class PressTracker;

// One row of a calendar list.
struct CalendarRow {
  enum class Kind { banner, week, item };
  Kind kind = Kind::item;
  int height = 0;
  QDate date{};             // banner: the month's first day; week: its first day; item: its day
  QString text{};           // banner and week: the caption
  int appointment = -1;     // item: the calendar's index of its appointment
  bool firstOfDay = false;  // item: the day's header stands beside it
};

// A scrolling list of calendar rows: painted month banners and week headers,
// and item rows whose cards a callback of the caller builds. Only the item
// rows in view have cards. With the caller's fill a card leaving the view is
// kept, hidden, and refilled for a row coming into it (a page scrolled or the
// rows replaced builds nothing); without it the card is destroyed. A tap on a
// card (not on a button inside it that takes the click) gives its
// appointment; a press held on an item row, or a right-click on it, gives its
// date; a press elsewhere gives nothing. With a lead width the first item of
// each day shows the day's header in a column of that width. Owns its cards
// through Qt parenting; UI thread only.
class CalendarRowList : public QAbstractScrollArea {
  Q_OBJECT

 public:
  using Build = std::function<QWidget*(int appointment)>;
  // Makes a card of `build` show another appointment.
  using Fill = std::function<void(QWidget* card, int appointment)>;

  CalendarRowList(const CalendarLook* look, QWidget* parent = nullptr);
  ~CalendarRowList() override;

  // The cards made before, kept ones included, go.
  void setBuild(Build build, Fill fill = {});
  // Replaces every row; the cards in view are built again and the scroll
  // position is kept, clamped to the new end.
  void setRows(std::vector<CalendarRow> rows);
  const std::vector<CalendarRow>& rows() const { return rows_; }
  void setLeadWidth(int width);
  void setDayHeaderFormat(const QString& format);
  void setEmptyText(const QString& text);
  void setToday(QDate today);
  void setHoldMs(int ms);

  // The row at a height of the whole list (not the view), -1 outside.
  int rowAt(int y) const;
  int rowTop(int row) const { return tops_[static_cast<std::size_t>(row)]; }
  int contentHeight() const { return tops_.back(); }
  // The first row that shows, -1 without rows.
  int firstVisibleRow() const;
  // Scrolls so that `row` starts at the top (as far as the end allows).
  void scrollToRow(int row);

  // The caller's cards in view, top first.
  QList<QWidget*> itemWidgets() const;
  // How many cards exist, those in view and those kept for refilling.
  int builtCards() const;
  // The row a card of itemWidgets() shows, -1 for another widget.
  int rowOfItem(const QWidget* item) const;

  // What presses on the list do (the cards and the driver use these).
  void tapRow(int row);
  void holdRow(int row);

 signals:
  void itemTapped(int appointment);
  void datePressed(QDate date);
  // The first visible row may have changed.
  void scrolled();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void updateRange();
  void layoutSlots();
  // A frame leaving its row: kept for refilling when it can be, else let go.
  void keepOrDrop(CalendarCardSlot* slot);
  // A frame for `row`: a kept one refilled, else one built.
  CalendarCardSlot* slotFor(int row);
  void dropSlots();
  void paintRow(QPainter& painter, int row, int top);
  QRect slotRect(int row) const;

  const CalendarLook* look_;
  Build build_{};
  Fill fill_{};
  std::vector<CalendarRow> rows_{};
  std::vector<int> tops_{0};  // rows_.size() + 1 offsets
  CalendarSlots slots_{};
  // Frames out of view, hidden, whose cards the next rows in view take.
  std::vector<CalendarCardSlot*> kept_{};
  int leadWidth_ = 0;
  QString dayHeaderFormat_ = QStringLiteral("EEE");
  QString emptyText_{};
  QDate today_{};
  int holdMs_ = 500;
  PressTracker* press_{};
  int pressedRow_ = -1;
};
