#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "control/request_result.h"
#include "control/status_request.h"
#include "model/dashbord/dashbord_model.h"

// What both user administration screens share about their lists.

// The name search: every user when `text` is empty, otherwise, in order, the
// users whose name is present and contains `text`, both lower-cased. A user
// without a name is never found by a non-empty search.
QList<DashbordModel> filterByName(const QList<DashbordModel>& users, const QString& text);

// Drops "Active" when `approved` is "1" and "Deactive" when it is "0"; any
// other approval ("null") keeps both.
void removeByApproval(QStringList& entries, const QString& approved);

// What the list shows: the users once there are any; while there are none,
// the waiting indicator until the first load has ended, then the picture of
// its outcome (the empty-data one for a successful empty answer).
StatusRequest shownStatus(bool hasUsers, StatusRequest lastLoad);

// Takes a load into a screen's lists: on success both lists become the users
// in the answer's order; a failure keeps them. `lastLoad` becomes the outcome.
void takeLoad(const RequestResult<QList<DashbordModel>>& result,
              QList<DashbordModel>& allUsers,
              QList<DashbordModel>& shownUsers,
              StatusRequest& lastLoad);
