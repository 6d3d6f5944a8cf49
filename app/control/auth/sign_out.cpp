#include "control/auth/sign_out.h"

#include "control/my_service.h"
#include "control/notification/notification_con.h"
#include "model/function/subscribe_to_topic.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/session.h"
#include "vesko/vesko.h"

void endAccountSession(MyService& service, std::initializer_list<const char*> boxes) {
  // The topics first: unsubscribing reads the stored list, which the clearing
  // removes; otherwise the device keeps the former user's messages.
  detach(setupUserNotifications(service, false));
  Session::end();
  service.prefs().clear();
  auto& engine = vesko::Vesko();
  for (const char* name : boxes) {
    if (auto box = engine.getBoxWithoutCheckInternal(name)) {
      box->clear();
    }
  }
  NotificationController::emptyInbox();
  // Not a controller's navigation: the session that would allow it has ended.
  if (Navigator* navigator = Navigator::root()) {
    navigator->replaceAll(QStringLiteral("/SignIn"));
  }
}
