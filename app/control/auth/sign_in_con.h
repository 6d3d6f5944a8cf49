#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;

// The sign-in: checks the e-mail address and password against the backend and
// signs the user in, or offers the verification or personal-information
// step. Registered by the sign-in screen and removed with its route. The
// password is held only in its text controller and travels only in the
// request body: it is never logged, shown or stored. UI thread only.
class SignInCon : public Controller {
  Q_OBJECT

 public:
  SignInCon();

  void onInit() override;
  // Tells, once, that the settings were lost to a damaged file.
  void onReady() override;

  // The "Sign in" action; ends with an error when no network time, no answer
  // or no user row comes, which the button shows.
  QCoro::Task<> signIn();
  // Flips whether the password shows as dots.
  void showPass();

  FormKey formKey;
  std::unique_ptr<TextEditingController> email;
  std::unique_ptr<TextEditingController> password;
  bool passwordHidden = true;
  std::shared_ptr<MyService> service;

 private:
  bool validateForm();
  // The list allLocalValues of a user row.
  static QStringList localValuesOf(const QJsonObject& row);
  // The user's other keys, in the order of the key table.
  void storeUser(const QJsonObject& row, const QString& timeEnter);
};
