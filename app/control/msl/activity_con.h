#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <memory>

#include "control/form_encoder.h"
#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;

// The activity form ("/ActivityFormView"): a new activity without route
// arguments, or the edit of the one its map names ({isEdit: true, activityID,
// date, type, name, gove, location, rtdHelper, eventHelper}). The mode is
// fixed at start. A save that the backend takes closes the route with "done".
// Registered by its screen and removed with its route. UI thread only.
class ActivityCon : public Controller {
  Q_OBJECT

 public:
  ActivityCon();

  // Reads the route arguments once.
  void onInit() override;

  // Chooses the kind; "RTD" sets rtdHelper "1" and eventHelper "0", any other
  // kind the reverse.
  void chooseType(const QString& kind);
  void chooseGovernorate(const QString& zone);

  // The form's check of a required text.
  static std::optional<QString> required(const QString& text);

  // Checks the form; says what is missing, or posts it and on "success"
  // closes the form with "done" and thanks the user. Another answer leaves
  // the form as it is.
  QCoro::Task<> sendActivity();

  // The fields of the save, in the backend's order.
  FormFields insertFields() const;
  FormFields editFields() const;

  TextEditingController date;
  TextEditingController type;
  TextEditingController name;
  TextEditingController governorate;
  TextEditingController location;
  TextEditingController rtdHelper;
  TextEditingController eventHelper;
  FormKey formKey;
  bool isEdit = false;
  QString activityID;  // of an edit, as the route passed it
  std::shared_ptr<MyService> service;

 private:
  bool validateForm();
};
