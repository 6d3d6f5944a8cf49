#pragma once

#include <QList>
#include <memory>

#include "model/users/user_record.h"
#include "state/screen.h"

class CardList;
class ProfileCon;
class QStackedLayout;
class QWidget;
class UserDetails;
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
  // The edit and delete buttons of a block, acting for the row `slot` shows when pressed.
  QWidget* actionsFor(QWidget* slot);
  // The block `slot` holds, made on its first use.
  UserDetails* detailsIn(QWidget* slot);
  // Makes `slot` show row `row`: the block it holds is filled again (made on its first fill).
  void showRow(QWidget* slot, int row);

  std::shared_ptr<ProfileCon> controller_;
  QStackedLayout* stack_ = nullptr;
  WaitingIndicator* waiting_ = nullptr;
  CardList* list_ = nullptr;
  QWidget* measure_ = nullptr;
  QList<UserRecord> shown_;
  bool built_ = false;
};
