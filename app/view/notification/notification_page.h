#pragma once

#include <memory>

#include "state/screen.h"

class NotificationController;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class WaitingIndicator;

// The inbox screen ("/NotificationPage"). Uses the registered
// NotificationController, registering one for its route when there is none.
// Its arrow, home button and back all replace every route with "/home".
class NotificationPage : public Screen {
  Q_OBJECT

 public:
  explicit NotificationPage(QWidget* parent = nullptr);

  void refresh() override;

 private:
  void openItem(const QString& id);

  std::shared_ptr<NotificationController> controller_;
  QStackedLayout* stack_ = nullptr;
  WaitingIndicator* waiting_ = nullptr;
  QLabel* empty_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* list_ = nullptr;
};
