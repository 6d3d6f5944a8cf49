#include "control/auth/sign_out.h"

#include <exception>
#include <iostream>

#include "control/auth/account_boxes.h"
#include "control/my_service.h"
#include "control/notification/notification_con.h"
#include "model/function/subscribe_to_topic.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/session.h"
#include "vesko/vesko.h"

namespace {

// An open box is emptied where it stands (its holders keep a usable box); one
// not open this run is deleted from disk, so that what an earlier run stored
// goes too. A box that cannot be deleted leaves the sign-out to go on.
void emptyAccountBox(const char* name) {
  auto& engine = vesko::Vesko();
  try {
    if (auto box = engine.getBoxWithoutCheckInternal(name)) {
      box->clear();
    } else if (engine.homePath()) {
      engine.deleteBoxFromDisk(name);
    }
  } catch (const std::exception& error) {
    std::cout << "The box " << name << " cannot be emptied: " << error.what() << std::endl;
  }
}

}  // namespace

void endAccountSession(MyService& service, std::initializer_list<const char*> boxes) {
  // The topics first: unsubscribing reads the stored list, which the clearing
  // removes; otherwise the device keeps the former user's messages.
  detach(setupUserNotifications(service, false));
  const std::optional<Account> account = accountOf(service.prefs());
  Session::end();
  service.prefs().clear();
  for (const char* name : boxes) {
    emptyAccountBox(name);
  }
  // The plans the former account was shown: its own and the team plans the
  // backend let it follow (company-wide for H.R.), which the team box keeps
  // across runs; the next account would see them as its own team's.
  for (const char* name : {"planBox", "teamPlanBox"}) {
    emptyAccountBox(name);
  }
  NotificationController::emptyInbox();
  // Not a controller's navigation: the session that would allow it has ended.
  if (Navigator* navigator = Navigator::root()) {
    navigator->replaceAll(QStringLiteral("/SignIn"));
  }
  // Once the routes have gone: an open note editor stores its last change
  // as it closes, into the box that goes with its account.
  releaseSharedPlace(account, accountBoxes());
}
