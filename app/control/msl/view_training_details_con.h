#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include "control/msl/training_summary.h"
#include "control/status_request.h"
#include "state/controller.h"

// The trainee summary ("/ViewTrainingDetailsView" {id, name}): all trainings
// of one trainee condensed into a card, loaded once when the screen opens.
// Registered by the screen and removed with its route. UI thread only.
class ViewTrainingDetailsCon : public Controller {
  Q_OBJECT

 public:
  // Takes the argument `id` and loads.
  void onInit() override;

  // Loads and prepares the rows. Ends in `fail` (the no-data picture) when
  // no answer came (the client has said why), the status is not "success" or
  // a row cannot be prepared; the rows then stay as they were.
  QCoro::Task<> getConcat();
  // Opens the records of the summary at `row`.
  void showDetails(int row);

  QString userID;
  QList<TrainingSummary> rows;
  StatusRequest status = StatusRequest::loading;
};
