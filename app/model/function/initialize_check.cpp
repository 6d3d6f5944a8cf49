/*
 * Runs the start-up checks against a time limit and sends the user to "/home" when the limit or an
 * error comes first. initializeCheck starts both runners on one shared InitializeRace and waits
 * for its first decision; race runs the account check, the log-in report and the patch check in
 * turn and makes an exception a failed decision, unless the session has ended. Checks that lose go
 * on, so the coroutines hold a shared pointer to the object. Sign-out reasons wait in heldReason_
 * until routed() is called.
 */
#include "initialize_check.h"

#include <qcoro/qcorosignal.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <iostream>
#include <utility>

#include "control/auth/sign_out.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "model/design/dialogs.h"
#include "model/function/snack_exception.h"
#include "model/function/time_now.h"
#include "services/code_patch_updater.h"
#include "services/time_limits.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/session.h"
#include "view/splash/patch_dialogs.h"

namespace {

int& checksAlive() {
  static int count = 0;
  return count;
}

void replaceAllRoutes(const char* route) {
  if (Navigator* navigator = Navigator::root()) {
    navigator->replaceAll(QString::fromLatin1(route));
  }
}

}  // namespace

InitializeCheck::InitializeCheck(std::shared_ptr<MyService> service) : service(std::move(service)) {
  ++checksAlive();
}

InitializeCheck::~InitializeCheck() {
  --checksAlive();
}

int InitializeCheck::alive() {
  return checksAlive();
}

void InitializeRace::decide(bool failed) {
  if (decided_) {
    return;
  }
  // Set before the signal, so a slot that calls decide again changes nothing.
  decided_ = true;
  failed_ = failed;
  emit done();
}

QCoro::Task<> InitializeCheck::initializeCheck() {
  auto self = shared_from_this();
  auto state = std::make_shared<InitializeRace>();
  // The loser is not stopped: the checks run on after the time limit, and the
  // timer's late firing is ignored.
  QTimer::singleShot(TimeLimits::current().splashMs, state.get(), [state] {
    if (!state->decided()) {
      std::cout << "Initialization timed out" << std::endl;
      state->decide(true);
    }
  });
  // Not awaited: the task starts at once and runs until its first suspension, so it may have
  // decided by the time it returns. Awaiting done then would miss the signal already sent, hence
  // the test that follows.
  race(self, state);
  if (!state->decided()) {
    co_await qCoro(state.get(), &InitializeRace::done);
  }
  if (state->failed()) {
    replaceAllRoutes("/home");
  }
}

QCoro::Task<> InitializeCheck::race(std::shared_ptr<InitializeCheck> self,
                                    std::shared_ptr<InitializeRace> race) {
  bool failed = false;
  try {
    co_await self->_performInitialization();
  } catch (...) {
    // No decision is made here, so if the race is still open, the timer ends it as failed.
    if (isSessionEnded(std::current_exception())) {
      co_return;  // signed out meanwhile: the checks of that user end here
    }
    printUncaught(std::current_exception());
    failed = true;
  }
  race->decide(failed);
}

QCoro::Task<> InitializeCheck::_performInitialization() {
  auto self = shared_from_this();
  Preferences& prefs = service->prefs();
  const bool logedIn = prefs.getBool(QStringLiteral("logedIn")).value_or(false);
  prefs.setBool(QStringLiteral("isFirstLaunchApp"), true);
  // An exception from an earlier step skips the later ones, the patch check included.
  if (logedIn) {
    co_await _checkUserApproved();
    co_await _initializeSendData();
  }
  co_await _checkForPatchUpdate();
}

QCoro::Task<> InitializeCheck::_checkUserApproved() {
  auto self = shared_from_this();
  const FormFields fields{{QStringLiteral("id"), service->prefs().textOf(QStringLiteral("id"))}};
  const QString endpoint = QStringLiteral("/API/users/profile.php");
  const QString users = QStringLiteral("users");
  const auto answer = co_await CrudUpdate().postData(endpoint, fields, users);
  // race reports this as a failed start, which leads to "/home" if the time limit has not passed
  // before.
  if (!answer) {
    throw std::runtime_error("The account check got no answer");
  }
  const QJsonObject object = answer->toObject();
  const QString status = object.value(QStringLiteral("status")).toString();
  // A missing or empty data array yields an undefined value here, which isDouble() rejects, so
  // such a "success" answer signs nobody out.
  const QJsonValue approved =
      object.value(QStringLiteral("data")).toArray().at(0).toObject().value("users_approved");
  // Only the number 0 means inactive; the text "0" does not.
  if (status == QLatin1String("success") && approved.isDouble() && approved.toDouble() == 0) {
    signOut(QStringLiteral("The account has been inactive"));
  } else if (status == QLatin1String("fail")) {
    signOut(QStringLiteral("The account has been removed from the database."));
  }
}

void InitializeCheck::signOut(const QString& message) {
  // Also after the splash has gone: an account that is no longer approved
  // signs out whatever the user is doing.
  endAccountSession(*service);
  // Before routed() a dialog would be closed by the splash's own route replacement, so the message
  // is held; a later one overwrites an earlier one.
  if (routed_) {
    showReason(message);
  } else {
    heldReason_ = message;
  }
}

void InitializeCheck::routed() {
  routed_ = true;
  if (!heldReason_.isEmpty()) {
    // exchange empties the held text first, so a second call to routed() does not show it again.
    showReason(std::exchange(heldReason_, QString()));
  }
}

void InitializeCheck::showReason(const QString& message) {
  dialogWithoutBtn(QStringLiteral("Attention !!"), message, DialogType::info);
}

QCoro::Task<> InitializeCheck::_initializeSendData() {
  auto self = shared_from_this();
  const QString id = service->prefs().getString(QStringLiteral("id")).value_or(QString());
  if (id.isEmpty()) {
    co_return;
  }
  const QString date = co_await timeNow();
  const FormFields fields{{QStringLiteral("date"), date},
                          {QStringLiteral("version"), QString::fromLatin1(kVersion)},
                          {QStringLiteral("id"), service->prefs().textOf(QStringLiteral("id"))}};
  const QString endpoint = QStringLiteral("/API/auth/enter.php");
  const QString users = QStringLiteral("users");
  // The reply is not looked at; only an exception from the call has an effect, through race.
  co_await CrudUpdate().postData(endpoint, fields, users);
}

QCoro::Task<> InitializeCheck::_checkForPatchUpdate() {
  auto self = shared_from_this();
  CodePatchUpdater& updater = CodePatchUpdater::instance();
  const auto status = co_await updater.checkForUpdate();
  if (status != CodePatchUpdater::UpdateStatus::outdated) {
    co_return;
  }
  const int progress = showUpdatingDialog();
  // The dialog is closed by its own route id: a plain back would close a
  // snackbar instead when one is showing.
  auto closeProgress = [progress] {
    if (Navigator* navigator = Navigator::root()) {
      navigator->closeRoute(progress);
    }
  };
  try {
    co_await updater.update();
  } catch (const CodePatchUpdater::UpdateFailure& failure) {
    closeProgress();
    showTopSnackbar(QStringLiteral("Update Error"), QString::fromUtf8(failure.what()));
    // Ends the check normally: race then decides success, as the snackbar has already told the
    // user.
    co_return;
  }
  closeProgress();
  showUpdateCompleteDialog([] { CodePatchUpdater::instance().restart(); });
}
