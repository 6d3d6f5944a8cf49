#pragma once

#include <QColor>
#include <QDate>
#include <QFont>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

// A single-date picker with month, year and decade views, navigation arrows,
// and cancel and confirm buttons. The header names the period shown; a click
// on it moves up to the wider view, a click on a month or year cell down to
// the narrower one. Today starts selected. With a range, the days outside it
// are faded and cannot be chosen, and the arrows stop at its ends. UI thread
// only.
class DatePicker : public QWidget {
  Q_OBJECT

 public:
  enum class View { month, year, decade };

  struct Look {
    QFont headerFont{};
    QColor headerText = Qt::black;
    QColor headerBackground{};
    QFont cellFont{};
    QColor cellText{};
    QColor mutedText{};
    QColor selection{};
    QFont selectionFont{};
    QColor selectionText = Qt::black;
    QColor todayMark{};
    QFont buttonFont{};
    QColor buttonText{};
  };

  DatePicker(Look look, View view, QDate displayDate, QWidget* parent = nullptr);

  View view() const { return view_; }
  void setView(View view);
  QDate displayDate() const { return display_; }
  std::optional<QDate> selectedDate() const { return selected_; }
  void setSelectedDate(std::optional<QDate> date);
  void setToday(QDate today) {
    today_ = today;
    update();
  }
  // The first and last day that may be chosen (an invalid date: no bound).
  // A selection outside the range is dropped.
  void setRange(QDate first, QDate last);
  QDate firstDate() const { return first_; }
  QDate lastDate() const { return last_; }

  void next();
  void previous();
  // What the buttons do.
  void confirm();
  void cancel();

  // A day's cell in the month view, empty when the page does not show it.
  QRectF dayRect(QDate day) const;
  QToolButton* previousButton() const { return prev_; }
  QToolButton* nextButton() const { return next_; }
  QPushButton* confirmButton() const { return confirm_; }
  QPushButton* cancelButton() const { return cancel_; }
  QString headerText() const;

 signals:
  void submitted(QDate date);
  void cancelled();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  struct Cell {
    QRectF rect{};
    QDate date{};  // month view: the day; year view: the 1st of the month; decade: 1 Jan
    bool muted = false;
  };
  std::vector<Cell> cells() const;
  QRectF gridRect() const;
  QRect headerRect() const;
  void refreshHeader();
  bool isSelected(const Cell& cell) const;
  bool isToday(const Cell& cell) const;
  // Whether the cell's day, month or year reaches into the range.
  bool isAllowed(const Cell& cell) const;
  bool periodAllowed(QDate from, QDate to) const;
  // The period of the current view that holds `display`: a month, a year or a decade.
  std::pair<QDate, QDate> periodOf(QDate display) const;
  void refreshArrows();

  Look look_{};
  View view_{};
  QDate display_{};
  QDate today_{};
  std::optional<QDate> selected_{};
  QDate first_{};
  QDate last_{};
  QLabel* header_{};
  QToolButton* prev_{};
  QToolButton* next_{};
  QPushButton* cancel_{};
  QPushButton* confirm_{};
  int hovered_ = -1;
};
