/*
 * Runs the user administration screen: it loads the company's accounts, filters them by name,
 * builds the action menu of a user and carries out the chosen action. A menu text goes through
 * onChanged to a direct request, a confirmation or the zone dialog; confirmed changes end in
 * getUserData, which refills the lists that the view draws. Before an action starts, actionId and
 * actionImage must describe its user, because activation, deactivation and deletion post them.
 * Each coroutine holds a shared pointer to the controller, and isLive() is asked after a wait to
 * decide whether dialogs, reloads and messages still make sense.
 */
#include "control/dashbord/dashbord_con.h"

#include <functional>

#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/dashbord/user_requests.h"
#include "control/my_service.h"
#include "model/auth/validauth.h"
#include "model/dashbord/user_lists.h"
#include "model/design/dialogs.h"
#include "model/function/alert_exit.h"
#include "model/function/random_password.h"
#include "model/function/send_notification_class.h"
#include "model/function/snack_exception.h"
#include "model/function/time_now.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/dashbord/add_user_dialog.h"
#include "view/dashbord/zone_dialog.h"

namespace {

const QString kUsersDatabase = QStringLiteral("users");
const QString kAdminAttention = QStringLiteral("Attention !!");

// The entry that would give a user the position they hold already.
QString entryOfPosition(const QString& position) {
  // The position must match exactly, case and full stops included; an unknown one gives an empty
  // text. The entries must be spelled as in updateActionListBasedOnJobTitle, or the menu keeps an
  // entry that changes nothing.
  static const QList<QPair<QString, QString>> entries{
      {QStringLiteral("Team leader"), QStringLiteral("Upgrade to Team leader")},
      {QStringLiteral("Supervisor"), QStringLiteral("Upgrade to Supervisor")},
      {QStringLiteral("Medical Rep."), QStringLiteral("Downgrade to M.R.")},
      {QStringLiteral("Manager"), QStringLiteral("Upgrade to Manager")},
      {QStringLiteral("H.R."), QStringLiteral("Upgrade to H.R.")},
      {QStringLiteral("MSL"), QStringLiteral("Upgrade to MSL")},
      {QStringLiteral("MSL Junior"), QStringLiteral("Upgrade to MSL Junior")},
  };
  for (const auto& [held, entry] : entries) {
    if (held == position) {
      return entry;
    }
  }
  return QString();
}

// What one menu entry posts to upgrade.php: the new position and the role that goes with it, which
// must change together.
struct PositionChange {
  QString position;
  // Kept as text because it is sent as a form field.
  QString rule;
};

// The position and role each change entry leads to.
std::optional<PositionChange> changeOf(const QString& entry) {
  // The keys must equal the menu texts letter by letter: an entry without a match here falls
  // through onChanged and does nothing. "Downgrade to M.R.", for example, leads to the position
  // "Medical Rep." with rule "0".
  static const QList<QPair<QString, PositionChange>> changes{
      {QStringLiteral("Upgrade to Team leader"), {QStringLiteral("Team leader"), "1"}},
      {QStringLiteral("Upgrade to Supervisor"), {QStringLiteral("Supervisor"), "1"}},
      {QStringLiteral("Upgrade to MSL"), {QStringLiteral("MSL"), "0"}},
      {QStringLiteral("Upgrade to MSL Junior"), {QStringLiteral("MSL Junior"), "0"}},
      {QStringLiteral("Upgrade to H.R."), {QStringLiteral("H.R."), "2"}},
      {QStringLiteral("Upgrade to Manager"), {QStringLiteral("Manager"), "2"}},
      {QStringLiteral("Downgrade to M.R."), {QStringLiteral("Medical Rep."), "0"}},
  };
  for (const auto& [each, change] : changes) {
    if (each == entry) {
      return change;
    }
  }
  // No change entry: onChanged goes on to compare the remaining actions.
  return std::nullopt;
}

}  // namespace

DashbordCon::DashbordCon()
    : service(Services::instance().get<MyService>()),
      search(std::make_unique<TextEditingController>()),
      zone(std::make_unique<TextEditingController>()),
      newUserEmail(std::make_unique<TextEditingController>()) {}

void DashbordCon::onInit() {
  // Has to be set before the load starts, as getUserData puts it into its request; new accounts
  // are created under it too.
  company = service->prefs().getString(QStringLiteral("company")).value_or("No Company");
  detach(getUserData());
}

QCoro::Task<> DashbordCon::getUserData() {
  // Holds the controller through the wait, so that the lists written afterwards still exist even
  // if the route has been removed.
  auto self = shared_from_this();
  const FormFields fields{{QStringLiteral("co"), company}};
  const auto result = co_await fetchUsers(QStringLiteral("/API/dashbord/dashbord.php"), fields);
  // Takes both lists and the outcome by reference, so one call settles the whole state of the
  // load; update() then tells the view, after a failure as well.
  takeLoad(result, allUsers, shownUsers, lastLoad);
  update();
}

void DashbordCon::filterData(const QString& text) {
  // Filters the full list rather than the shown one, so that shortening the search text brings
  // users back without a request.
  shownUsers = filterByName(allUsers, text);
  update();
}

// Starts from the full menu each time, since actionEntries is shared by all users and would
// otherwise lack what was removed for the previous one. A user who is "Supervisor" is not offered
// "Upgrade to Supervisor".
QStringList DashbordCon::updateActionListBasedOnJobTitle(const QString& position,
                                                         const QString& approved) {
  actionEntries = QStringList{
      QStringLiteral("Active"),
      QStringLiteral("Deactive"),
      QStringLiteral("Upgrade to Team leader"),
      QStringLiteral("Upgrade to Supervisor"),
      QStringLiteral("Upgrade to MSL"),
      QStringLiteral("Upgrade to MSL Junior"),
      QStringLiteral("Upgrade to H.R."),
      QStringLiteral("Upgrade to Manager"),
      QStringLiteral("Downgrade to M.R."),
      QStringLiteral("Update Zone"),
      QStringLiteral("Delete"),
  };
  removeByApproval(actionEntries, approved);
  const QString held = entryOfPosition(position);
  // A position without an entry of its own leaves every change on offer.
  if (!held.isEmpty()) {
    actionEntries.removeAll(held);
  }
  return actionEntries;
}

// Maps the menu text to its action; an unknown text does nothing. `id` names the user who is told
// of the change, while Active, Deactive and Delete post actionId, so both must stand for the same
// user.
void DashbordCon::onChanged(const QString& action,
                            const QString& id,
                            const QString& name,
                            const QString& zone) {
  if (action == QLatin1String("Active")) {
    detach(approveFunction(id));
  } else if (action == QLatin1String("Deactive")) {
    detach(deactiveFunction(id));
  } else if (const std::optional<PositionChange> change = changeOf(action)) {
    showDialog(id, name, change->position, change->rule);
  } else if (action == QLatin1String("Update Zone")) {
    updateZoneDialog(id, name, zone);
  } else if (action == QLatin1String("Delete")) {
    confirmDelete(name);
  }
}

QCoro::Task<> DashbordCon::approveFunction(QString id) {
  auto self = shared_from_this();
  // Copied before the first wait, so choosing another user while the request runs does not
  // redirect it.
  const FormFields fields{{QStringLiteral("id"), actionId}};
  co_await _changeAccount(QStringLiteral("/API/dashbord/approve.php"), fields,
                          QStringLiteral("The selection has been approved"), id,
                          QStringLiteral("Account Activated"),
                          QStringLiteral("The account has been activated"));
}

QCoro::Task<> DashbordCon::deactiveFunction(QString id) {
  auto self = shared_from_this();
  // As in approveFunction, the user to change is fixed here, before anything is awaited.
  const FormFields fields{{QStringLiteral("id"), actionId}};
  co_await _changeAccount(QStringLiteral("/API/dashbord/deactive.php"), fields,
                          QStringLiteral("The selection has been deactivated"), id,
                          QStringLiteral("Account Deactivated"),
                          QStringLiteral("The account has been deactivated"));
}

void DashbordCon::showDialog(const QString& id,
                             const QString& name,
                             const QString& position,
                             const QString& rule) {
  // The dialog outlives this call: the handler therefore owns copies of the texts and a shared
  // pointer to the controller. The cast is needed because shared_from_this() is typed for the base
  // class, which has no _changeAccount.
  auto self = std::static_pointer_cast<DashbordCon>(shared_from_this());
  auto change = [self, id, name, position, rule] {
    const FormFields fields{{QStringLiteral("id"), id},
                            {QStringLiteral("position"), position},
                            {QStringLiteral("rule"), rule}};
    detach(
        self->_changeAccount(QStringLiteral("/API/dashbord/upgrade.php"), fields,
                             QStringLiteral("The %1 has been upgraded to %2").arg(name, position),
                             id, QStringLiteral("Position Upgraded"),
                             QStringLiteral("Your Position has upgraded to %1").arg(position)));
  };
  // The first label and handler belong to the left button. "No" stands there, whereas
  // confirmDelete puts "Yes" there; swapping the labels without their handlers would reverse the
  // answer.
  dialogWithBtn(
      DialogType::info, QStringLiteral("Are you sure to upgrade (%1) to %2").arg(name, position),
      QStringLiteral("No"), [] { dismissAllSnackbars(); }, QStringLiteral("Yes"), change);
}

// The parameter `zone` hides the member of the same name: the parameter is the user's current
// zones as text, `this->zone` the controller that collects the new choice.
void DashbordCon::updateZoneDialog(const QString& id, const QString& name, const QString& zone) {
  // Zones ticked for another user and not saved must not count for this one.
  this->zone->clear();
  // "North, South" gives two ticked zones. An empty text splits into one empty entry, which the
  // next line removes so that no nameless zone counts as chosen. The separator includes the space,
  // so "North,South" would stay one entry.
  QStringList current = zone.split(QStringLiteral(", "));
  current.removeAll(QString());
  auto self = std::static_pointer_cast<DashbordCon>(shared_from_this());
  // The dialog gets a plain pointer to the text controller; the handler's `self` keeps its owner
  // alive for as long as the handler is held. The route id is kept so that updateZone can close
  // exactly this dialog.
  zoneDialogRoute_ = showZoneDialog(current, this->zone.get(),
                                    [self, id, name] { return self->_confirmZone(id, name); });
}

QCoro::Task<> DashbordCon::_confirmZone(QString id, QString name) {
  auto self = shared_from_this();
  // Nothing is posted for an empty choice, and the zone dialog stays open for another try.
  if (zone->text().isEmpty()) {
    dialogWithoutBtn(kAdminAttention, QStringLiteral("Please enter a zone."), DialogType::info);
    co_return;
  }
  co_await updateZone(id, name);
}

// Saves the chosen zones, then closes the dialog, tells the user and reloads, in that order. Each
// step depends on the backend having confirmed the change, and the isLive() checks stop the rest
// once the screen has gone.
QCoro::Task<> DashbordCon::updateZone(QString id, QString name) {
  auto self = shared_from_this();
  const FormFields fields{{QStringLiteral("id"), id}, {QStringLiteral("zone"), zone->text()}};
  const auto answer = co_await CrudUpdate().postData(
      QStringLiteral("/API/dashbord/updateUserZone.php"), fields, kUsersDatabase);
  // Either there is no answer to judge or there is no screen left to show the result on.
  if (!answer || !isLive()) {
    co_return;
  }
  // The choice and the dialog are left as they are, so the same zones can be sent again.
  if (!isSuccess(*answer)) {
    dialogWithoutBtn(kAdminAttention, QStringLiteral("Something went wrong. Please try again."),
                     DialogType::info);
    co_return;
  }
  // Only after success: the text has been posted by now, and clearing it earlier would lose the
  // choice on a failure.
  zone->clear();
  _closeDialog(zoneDialogRoute_);
  co_await SendNotificationService().sendForByUserID(
      QStringLiteral("Zone Updated"), QStringLiteral("Your zone has been updated."), id, QString());
  if (!isLive()) {
    co_return;  // the list went while the user was told: it is not loaded again
  }
  co_await getUserData();
  // Asked again because the screen may also have gone during the reload.
  if (isLive()) {
    snackException(QStringLiteral("The zone for %1 has been updated successfully").arg(name),
                   QStringLiteral("Success"), true);
  }
}

// `label` serves only the question. The account deleted is the one in actionId when "Yes" is
// pressed, so it must not change while the dialog is open.
void DashbordCon::confirmDelete(const QString& label) {
  auto self = std::static_pointer_cast<DashbordCon>(shared_from_this());
  dialogWithBtn(
      DialogType::info, QStringLiteral("Are you sure to delete %1?").arg(label),
      QStringLiteral("Yes"), [self] { detach(self->deleteFunction()); }, QStringLiteral("No"),
      [] { dismissAllSnackbars(); });
}

QCoro::Task<> DashbordCon::deleteFunction() {
  auto self = shared_from_this();
  // The photo's file name goes along with the id, so actionImage has to belong to the same user as
  // actionId.
  const FormFields fields{{QStringLiteral("id"), actionId},
                          {QStringLiteral("imagename"), actionImage}};
  co_await _changeAccount(QStringLiteral("/API/dashbord/deleteuser.php"), fields,
                          QStringLiteral("The selection has been deleted"), actionId,
                          QStringLiteral("Account Deleted"),
                          QStringLiteral("Your account has been deleted"));
}

// The common path of activation, deactivation, position changes and deletion. changeAccount posts
// and tells the user; its result decides whether the list is reloaded. The parameters are values
// because the coroutine goes on after its caller's own texts may be gone.
QCoro::Task<> DashbordCon::_changeAccount(QString endpoint,
                                          FormFields fields,
                                          QString successText,
                                          QString userId,
                                          QString title,
                                          QString body) {
  auto self = shared_from_this();
  // Named, not a temporary of the co_await expression, which g++ 12 destroys twice.
  const std::function<bool()> live = [this] { return isLive(); };
  // The user hears of the change also when the list has gone; the list is not loaded again.
  if (co_await changeAccount(endpoint, fields, successText, userId, title, body, live) &&
      isLive()) {
    // Loads the accounts again instead of editing the list in place, so the view shows what the
    // backend now holds.
    co_await getUserData();
    update();
  }
}

void DashbordCon::addUserDialog() {
  // The dialog works on this object's own text controller and form key through plain pointers; the
  // handler's shared pointer keeps them valid while it is held.
  auto self = std::static_pointer_cast<DashbordCon>(shared_from_this());
  addUserDialogRoute_ = showAddUserDialog(newUserEmail.get(), &newUserForm, &checkNewUserEmail,
                                          [self] { return self->addNewUser(); });
}

// Gives the message to show, or nothing when the text is acceptable. The empty text is tested
// first so that it gets its own message instead of being called invalid. Being static, it can be
// handed to the dialog as a plain function.
std::optional<QString> DashbordCon::checkNewUserEmail(const QString& text) {
  if (text.isEmpty()) {
    return QStringLiteral("Please enter an email");
  }
  if (!isEmailAddress(text)) {
    return QStringLiteral("Please enter a valid email");
  }
  return std::nullopt;
}

// Checks the email, asks for the creation time, posts the account and reloads. The time is fetched
// before the request is built because it is one of its fields, which makes a second wait and so a
// second isLive() check necessary.
QCoro::Task<> DashbordCon::addNewUser() {
  auto self = shared_from_this();
  // Without the dialog the field's own rule is checked directly.
  const bool valid = newUserForm.fieldCount() > 0 ? newUserForm.validate()
                                                  : !checkNewUserEmail(newUserEmail->text());
  if (!valid) {
    co_return;
  }
  const QString dateCreation = co_await timeNow();
  if (!isLive()) {
    co_return;  // the screen has gone while the time was asked for: nobody is added
  }
  // The password is generated straight into the request and is not kept in any member.
  const FormFields fields{{QStringLiteral("email"), newUserEmail->text()},
                          {QStringLiteral("password"), generateRandomPassword()},
                          {QStringLiteral("company"), company},
                          {QStringLiteral("dateCreation"), dateCreation}};
  const auto answer = co_await CrudUpdate().postData(QStringLiteral("/API/users/addNewUser.php"),
                                                     fields, kUsersDatabase);
  if (!answer || !isLive()) {
    co_return;
  }
  if (!isSuccess(*answer)) {
    dialogWithoutBtn(kAdminAttention,
                     QStringLiteral("This email has already been added to the database."),
                     DialogType::info);
    co_return;
  }
  // The field is emptied only after success; on a refusal the dialog keeps the typed address for
  // correction.
  newUserEmail->clear();
  _closeDialog(addUserDialogRoute_);
  co_await getUserData();
  if (isLive()) {
    snackException(QStringLiteral("User has been added successfully"), QStringLiteral("Success"),
                   true);
  }
}

QString DashbordCon::generateRandomPassword() {
  // The leading :: is essential: without it the name would find this static method itself and
  // recurse without end.
  return ::generateRandomPassword();
}

// Takes the stored id by reference so that it can be reset. With 7 stored, the first call closes
// route 7 and leaves -1; a second call then closes nothing, and an old id cannot hit a later
// route.
void DashbordCon::_closeDialog(int& routeId) {
  if (routeId >= 0) {
    closeShownRoute(routeId);
  }
  routeId = -1;
}
