#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QVariantMap>
#include <memory>

#include "control/form_encoder.h"
#include "model/class/regionmodel.h"
#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;

// The doctor edit form. The full mode edits every value of the doctor; the
// short mode (argument `isEdit` true, from the daily report form) only the
// name, class, speciality, pharmacy, region and zone. A save closes the form
// with "done". Registered by its screen and removed with its route. UI
// thread only.
class SurveyEditCon : public Controller {
  Q_OBJECT

 public:
  explicit SurveyEditCon(QVariantMap arguments);

  // Reads the user's zones, the mode and the values of the arguments, and
  // starts the suggestion load.
  void onInit() override;

  // Loads the region suggestions; a failure leaves them empty.
  QCoro::Task<> getRegionList();
  // The "Update" action: checks, posts the mode's fields, and on "success"
  // closes the form, says so and notifies the doctor's zone. Another answer
  // changes nothing.
  QCoro::Task<> updatSurvey();

  // Whether the arguments brought a value for `key`: a brought value stays
  // chosen (and passes its check) until another is picked.
  bool brought(const QString& key) const;
  // The fields of the mode, in the order the backend reads them.
  FormFields requestFields() const;
  QString endpoint() const;

  FormKey formKey;
  std::shared_ptr<MyService> myServices;
  QString userZone;
  std::unique_ptr<TextEditingController> name;
  std::unique_ptr<TextEditingController> clas;
  std::unique_ptr<TextEditingController> speciality;
  std::unique_ptr<TextEditingController> pharmacy;
  std::unique_ptr<TextEditingController> region;
  std::unique_ptr<TextEditingController> zone;
  std::unique_ptr<TextEditingController> day;
  std::unique_ptr<TextEditingController> off;
  std::unique_ptr<TextEditingController> prescribed;
  std::unique_ptr<TextEditingController> notes;
  bool regionLoading = false;
  bool isEdit = false;  // the short mode
  QList<RegionModel> regionList;

 private:
  bool validateForm();

  QVariantMap arguments_;
};
