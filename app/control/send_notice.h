#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonValue>
#include <optional>

// Awaits one notification of a series. Its failure (no network time, no
// answer) has shown its snackbar already and ends only this notification, so
// the steps after it still run. The end of the session passes. UI thread only.
QCoro::Task<> sendNotice(QCoro::Task<std::optional<QJsonValue>> sending);
