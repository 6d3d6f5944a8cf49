#pragma once

#include <QColor>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <functional>

#include "widgets/calendar_appointment.h"

class QAbstractButton;

// The card of a task wherever the calendar draws an entry: a rounded block in
// the task's colour with the name in bold, "Time: " and the start's hour and
// minute (HH:mm) under it, and a black delete button at its end. The texts
// are black on a light colour and white on a dark one, cut with an ellipsis
// at the card's width; on a short block the time line gives way. The texts
// are painted, not laid out: the week and timeline views show many cards at
// once. UI thread only.
class TaskCard : public QWidget {
  Q_OBJECT

 public:
  TaskCard(const CalendarAppointment& task,
           std::function<void()> onDelete,
           QWidget* parent = nullptr);

  const QString& name() const { return name_; }
  const QString& timeText() const { return time_; }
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
  QString name_;
  QString time_;
  int nameWidth_ = 0;  // of the whole texts, measured once
  int timeWidth_ = 0;
  QStaticText shownName_;
  QStaticText shownTime_;
  QAbstractButton* delete_{};
};
