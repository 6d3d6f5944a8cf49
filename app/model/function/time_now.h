#pragma once

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QString>

// The network time as "yyyy-MM-dd HH:mm:ss" in local time: the local clock
// corrected by one SNTP query to DeploymentSettings::instance().timeServer(),
// waiting at most TimeLimits::current().sntpWaitMs. Nothing is cached and the
// local clock is never used alone: throws SntpError when no valid reply comes
// (see querySntp), after showing its snackbar, since the failure
// ends the operation that asked: a server that cannot be reached (no address,
// or nothing listening) is told as a missing connection, any other failure as
// a time-out. UI thread only.
QCoro::Task<QString> timeNow();

// "yyyy-MM-dd HH:mm:ss" of a moment in local time, Western digits.
QString formatTimeStamp(const QDateTime& moment);
