/*
 * Loads the users of one zone and company, narrows them by name for display and switches an
 * account on or off. A load runs through fetchUsers and takeLoad, which is given both lists and
 * lastLoad; filterData later derives shownUsers from allUsers. onChanged picks one of two account
 * changes, and both go through _changeAccount, which loads the users afresh once the change is
 * confirmed and the controller is still live.
 */
#include "control/dashbord/mini_dashbord_con.h"

#include <QVariant>
#include <functional>

#include "control/dashbord/user_requests.h"
#include "control/my_service.h"
#include "model/dashbord/user_lists.h"
#include "state/async.h"
#include "state/services.h"

namespace {

// A preferenceField as a field value; a missing one goes as the bare name.
QVariant preferenceField(MyService& service, const QString& key) {
  // An absent preference gives an invalid QVariant, which stays distinct from a stored empty text.
  const std::optional<QString> value = service.prefs().getString(key);
  return value ? QVariant(*value) : QVariant();
}

}  // namespace

MiniDashbordCon::MiniDashbordCon()
    : service(Services::instance().get<MyService>()),
      search(std::make_unique<TextEditingController>()) {}

void MiniDashbordCon::onInit() {
  detach(getUserData());
}

QCoro::Task<> MiniDashbordCon::getUserData() {
  auto self = shared_from_this();
  const FormFields fields{
      {QStringLiteral("zone"), preferenceField(*service, QStringLiteral("zone"))},
      {QStringLiteral("co"), preferenceField(*service, QStringLiteral("company"))}};
  const auto result =
      co_await fetchUsers(QStringLiteral("/API/dashbord/mini_dashboard.php"), fields);
  takeLoad(result, allUsers, shownUsers, lastLoad);
  update();
}

void MiniDashbordCon::filterData(const QString& text) {
  // Starts from the full list and not from shownUsers, so rows hidden by an earlier text can come
  // back.
  shownUsers = filterByName(allUsers, text);
  update();
}

QStringList MiniDashbordCon::updateActionListBasedOnJobTitle(const QString& approved) {
  // Rebuilt in full before removeByApproval edits it in place, so an entry removed for one user is
  // offered again for the next.
  actionEntries = QStringList{QStringLiteral("Active"), QStringLiteral("Deactive")};
  removeByApproval(actionEntries, approved);
  return actionEntries;
}

void MiniDashbordCon::onChanged(const QString& action) {
  // The comparison is exact: "active" would start nothing, so these texts must match the entries
  // offered in actionEntries.
  if (action == QLatin1String("Active")) {
    detach(activeFunction());
  } else if (action == QLatin1String("Deactive")) {
    detach(deactiveFunction());
  }
}

QCoro::Task<> MiniDashbordCon::activeFunction() {
  auto self = shared_from_this();
  co_await _changeAccount(QStringLiteral("/API/dashbord/approve.php"),
                          QStringLiteral("The selection has been approved"),
                          QStringLiteral("Account Activated"),
                          QStringLiteral("The account has been activated"));
}

QCoro::Task<> MiniDashbordCon::deactiveFunction() {
  auto self = shared_from_this();
  co_await _changeAccount(QStringLiteral("/API/dashbord/deactive.php"),
                          QStringLiteral("The selection has been deactivated"),
                          QStringLiteral("Account Deactivated"),
                          QStringLiteral("Your account has been deactivated"));
}

QCoro::Task<> MiniDashbordCon::_changeAccount(QString endpoint,
                                              QString successText,
                                              QString title,
                                              QString body) {
  auto self = shared_from_this();
  // Copied before the first suspension: actionId is public and may name another user by the time
  // the answer arrives, while request and notification must concern the same one.
  const QString id = actionId;
  const FormFields fields{{QStringLiteral("id"), id}};
  // The lambda holds a raw pointer; self in this frame keeps it valid while changeAccount may call
  // it.
  const std::function<bool()> live = [this] { return isLive(); };
  // The user hears of the change also when the list has gone; the list is not loaded again.
  if (co_await changeAccount(endpoint, fields, successText, id, title, body, live) && isLive()) {
    co_await getUserData();
  }
}
