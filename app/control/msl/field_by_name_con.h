#pragma once

#include <qcoro/qcorotask.h>

#include <QList>

#include "control/decoded_list.h"
#include "control/status_request.h"
#include "model/class/field_model.h"
#include "state/controller.h"

// The authors of field reports ("/FieldByNameView"): one record per answer
// row, in answer order; a tap opens an author's reports, and MSL staff add a
// report through "/FieldReportFormView". Registered by the screen and removed
// with its route; only the latest load is shown. UI thread only.
class FieldByNameCon : public Controller {
  Q_OBJECT

 public:
  void onInit() override;

  // Loads the author list.
  QCoro::Task<> fetchData();
  // Opens the reports of the author of `records[index]`.
  void openAuthor(int index);
  // Opens the empty form; loads again when it returns "done".
  QCoro::Task<> addReport();

  QList<FieldModel> records;
  StatusRequest status = StatusRequest::loading;

 private:
  LatestLoad loads_;
};
