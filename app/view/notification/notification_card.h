#pragma once

#include <QFrame>
#include <QPixmap>
#include <functional>

#include "model/notification/notifications_model.h"

class ElidedLabel;
class QLabel;
class QToolButton;

// One inbox item: bell, title, body on one line, age, delete button. Refilled
// for another item as the inbox list scrolls; the list takes the taps, the
// delete button runs onDelete with the item's identifier. Owned by its parent.
class NotificationCard : public QFrame {
  Q_OBJECT

 public:
  explicit NotificationCard(std::function<void(const QString& id)> onDelete,
                            QWidget* parent = nullptr);

  void setItem(const NotificationsModel& item, const QString& age);
  QString itemId() const { return id_; }

 private:
  std::function<void(const QString&)> onDelete_;
  QString id_;
  QLabel* bell_{};
  QLabel* title_{};
  ElidedLabel* body_{};
  QLabel* age_{};
  QPixmap read_;
  QPixmap unread_;
  QColor ink_;
};
