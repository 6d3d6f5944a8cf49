#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonArray>
#include <memory>
#include <vector>

#include "control/json_view.h"
#include "model/db/drname_for_test.h"
#include "vesko/box.h"

// The doctors of the user's zones, cached in the box "MyBox" (opened at
// start-up). The box holds the list exactly when it holds a record: a download
// empties it first and fills it only from a whole "success" answer, in one
// write, so a failure never leaves a short list behind. One download runs at a
// time for the signed-in user; one begun before a sign-out writes nothing and
// ends with SessionEnded. UI thread only.

// Downloads the doctor list into "MyBox"; while a download of this session
// runs, awaits that one instead. Throws after a transport failure (once the client's snackbar is
// shown), a row that cannot be read or a store error; the box is then empty.
// Another status leaves it empty without an error.
QCoro::Task<> fetchDrAndStoreInVesko();

// The same after the list has changed on the backend (a doctor was added): a
// download that was already running when this was called may miss the change,
// so it is awaited and a new one is made.
QCoro::Task<> fetchDrAndStoreInVeskoAfterChange();

// Whether a download of the doctor list is running, of any session.
bool doctorDownloadRunning();

// The doctor of one row of a "success" answer. Throws as doctorsOfRows does; any thread.
std::shared_ptr<DrnameForTest> doctorOfRow(const JsonObjectView& row);

// The doctors of the rows of a "success" answer, in order. Throws
// std::invalid_argument for a row that is not a map or a member that is
// neither a text nor absent (`survey_id` may also be a number).
std::vector<std::shared_ptr<DrnameForTest>> doctorsOfRows(const QJsonArray& rows);

// Empties `box` and stores the doctors of `rows` in one write: afterwards the
// box holds all of them or, when a row is rejected or the write fails (which
// throws), none.
void storeDoctorRows(vesko::BoxImpl<DrnameForTest>& box, const QJsonArray& rows);
