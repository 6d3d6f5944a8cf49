#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include "control/decoded_list.h"
#include "model/class/feedback_model.h"

// One load of a feedback list for the user `userId` from `endpoint` into
// `feedback` (see loadLatestList); without a user the list ends in `fail`
// and nothing is sent. The caller keeps `controller` alive.
QCoro::Task<> loadFeedbackList(Controller& controller,
                               LatestLoad& loads,
                               StatusRequest& status,
                               QList<FeedbackModel>& feedback,
                               QString endpoint,
                               QString userId);

// Opens the feedback form (with `arguments` for an edit); true when it
// returned "done". The caller keeps `controller` alive.
QCoro::Task<bool> openFeedbackForm(Controller& controller, QVariant arguments);
