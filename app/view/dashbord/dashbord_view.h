#pragma once

#include <memory>

#include "model/dashbord/dashbord_model.h"
#include "state/screen.h"
#include "view/dashbord/user_card_delegate.h"

class CustomFloatingButton;
class DashbordCon;
class UsersPanel;

// User administration for H.R. and managers ("/DashbordView", "Users
// Management"): every account of the company as a card, pending accounts
// with their e-mail address and a delete button, the others with their menu
// of changes; the floating button adds an account. Registers a DashbordCon
// for its route, or uses the one registered. Its arrow and back replace
// every route with "/home".
class DashbordView : public Screen {
  Q_OBJECT

 public:
  explicit DashbordView(QWidget* parent = nullptr);

  void refresh() override;

  UsersPanel* panel() const { return panel_; }
  CustomFloatingButton* addButton() const { return add_; }

  // The card of one user.
  static UserCard cardOf(const DashbordModel& user);

 private:
  void choose(const DashbordModel& user, const QString& entry);

  std::shared_ptr<DashbordCon> controller_;
  UsersPanel* panel_{};
  CustomFloatingButton* add_{};
};
