#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <optional>

#include "date_picker.h"

class QLabel;
class QPushButton;
class QToolButton;

// A month calendar for choosing a range of days, with the month's arrows and
// "Cancel" and "OK" under it (weeks from Sunday, as in DatePicker, and in its
// look). The first click chooses the first day; the second the last day, and
// when it lies before the first the two are swapped, so two clicks always
// make a range (the same day twice makes a one-day range); a third click
// starts a new range. Every complete range writes the pending pair of
// "yyyy-MM-dd" texts; a range without its last day leaves it as it was. "OK"
// emits the pending pair, "Cancel" only cancelled(). Bounds, when set, keep
// the days outside them muted and unclickable and the months in reach. UI
// thread only.
class DateRangePicker : public QWidget {
  Q_OBJECT

 public:
  using Look = DatePicker::Look;

  // Opens on the month of `displayDate`, with the pending pair given.
  DateRangePicker(Look look,
                  QDate displayDate,
                  QString pendingStart = {},
                  QString pendingEnd = {},
                  QWidget* parent = nullptr);

  QDate displayDate() const { return display_; }
  std::optional<QDate> rangeStart() const { return start_; }
  std::optional<QDate> rangeEnd() const { return end_; }
  QString pendingStart() const { return pendingStart_; }
  QString pendingEnd() const { return pendingEnd_; }
  void setToday(QDate today) {
    today_ = today;
    update();
  }
  // Only the days from `first` to `last` can be chosen; the month shown
  // moves into them.
  void setBounds(QDate first, QDate last);
  bool canChoose(QDate day) const;

  // What a click on a day does.
  void clickDay(QDate day);
  void next();
  void previous();
  // What the buttons do.
  void confirm();
  void cancel();

  QPushButton* confirmButton() const { return confirm_; }
  QPushButton* cancelButton() const { return cancel_; }
  QString headerText() const;
  // Where the day is drawn on the page shown (empty when it is not shown).
  QRectF dayRect(QDate day) const;

 signals:
  // A complete range was chosen.
  void rangeSelected(QDate start, QDate end);
  void submitted(const QString& start, const QString& end);
  void cancelled();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QRectF gridRect() const;
  void showMonth(QDate month);
  QDate clampedMonth(QDate month) const;

  Look look_{};
  QDate display_{};
  QDate today_{};
  std::optional<QDate> start_{};
  std::optional<QDate> end_{};
  QString pendingStart_{};
  QString pendingEnd_{};
  QDate first_{};
  QDate last_{};
  QLabel* header_{};
  QToolButton* previous_{};
  QToolButton* next_{};
  QPushButton* cancel_{};
  QPushButton* confirm_{};
  std::optional<QDate> hovered_{};
};
