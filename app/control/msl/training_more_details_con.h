#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QVariantMap>

#include "control/decoded_list.h"
#include "control/status_request.h"
#include "model/class/training_data_model.h"
#include "state/controller.h"

// One trainee's trainings ("/ViewTrainingMoreDetailsView" {userID, name}),
// each editable through "/MSLTrainingFormView" and deletable after a
// question; the buttons are for MSL staff only (the screen asks the rule).
// Registered by the screen and removed with its route; only the latest load
// is shown. UI thread only.
class TrainingMoreDetailsCon : public Controller {
  Q_OBJECT

 public:
  // Takes the argument `userID` and loads; without it as text nothing is
  // loaded and the screen shows its no-data picture.
  void onInit() override;

  QCoro::Task<> getData();
  // Posts the deletion; on "success" says so, then loads again.
  QCoro::Task<> deleteData(QString trainingID);

  // The form's edit map of a training (no trainee, zone or time stamp).
  static QVariantMap editArguments(const TrainingDataModel& training);
  // Opens the training in the form; loads again when it returns "done".
  QCoro::Task<> editTraining(TrainingDataModel training);
  // Asks before deleting the training.
  void confirmDelete(const TrainingDataModel& training);

  QString userID;
  QList<TrainingDataModel> records;
  StatusRequest status = StatusRequest::loading;

 private:
  LatestLoad loads_;
};
