/*
 * Keeps a screen's full and shown user lists in step with loads and searches, and works out the
 * status to display.
 */
#include "model/dashbord/user_lists.h"

QList<DashbordModel> filterByName(const QList<DashbordModel>& users, const QString& text) {
  if (text.isEmpty()) {
    return users;
  }
  const QString wanted = text.toLower();
  QList<DashbordModel> found;
  for (const DashbordModel& user : users) {
    if (user.usersName && user.usersName->toLower().contains(wanted)) {
      found.append(user);
    }
  }
  return found;
}

void removeByApproval(QStringList& entries, const QString& approved) {
  if (approved == QLatin1String("1")) {
    entries.removeAll(QStringLiteral("Active"));
  } else if (approved == QLatin1String("0")) {
    entries.removeAll(QStringLiteral("Deactive"));
  }
}

StatusRequest shownStatus(bool hasUsers, StatusRequest lastLoad) {
  if (hasUsers) {
    return StatusRequest::success;
  }
  // An empty list after a successful load shows as `fail`; other outcomes pass through.
  return lastLoad == StatusRequest::success ? StatusRequest::fail : lastLoad;
}

void takeLoad(const RequestResult<QList<DashbordModel>>& result,
              QList<DashbordModel>& allUsers,
              QList<DashbordModel>& shownUsers,
              StatusRequest& lastLoad) {
  // Returning before the lists are touched leaves the earlier users on screen.
  if (result.isFailure()) {
    lastLoad = result.failure();
    return;
  }
  allUsers = result.value();
  // The shown list restarts unfiltered, so a search still in force has to be applied again by the
  // caller.
  shownUsers = allUsers;
  lastLoad = StatusRequest::success;
}
