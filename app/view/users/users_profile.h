#pragma once

#include <QList>
#include <QVariantMap>
#include <memory>

#include "state/screen.h"

class CardList;
class ProfileCon;
class QStackedLayout;
class QWidget;
class WaitingIndicator;

// The own profile ("/profile", and the Profile tab of the home shell): the
// waiting indicator while it loads, then one block per user row with the
// edit and delete buttons; only the blocks in and around the view exist,
// however long the answer. Registers its ProfileCon (or uses the registered
// one).
class UsersProfile : public Screen {
  Q_OBJECT

 public:
  explicit UsersProfile(QWidget* parent = nullptr);

  void refresh() override;

  CardList* list() const { return list_; }

 private:
  QWidget* actionsFor(const QVariantMap& row);
  // Makes `slot` hold the block of row `row` in place of the one it held.
  void showRow(QWidget* slot, int row);
  void clearSlot(QWidget* slot) const;

  std::shared_ptr<ProfileCon> controller_;
  QStackedLayout* stack_ = nullptr;
  WaitingIndicator* waiting_ = nullptr;
  CardList* list_ = nullptr;
  QWidget* measure_ = nullptr;
  QList<QVariantMap> shown_;
  bool built_ = false;
};
