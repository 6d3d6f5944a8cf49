/*
 * Drives the screen that lists one trainee's trainings. onInit takes the trainee's identifier from
 * the route arguments and starts getData, which fills records and status. deleteData and
 * editTraining end in the same getData after a success, so the list is fetched again rather than
 * patched in place. Both check isLive after their wait, because the screen may have closed
 * meanwhile, while self keeps the controller's memory valid.
 */
#include "control/msl/training_more_details_con.h"

#include "control/crud_update.h"
#include "model/design/dialogs.h"
#include "state/async.h"
#include "state/navigator.h"

void TrainingMoreDetailsCon::onInit() {
  const QVariant given = Navigator::arguments().toMap().value(QStringLiteral("userID"));
  // The type is tested, not just the text: a number would convert through toString, yet it is
  // refused like a missing argument.
  if (given.typeId() != QMetaType::QString) {
    // The summary always passes it; another opener gets nothing loaded.
    status = StatusRequest::fail;
    return;
  }
  userID = given.toString();
  detach(getData());
}

QCoro::Task<> TrainingMoreDetailsCon::getData() {
  auto self = this->self<TrainingMoreDetailsCon>();
  // Built before the wait: g++ 12 cannot keep braced temporaries across it.
  const QString endpoint = QStringLiteral("/API/msl/training_more_details.php");
  const FormFields fields{{QStringLiteral("userID"), userID}};
  // Captures this bare, which holds because self keeps the controller alive until the awaited load
  // returns.
  const std::function<void(QList<TrainingDataModel>)> apply =
      [this](QList<TrainingDataModel> rows) { records = std::move(rows); };
  co_await loadLatestList<TrainingDataModel>(*this, loads_, status, endpoint, fields,
                                             &TrainingDataModel::fromJson, apply);
}

QCoro::Task<> TrainingMoreDetailsCon::deleteData(QString trainingID) {
  auto self = this->self<TrainingMoreDetailsCon>();
  const QString endpoint = QStringLiteral("/API/msl/training_delete.php");
  const FormFields fields{{QStringLiteral("trainingID"), trainingID}};
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  // The null test comes first because isSuccess dereferences the answer. In each of these cases
  // records stay as they are.
  if (!answer || !isSuccess(*answer) || !isLive()) {
    co_return;  // a list that has gone is not reloaded
  }
  dialogWithoutBtn(QStringLiteral("Success"), QStringLiteral("The selection has been deleted"),
                   DialogType::success);
  co_await getData();
}

QVariantMap TrainingMoreDetailsCon::editArguments(const TrainingDataModel& training) {
  // The numbers travel as text, so trainingId 12 arrives in the form as "12".
  return {{QStringLiteral("isEdit"), true},
          {QStringLiteral("trainingID"), QString::number(training.trainingId)},
          {QStringLiteral("date"), training.trainingDate},
          {QStringLiteral("product"), training.trainingProduct},
          {QStringLiteral("type"), training.trainingType},
          {QStringLiteral("team"), training.trainingTrainer},
          {QStringLiteral("evaluation"), QString::number(training.trainingEvaluation)}};
}

// Takes the training by value: the coroutine outlives the call, and a reload may replace the list
// element it came from.
QCoro::Task<> TrainingMoreDetailsCon::editTraining(TrainingDataModel training) {
  auto self = this->self<TrainingMoreDetailsCon>();
  const QString form = QStringLiteral("/MSLTrainingFormView");
  const QVariant arguments = editArguments(training);
  const QVariant result = co_await openRoute(form, arguments);
  // A form left without a result gives an empty text here, so nothing is reloaded.
  if (result.toString() == QLatin1String("done") && isLive()) {
    co_await getData();
  }
}

void TrainingMoreDetailsCon::confirmDelete(const TrainingDataModel& training) {
  const QString trainingID = QString::number(training.trainingId);
  auto self = this->self<TrainingMoreDetailsCon>();
  // The callback owns its copies of self and the identifier, since the training reference may be
  // gone when Yes is pressed.
  dialogWithBtn(DialogType::question, QStringLiteral("Attention !!"), QStringLiteral("Yes"),
                [self, trainingID] { detach(self->deleteData(trainingID)); }, QStringLiteral("No"),
                {}, {.desc = QStringLiteral("Are you sure to delete?")});
}
