#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <QList>
#include <QString>

#include "control/form_encoder.h"

class Controller;

// The rows of `data` in a "success" answer of a gallery list post; none for
// any other answer (the client shows a transport failure's snackbar; a
// "success" without a list shows the unexpected-error one while `owner` is
// live) and for rows that are no objects. The rows are read off the UI thread while `owner` is
// live; once it is not, the reading ends quietly (ReadingGivenUp). The caller keeps `owner` alive.
QCoro::Task<QList<QJsonObject>> galleryRows(const Controller& owner,
                                            QString endpoint,
                                            FormFields fields);

// The text of a member of a gallery row ("" when missing or null).
QString galleryText(const QJsonObject& row, const char* key);
