#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "widgets/calendar_appointment.h"

class ElidedLabel;
class QToolButton;

// The card of a task wherever the calendar draws an entry: a rounded block in
// the task's colour with the name in bold, "Time: " and the start's hour and
// minute (HH:mm) under it, and a black delete button at its end. The texts
// are black on a light colour and white on a dark one. On a short block the
// time line gives way first. UI thread only.
class TaskCard : public QWidget {
  Q_OBJECT

 public:
  TaskCard(const CalendarAppointment& task,
           std::function<void()> onDelete,
           QWidget* parent = nullptr);

  ElidedLabel* nameLabel() const { return name_; }
  ElidedLabel* timeLabel() const { return time_; }
  QToolButton* deleteButton() const { return delete_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QColor color_;
  ElidedLabel* name_{};
  ElidedLabel* time_{};
  QToolButton* delete_{};
};
