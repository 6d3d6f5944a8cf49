#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "widgets/calendar_appointment.h"
#include "widgets/calendar_card_line.h"

class QAbstractButton;

// The card of a task wherever the calendar draws an entry: a rounded block in
// the task's colour with the name in bold, "Time: " and the start's hour and
// minute (HH:mm) under it, and a black delete button at its end. The texts
// are black on a light colour and white on a dark one, cut with an ellipsis
// at the card's width; on a short block the time line gives way. The texts
// are painted, not laid out, and shaped once (CalendarCardLine): the week and
// timeline views show many cards at once and give them all new widths at
// each resize. UI thread only.
class TaskCard : public QWidget {
  Q_OBJECT

 public:
  TaskCard(const CalendarAppointment& task,
           std::function<void()> onDelete,
           QWidget* parent = nullptr);

  const QString& name() const { return name_.text(); }
  const QString& timeText() const { return time_.text(); }
  // Whether the time line has room.
  bool showsTime() const;
  QAbstractButton* deleteButton() const { return delete_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRect textRect() const;

  QColor color_;
  QColor ink_;
  CalendarCardLine name_;
  CalendarCardLine time_;
  QAbstractButton* delete_{};
};
