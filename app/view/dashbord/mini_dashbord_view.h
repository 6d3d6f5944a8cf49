#pragma once

#include <memory>

#include "model/dashbord/dashbord_model.h"
#include "state/screen.h"
#include "view/dashbord/info_row.h"
#include "view/dashbord/user_card_delegate.h"

class MiniDashbordCon;
class UsersPanel;

namespace mini_dashbord_view {

// The rows of this screen's cards: the same shape as the full screen's.
struct InfoRow : dashbordview::InfoRow {};

}  // namespace mini_dashbord_view

// The team leaders' user administration ("/MiniDashbordView", "Users
// Management"): the accounts of the leader's zones, each with the same card
// (a user without a name included) and a menu of "Active" or "Deactive";
// no confirmation and no add button. Registers a MiniDashbordCon for its
// route, or uses the one registered. Its arrow and back replace every route
// with "/home".
class MiniDashbordView : public Screen {
  Q_OBJECT

 public:
  explicit MiniDashbordView(QWidget* parent = nullptr);

  void refresh() override;

  UsersPanel* panel() const { return panel_; }

  static UserCard cardOf(const DashbordModel& user);

 private:
  std::shared_ptr<MiniDashbordCon> controller_;
  UsersPanel* panel_{};
};
