#pragma once

#include <QFrame>
#include <functional>

#include "model/notification/notifications_model.h"

// One inbox item: bell, title, body on one line, age, delete button. A tap
// anywhere but the button runs onTap. Owned by its parent.
class NotificationCard : public QFrame {
  Q_OBJECT

 public:
  NotificationCard(const NotificationsModel& item,
                   const QString& age,
                   std::function<void()> onTap,
                   std::function<void()> onDelete,
                   QWidget* parent = nullptr);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};
