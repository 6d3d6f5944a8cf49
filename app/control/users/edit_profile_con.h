#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <memory>
#include <optional>

#include "model/users/profile_edit_data.h"
#include "state/controller.h"
#include "state/picked_file.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;

// The profile edit: the name, dates, address and phone from the route's
// arguments, and an optional new photo. Registered by its screen and removed
// with its route. UI thread only.
class EditProfileCon : public Controller {
  Q_OBJECT

 public:
  EditProfileCon();

  // Fills the fields from the route's arguments.
  void onInit() override;

  // The "Update" action: a form post without a new photo, a multipart upload
  // with one. Ends with an error when no answer comes (the button shows it);
  // a refused edit changes nothing and shows nothing.
  QCoro::Task<> updateProfile();
  // The photo button: picks and checks one file; a refused one leaves the
  // earlier choice.
  QCoro::Task<> uploadFuc();

  FormKey formKey;
  std::unique_ptr<TextEditingController> username;
  std::unique_ptr<TextEditingController> birth;
  std::unique_ptr<TextEditingController> hiring;
  std::unique_ptr<TextEditingController> adress;
  std::unique_ptr<TextEditingController> phone;
  std::shared_ptr<MyService> service;
  ProfileEditData profileEditData;
  std::optional<PickedFile> image;
  QString imagename;  // the current photo's name, from the arguments

 private:
  bool validateForm();
};
