/*
 * Carries out the edit, analysis and delete entries of a doctor row's menu. An edit waits for its
 * form and reloads only if the form reports a change. A delete is split in two: the dialog hands
 * the id to the caller's `remove` handler, and deleteDoctor, called separately, posts it. The
 * owner opens the routes, and the waiting edit step holds it alive.
 */
#include "control/survey/survey_row_actions.h"

#include "control/crud_update.h"
#include "model/design/dialogs.h"
#include "model/function/alert_exit.h"
#include "state/async.h"
#include "state/controller.h"

namespace SurveyRowActions {

bool zoneCovers(const QString& userZone, const QString& rowZone) {
  // With user zones "North,South", the row zone "South" is covered and so is "Sou", but "south" is
  // not, as case counts.
  return userZone.contains(rowZone);
}

namespace {

// Built outside a coroutine: g++ 12 cannot keep a braced list across a wait.
QCoro::Task<std::optional<QJsonValue>> postDelete(const QString& id) {
  return CrudUpdate().postData(QStringLiteral("/API/survey/surveydelete.php"),
                               {{QStringLiteral("id"), id}});
}

void sayDeleted() {
  dialogWithoutBtn(QStringLiteral("Success"), QStringLiteral("The selection has been deleted"),
                   DialogType::success);
}

QCoro::Task<> editThenReload(std::shared_ptr<Controller> owner,
                             std::shared_ptr<const SurveyDataTable> rows,
                             int row,
                             std::function<QCoro::Task<>()> reload) {
  const QString form = QStringLiteral("/surveyedit");
  const QVariantMap arguments = rows->editArguments(row);
  const QVariant result = co_await owner->openRoute(form, arguments);
  // The form can outlast the grid: `owner` keeps the controller in memory, but one that is no
  // longer live is not reloaded.
  if (result.toString() == QLatin1String("done") && owner->isLive()) {
    co_await reload();
  }
}

void confirmDelete(const SurveyDataTable& rows, int row, std::function<void(QString id)> onYes) {
  // The "Yes" closure takes its own copy of the id, because `rows` is only borrowed for this call.
  const QString id = rows.cellText(row, QStringLiteral("surveyid"));
  const QString name = rows.cellText(row, QStringLiteral("name"));
  dialogWithBtn(
      DialogType::info, QStringLiteral("Are you sure to delete ") + name + " from survey?",
      QStringLiteral("Yes"), [onYes = std::move(onYes), id] { onYes(id); }, QStringLiteral("No"),
      [] { dismissAllSnackbars(); });
}

}  // namespace

QCoro::Task<bool> deleteDoctor(Controller& owner, QString id) {
  const std::optional<QJsonValue> answer = co_await postDelete(id);
  const bool deleted = answer && isSuccess(*answer);
  // Only the dialog depends on a live owner; the caller gets the result either way.
  if (deleted && owner.isLive()) {
    sayDeleted();
  }
  co_return deleted;
}

void choose(std::shared_ptr<Controller> owner,
            const QString& value,
            std::shared_ptr<const SurveyDataTable> rows,
            int row,
            Handlers handlers) {
  if (!owner || !rows || row < 0 || row >= rows->rowCount()) {
    return;
  }
  if (value == kEdit) {
    detach(editThenReload(std::move(owner), rows, row, std::move(handlers.reload)));
  } else if (value == kAnalysis) {
    detach(owner->openRoute(QStringLiteral("/DrAnalysisView"), rows->analysisArguments(row)));
  } else if (value == kDelete) {
    confirmDelete(*rows, row, std::move(handlers.remove));
  }
}

}  // namespace SurveyRowActions
