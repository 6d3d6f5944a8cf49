/*
 * Turns the controller's users into cards in a shared panel and sends the actions picked on them
 * back to the controller. The constructor fills the panel's arguments with callbacks for the card,
 * its row count, its menu entries and its deletion. Both action paths first record the user's id
 * and image in the controller, then call it. refresh() passes the current lists to the panel.
 */
#include "view/dashbord/dashbord_view.h"

#include "control/dashbord/dashbord_con.h"
#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"
#include "model/theme/app_icons.h"
#include "model/users/user_row.h"
#include "state/services.h"
#include "view/dashbord/users_panel.h"

namespace {

constexpr int kAddButtonMargin = 16;

}  // namespace

UserCard DashbordView::cardOf(const DashbordModel& user) {
  UserCard card;
  // Independent of the pending state below: a user without a name can be deactivated as well.
  card.deactivated = user.usersApproved == 0;
  // A missing name marks an account whose details are not filled in yet. Its card has two rows,
  // the e-mail and a waiting note, and offers deletion.
  if (!user.usersName) {
    card.pending = true;
    card.button = UserCard::Button::deleteUser;
    card.rows = {{AppIcons::regular(0xF0E0, QStringLiteral("\u2709")),
                  user.usersEmail.value_or(QString()), true},
                 {AppIcons::regular(0xF252, QStringLiteral("\u231B")),
                  QStringLiteral("Waiting for user update")}};
    return card;
  }
  card.rows = {
      {AppIcons::solid(0xF007, QStringLiteral("\u25CF")), userInfoText(user.usersName)},
      {AppIcons::solid(0xF3C5, QStringLiteral("\u2316")), userInfoText(user.usersZone)},
      {AppIcons::solid(0xE53E, QStringLiteral("\u2692")), userInfoText(user.usersPosition)},
      {AppIcons::regular(0xF2BB, QStringLiteral("\u2302")), userInfoText(user.usersAdress)},
      {AppIcons::regular(0xF073, QStringLiteral("\u25A6")), userInfoText(user.usersHiring)},
  };
  return card;
}

DashbordView::DashbordView(QWidget* parent) : Screen(parent) {
  controller_ = Services::instance().put(std::make_shared<DashbordCon>());
  follow(controller_);
  auto controller = controller_;
  UsersPanel::Args args = UsersPanel::listArgs(controller);
  args.cardOf = &DashbordView::cardOf;
  // Has to match the rows cardOf() builds, five with a name and two without; change both together.
  args.rowCountOf = [](const DashbordModel& user) { return user.usersName ? 5 : 2; };
  args.entriesOf = [controller](const DashbordModel& user) {
    // A user without a position is looked up under "No", so the call gets a string in either case.
    return controller->updateActionListBasedOnJobTitle(
        user.usersPosition.value_or(QStringLiteral("No")), user.approvedText());
  };
  args.onChosen = [this](const DashbordModel& user, const QString& entry) { choose(user, entry); };
  args.onDelete = [controller](const DashbordModel& user) {
    // confirmDelete() receives just the e-mail, so the id and image of the user concerned are
    // stored beforehand. Otherwise they would still be those of the previous action.
    controller->actionId = user.idText();
    controller->actionImage = user.usersImage.value_or(QString());
    controller->confirmDelete(user.usersEmail.value_or(QString()));
  };
  panel_ = UsersPanel::layOutScreen(this, std::move(args));

  // Created after the panel: Qt stacks a new child above its earlier siblings, which keeps the
  // button on top of the list.
  add_ = new CustomFloatingButton({.tooltip = {},
                                   .icon = AppIcons::plus(),
                                   .iconSize = 30,
                                   .onPressed = [controller] { controller->addUserDialog(); },
                                   .routeName = {}},
                                  this);
  add_->setObjectName(QStringLiteral("addNewUser"));
  floatAtBottomRight(add_, kAddButtonMargin);
  refresh();
}

// Records which user the action concerns before onChanged() runs, with empty strings for a missing
// image, name or zone. The refresh afterwards shows at once whatever the controller changed during
// the call.
void DashbordView::choose(const DashbordModel& user, const QString& entry) {
  controller_->actionId = user.idText();
  controller_->actionImage = user.usersImage.value_or(QString());
  controller_->onChanged(entry, controller_->actionId, user.usersName.value_or(QString()),
                         user.usersZone.value_or(QString()));
  refresh();
}

void DashbordView::refresh() {
  // The second argument says whether any users are loaded at all, so the panel can tell an empty
  // selection from an empty list: with 12 loaded and none shown it gets an empty list and true.
  panel_->showUsers(controller_->shownUsers, !controller_->allUsers.isEmpty(),
                    controller_->lastLoad);
}
