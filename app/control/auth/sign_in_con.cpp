/*
 * Takes the user from the sign-in form to the home screen. signIn asks for the time, checks the
 * form, posts it and leaves early for each answer that does not describe a finished account. After
 * that the shared local data is settled for the account, and only then are its preferences
 * written, its notifications set up and the routes replaced. An account with a step still to do
 * gets a dialog leading to that step instead. Since the screen can close during a wait, isLive()
 * is checked again before anything is shown or stored.
 */
#include "sign_in_con.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QVariantMap>
#include <iostream>
#include <stdexcept>

#include "control/auth/account_boxes.h"
#include "control/auth/user_preferences.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/auth/validauth.h"
#include "model/design/dialogs.h"
#include "model/function/alert_exit.h"
#include "model/function/snack_exception.h"
#include "model/function/subscribe_to_topic.h"
#include "model/function/time_now.h"
#include "state/async.h"
#include "state/services.h"

namespace {

const QString kAttention = QStringLiteral("Attention !!");
const QString kPlaceTaken = QStringLiteral(
    "The data of the account that used this computer last cannot be put away now, so no other "
    "account can sign in. Please try again later.");

// An account step still to do: "Later" closes the dialog and the snackbars;
// the other button stores `key` and replaces every route with `route`.
void missingStepDialog(std::shared_ptr<SignInCon> con,
                       const QString& okText,
                       const QString& desc,
                       const QString& key,
                       const QString& value,
                       const QString& route,
                       const QVariant& arguments = {}) {
  dialogWithBtn(
      DialogType::info, kAttention, QStringLiteral("Later"), [] { dismissAllSnackbars(); }, okText,
      [con, key, value, route, arguments] {
        // The captured pointer keeps the controller's memory, but its screen may have closed while
        // the dialog stood; then nothing is stored or navigated.
        if (!con->isLive()) {
          return;
        }
        con->service->prefs().setString(key, value);
        con->replaceAllRoutes(route, arguments);
      },
      {.desc = desc});
}

}  // namespace

SignInCon::SignInCon() : service(Services::instance().get<MyService>()) {}

void SignInCon::onInit() {
  email = std::make_unique<TextEditingController>();
  password = std::make_unique<TextEditingController>();
}

void SignInCon::onReady() {
  // Otherwise the user finds themselves signed out with no word why.
  const QString notice = service->prefs().takeDamageNotice();
  if (!notice.isEmpty()) {
    snackException(notice, QStringLiteral("Settings reset"));
  }
}

void SignInCon::showPass() {
  passwordHidden = !passwordHidden;
  update();
}

bool SignInCon::validateForm() {
  // Without a screen the fields' own rules are checked directly.
  if (formKey.fieldCount() > 0) {
    return formKey.validate();
  }
  // Each rule yields something only when it objects, hence the negations: both fields must pass.
  return !validInput(email->text(), 2, 50, QStringLiteral("email")) &&
         !validPassword(password->text());
}

QCoro::Task<> SignInCon::signIn() {
  // Holds the controller through the waits below, as its route may be removed while a request
  // runs.
  auto self = this->self<SignInCon>();
  // Fetched before anything else and carried along until storeUser writes it with the user's keys.
  const QString timeEnter = co_await timeNow();
  if (!isLive()) {
    co_return;
  }
  if (!validateForm()) {
    dialogWithoutBtn(QStringLiteral("I think you forget some requirement"), QString(),
                     DialogType::warning);
    co_return;
  }
  const FormFields fields{{QStringLiteral("email"), email->text()},
                          {QStringLiteral("password"), password->text()}};
  const QString endpoint = QStringLiteral("/API/auth/new_sign_in.php");
  const QString users = QStringLiteral("users");
  const auto answer = co_await CrudUpdate().postData(endpoint, fields, users);
  if (!answer) {
    throw std::runtime_error("The sign-in got no answer");
  }
  if (!isLive()) {
    co_return;  // the sign-in screen has gone: nobody is signed in by it
  }
  const QJsonObject object = answer->toObject();
  const QString status = object.value(QStringLiteral("status")).toString();
  // A missing or wrongly typed "data" becomes an empty array, and at(0) of that an undefined
  // value, so `first` is then an empty object. The branches for a refused sign-in do not need a
  // row; the check for one comes after them.
  const QJsonArray rows = object.value(QStringLiteral("data")).toArray();
  const QJsonObject first = rows.at(0).toObject();
  if (status == QLatin1String("failure")) {
    dialogWithoutBtn(kAttention, QStringLiteral("The email or password is either incorrect"),
                     DialogType::error);
    co_return;
  }
  if (status == QLatin1String("not approved")) {
    dialogWithoutBtn(kAttention, QStringLiteral("This account is not activated."),
                     DialogType::info);
    co_return;
  }
  // Tested before the personal information, so an account lacking both is sent to verify its
  // address first. Only the text "No" counts: a missing field reads as empty text and passes.
  if (object.value(QStringLiteral("otp_approved")).toString() == QLatin1String("No")) {
    missingStepDialog(self, QStringLiteral("Verify"),
                      QStringLiteral("Your email address has not yet been verified. Please verify "
                                     "your email address."),
                      QStringLiteral("email"), textOf(first.value(QStringLiteral("users_email"))),
                      QStringLiteral("/OTPView"),
                      QVariantMap{{QStringLiteral("fromSignIn"), true}});
    co_return;
  }
  if (object.value(QStringLiteral("info_updated")).toString() == QLatin1String("No")) {
    missingStepDialog(self, QStringLiteral("Update"),
                      QStringLiteral("You have another step to use the Kestalon system. Please "
                                     "update your information."),
                      QStringLiteral("id"), textOf(first.value(QStringLiteral("users_id"))),
                      QStringLiteral("/UpdateInfoView"));
    co_return;
  }
  // Read before the checks because the id is part of them, and because company and id together
  // name the account whose data takes the shared place.
  const UserRow user = UserRow::fromJson(first);
  // Without an id the account's data would be keyed by nothing, and shared
  // with every other such account.
  if (rows.isEmpty() || !rows.at(0).isObject() || !isUsableAccountId(user.id)) {
    // Not the answer a sign-in needs: told as any unreadable answer.
    CrudUpdate::showFailure(StatusRequest::unknownError);
    co_return;
  }
  // Before any screen of the account reads its notes, tasks or files, and
  // before any preference: a refusal changes nothing.
  const QString refused = takeSharedPlace(Account{user.company, user.id}, accountBoxes());
  if (!refused.isEmpty()) {
    std::cout << "Sign-in: " << refused.toStdString() << std::endl;
    dialogWithoutBtn(kAttention, kPlaceTaken, DialogType::error);
    co_return;
  }
  Preferences& prefs = service->prefs();
  // Written ahead of the other keys and waited for, so that the list is in place before the
  // notifications are set up.
  prefs.setStringList(QStringLiteral("allLocalValues"), localValuesOf(first));
  // A failed write is shown by the store's reporter; the sign-in goes on.
  co_await prefs.stored();
  // If the screen closes during the write, the list has been set but storeUser does not run, so
  // this sign-in does not set `logedIn`.
  if (!isLive()) {
    co_return;
  }
  storeUser(first, timeEnter);
  // Detached, so that the home screen does not wait for the notifications to be set up.
  detach(setupUserNotifications(*service, true));
  replaceAllRoutes(QStringLiteral("/home"));
}

QStringList SignInCon::localValuesOf(const QJsonObject& row) {
  const UserRow user = UserRow::fromJson(row);
  // Readers of the list depend on its order: zone is at index 0, company at 4, id at 6 and the
  // fixed "All" at 7, eight entries in total.
  return {user.zone,    user.position, user.name, user.email,
          user.company, user.rule,     user.id,   QStringLiteral("All")};
}

void SignInCon::storeUser(const QJsonObject& row, const QString& timeEnter) {
  Preferences& prefs = service->prefs();
  const UserRow user = UserRow::fromJson(row);
  prefs.setString(QStringLiteral("id"), user.id);
  writeUserKeys(prefs, user, timeEnter);
  // Set last, after the keys that say who the user is: the start-up step looks up the account only
  // when this flag is true.
  prefs.setBool(QStringLiteral("logedIn"), true);
}
