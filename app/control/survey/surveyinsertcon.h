#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <memory>

#include "control/status_request.h"
#include "model/class/regionmodel.h"
#include "model/survey/surveyinsertdata.h"
#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;

// The doctor insert form: ten texts, the region suggestions of the user's
// zones, and the insert that closes the form with "done". Registered by its
// screen and removed with its route. UI thread only.
class SurveyInsertCon : public Controller {
  Q_OBJECT

 public:
  SurveyInsertCon();

  // Creates the empty texts and starts the suggestion load.
  void onInit() override;

  // Loads the region suggestions; a failure leaves them empty.
  QCoro::Task<> getData();
  // The "Add" action: checks, posts, and on "success" closes the form, says
  // so and notifies the doctor's zone.
  QCoro::Task<> addSurvey();

  SurveyInsertData surveyInsertData;
  FormKey formKey;
  std::shared_ptr<MyService> myServices;
  StatusRequest statusRequest = StatusRequest::success;
  std::unique_ptr<TextEditingController> drname;
  std::unique_ptr<TextEditingController> clas;
  std::unique_ptr<TextEditingController> speciality;
  std::unique_ptr<TextEditingController> pharmacy;
  std::unique_ptr<TextEditingController> region;
  std::unique_ptr<TextEditingController> zone;
  std::unique_ptr<TextEditingController> day;
  std::unique_ptr<TextEditingController> off;
  std::unique_ptr<TextEditingController> prescribed;
  std::unique_ptr<TextEditingController> notes;
  QList<RegionModel> regionList;
  bool regionLoading = false;

 private:
  bool validateForm();
};
