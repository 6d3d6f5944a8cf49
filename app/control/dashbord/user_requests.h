#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <functional>

#include "control/form_encoder.h"
#include "control/request_result.h"
#include "model/dashbord/dashbord_model.h"

// The requests both user administration screens make, all with the database
// "users". UI thread only.

// The user rows of an administration list, posted to `endpoint` through
// CrudUpdate::fetchDataWithModelAndList. A transport failure has shown its
// snackbar and is given as its kind; a status other than "success" is
// `fail`; an answer that cannot be read (not JSON, no list, a row of the
// wrong types) is `unknownError`.
QCoro::Task<RequestResult<QList<DashbordModel>>> fetchUsers(QString endpoint, FormFields fields);

// Posts a change of an account through CrudUpdate::functionWithDialog and,
// once the backend has confirmed it, sends the notification `title`/`body`
// to the user `userId`. False after a transport failure (its snackbar is
// shown, nothing is sent); a refused answer throws RequestError "Unknown
// error", which ends the caller too. The dialog "Success" shows only while
// `mayShow` holds once the answer is in; the notification goes also after
// the screen has gone.
QCoro::Task<bool> changeAccount(QString endpoint,
                                FormFields fields,
                                QString successText,
                                QString userId,
                                QString title,
                                QString body,
                                std::function<bool()> mayShow);
