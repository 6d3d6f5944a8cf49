#pragma once

#include <QList>
#include <QVariantMap>
#include <memory>

#include "state/screen.h"

class ProfileCon;
class QScrollArea;
class QStackedLayout;
class QWidget;
class WaitingIndicator;

// The own profile ("/profile", and the Profile tab of the home shell): the
// waiting indicator while it loads, then one block per user row with the
// edit and delete buttons. Registers its ProfileCon (or uses the registered
// one).
class UsersProfile : public Screen {
  Q_OBJECT

 public:
  explicit UsersProfile(QWidget* parent = nullptr);

  void refresh() override;

 private:
  QWidget* actionsFor(const QVariantMap& row);

  std::shared_ptr<ProfileCon> controller_;
  QStackedLayout* stack_ = nullptr;
  WaitingIndicator* waiting_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QList<QVariantMap> shown_;
  bool built_ = false;
};
