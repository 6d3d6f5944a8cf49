#pragma once

#include <QList>
#include <memory>

#include "model/notification/notifications_model.h"
#include "state/screen.h"

class CardList;
class NotificationController;
class QLabel;
class QStackedLayout;
class WaitingIndicator;

// The inbox screen ("/NotificationPage"). Uses the registered
// NotificationController, registering one for its route when there is none.
// Its arrow, home button and back all replace every route with "/home".
class NotificationPage : public Screen {
  Q_OBJECT

 public:
  explicit NotificationPage(QWidget* parent = nullptr);

  void refresh() override;

  // The cards; only those in and around the view exist.
  CardList* list() const { return list_; }

 private:
  void openItem(const QString& id);

  std::shared_ptr<NotificationController> controller_;
  QStackedLayout* stack_ = nullptr;
  WaitingIndicator* waiting_ = nullptr;
  QLabel* empty_ = nullptr;
  CardList* list_ = nullptr;
  QList<NotificationsModel> shown_;  // what the cards show, newest first
};
