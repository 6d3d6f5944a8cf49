/*
 * Keeps two lists of trainees: the full one from the last load and the shown one, which the search
 * narrows. Loading replaces both, filtering rebuilds the shown one from the full one without a
 * request, and rows are opened by their place in the shown list.
 */
#include "control/msl/training_data_con.h"

#include <QVariantMap>

#include "state/async.h"

void TrainingDataCon::onInit() {
  connect(&search, &TextEditingController::textChanged, this, &TrainingDataCon::filterData);
  detach(getTrainingData());
}

QCoro::Task<> TrainingDataCon::getTrainingData() {
  auto self = this->self<TrainingDataCon>();
  // Built before the wait: g++ 12 cannot keep braced temporaries across it.
  const QString endpoint = QStringLiteral("/API/msl/training_data.php");
  const std::function<void(QList<TrainingDataModel>)> apply =
      [this](QList<TrainingDataModel> rows) {
        allTrainees = std::move(rows);
        shownTrainees = allTrainees;
      };
  const FormFields none;
  co_await loadLatestList<TrainingDataModel>(*this, loads_, status, endpoint, none,
                                             &TrainingDataModel::fromJson, apply);
}

void TrainingDataCon::filterData(const QString& text) {
  shownTrainees.clear();
  if (text.isEmpty()) {
    shownTrainees = allTrainees;
  } else {
    // Both sides are lowered, so "AN" finds "Dana".
    const QString wanted = text.toLower();
    for (const TrainingDataModel& trainee : allTrainees) {
      if (trainee.trainingName.toLower().contains(wanted)) {
        shownTrainees.append(trainee);
      }
    }
  }
  update();
}

QCoro::Task<> TrainingDataCon::clearSearch() {
  auto self = this->self<TrainingDataCon>();
  // Clearing comes before the load, so the search is already empty when the new rows arrive
  // unfiltered.
  search.clear();
  co_await getTrainingData();
}

void TrainingDataCon::openTrainee(int row) {
  // A row outside the shown list, for example one that a new filter has just removed, is ignored.
  if (row < 0 || row >= shownTrainees.size()) {
    return;
  }
  const TrainingDataModel& trainee = shownTrainees[row];
  const QVariantMap arguments{{QStringLiteral("id"), QString::number(trainee.trainingUserId)},
                              {QStringLiteral("name"), trainee.trainingName}};
  detach(openRoute(QStringLiteral("/ViewTrainingDetailsView"), arguments));
}

QCoro::Task<> TrainingDataCon::addTraining() {
  auto self = this->self<TrainingDataCon>();
  const QString form = QStringLiteral("/MSLTrainingFormView");
  const QVariant result = co_await openRoute(form);
  // The user may be on the form for long, so isLive is asked again before a load is started.
  if (result.toString() == QLatin1String("done") && isLive()) {
    co_await getTrainingData();
  }
}
