/*
 * Feeds the shared UsersPanel with a controller's accounts: the constructor fills the panel's
 * callbacks, and refresh pushes the controller's current lists into it. A menu choice goes from
 * the panel to the controller and then back through refresh.
 */
#include "view/dashbord/mini_dashbord_view.h"

#include "control/dashbord/mini_dashbord_con.h"
#include "model/theme/app_icons.h"
#include "model/users/user_row.h"
#include "state/services.h"
#include "view/dashbord/users_panel.h"

namespace {

// The inner braces fill the base InfoRow's icon and text; bold keeps its default, false.
mini_dashbord_view::InfoRow miniRow(const FontGlyph& icon, const std::optional<QString>& value) {
  return {{icon, userInfoText(value)}};
}

}  // namespace

UserCard MiniDashbordView::cardOf(const DashbordModel& user) {
  UserCard card;
  card.deactivated = user.usersApproved == 0;
  card.rows = {
      miniRow(AppIcons::solid(0xF007, QStringLiteral("\u25CF")), user.usersName),
      miniRow(AppIcons::regular(0xF279, QStringLiteral("\u25A4")), user.usersZone),
      miniRow(AppIcons::solid(0xF0B1, QStringLiteral("\u25A3")), user.usersPosition),
      miniRow(AppIcons::solid(0xF3C5, QStringLiteral("\u2316")), user.usersAdress),
      miniRow(AppIcons::regular(0xF133, QStringLiteral("\u25A6")), user.usersHiring),
  };
  return card;
}

MiniDashbordView::MiniDashbordView(QWidget* parent) : Screen(parent) {
  controller_ = Services::instance().put(std::make_shared<MiniDashbordCon>());
  follow(controller_);
  // The lambdas hold this shared pointer, so they keep the controller alive by themselves.
  auto controller = controller_;
  UsersPanel::Args args = UsersPanel::listArgs(controller);
  args.cardOf = &MiniDashbordView::cardOf;
  // Must equal the number of rows cardOf builds, because the card's height is computed from it
  // without building the card.
  args.rowCountOf = [](const DashbordModel&) { return 5; };
  args.entriesOf = [controller](const DashbordModel& user) {
    return controller->updateActionListBasedOnJobTitle(user.approvedText());
  };
  args.onChosen = [this](const DashbordModel& user, const QString& entry) {
    // onChanged receives only the entry, so the user's id has to be set before it.
    controller_->actionId = user.idText();
    controller_->onChanged(entry);
    refresh();
  };
  panel_ = UsersPanel::layOutScreen(this, std::move(args));
  refresh();
}

void MiniDashbordView::refresh() {
  panel_->showUsers(controller_->shownUsers, !controller_->allUsers.isEmpty(),
                    controller_->lastLoad);
}
