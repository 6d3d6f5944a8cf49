#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "control/survey/survey_data_table.h"

class Controller;

// The row menu of the doctor grids (the table of a region and the search
// results) and what its entries do. The entries carry the values "1" (Edit),
// "2" (Analysis) and "3" (Delete), in that order. UI thread only.
namespace SurveyRowActions {

inline const QString kEdit = QStringLiteral("1");
inline const QString kAnalysis = QStringLiteral("2");
inline const QString kDelete = QStringLiteral("3");

// Whether the user's zones (one comma-separated text) cover a row's zone: a
// plain substring test, so an empty zone is covered by every user.
bool zoneCovers(const QString& userZone, const QString& rowZone);

// Posts the deletion of the doctor `id`; true when the answer's status is
// "success", and then, while `owner` (the grid's controller, kept alive by
// the caller) is live, says so in the dialog "Success" / "The selection has
// been deleted". A transport failure shows the client's snackbar.
QCoro::Task<bool> deleteDoctor(Controller& owner, QString id);

// What a grid's controller does after an entry: `reload` when the edit form
// returned "done", `remove` with the identifier when the delete is confirmed.
// Each holds its controller alive.
struct Handlers {
  std::function<QCoro::Task<>()> reload;
  std::function<void(QString id)> remove;
};

// Runs the entry `value` on `row` of `rows` (the rows the menu was opened
// over, whatever loads came since):
// - Edit opens the full edit form with the row's values, waits for it, and
//   reloads when it closed with "done";
// - Analysis opens the doctor's visit analysis;
// - Delete asks "Are you sure to delete <name> from survey?": "Yes" (the red
//   button on the left) removes, "No" closes the snackbars; either closes
//   the dialog first.
// A row outside `rows` does nothing. The routes are opened through `owner`,
// the grid's controller; a reload follows only while it is live.
void choose(std::shared_ptr<Controller> owner,
            const QString& value,
            std::shared_ptr<const SurveyDataTable> rows,
            int row,
            Handlers handlers);

}  // namespace SurveyRowActions
