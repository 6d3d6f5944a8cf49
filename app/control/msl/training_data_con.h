#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include "control/decoded_list.h"
#include "control/status_request.h"
#include "model/class/training_data_model.h"
#include "state/controller.h"
#include "widgets/text_editing_controller.h"

// The trainee list ("/TrainingDataView"): one row per trainee, searched by
// name; a trainee opens the summary "/ViewTrainingDetailsView", the add opens
// "/MSLTrainingFormView". Registered by the screen and removed with its
// route; only the latest load is shown. UI thread only.
class TrainingDataCon : public Controller {
  Q_OBJECT

 public:
  // Loads at once; every change of `search` filters.
  void onInit() override;

  // Loads the trainees; the list then shows all of them, whatever `search`
  // holds, until the search changes again.
  QCoro::Task<> getTrainingData();
  // The trainees whose name holds `text`, letter case aside, in load order;
  // all for an empty text.
  void filterData(const QString& text);
  // Empties the search, then loads again.
  QCoro::Task<> clearSearch();

  // Opens the summary of the shown trainee at `row`.
  void openTrainee(int row);
  // Opens the empty form; loads again when it returns "done".
  QCoro::Task<> addTraining();

  QList<TrainingDataModel> allTrainees;
  QList<TrainingDataModel> shownTrainees;
  TextEditingController search;
  StatusRequest status = StatusRequest::loading;

 private:
  LatestLoad loads_;
};
