#pragma once

#include <QPointer>
#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CustomTextFormField;
class QLabel;
class QPushButton;
class QToolButton;
class SignInCon;

// The sign-in screen ("/SignIn"): e-mail, password, "Forget password?" and
// "Sign in". Registers its SignInCon (or uses the registered one). Back asks
// whether to quit instead of leaving.
class SignIn : public Screen {
  Q_OBJECT

 public:
  explicit SignIn(QWidget* parent = nullptr);
  // The fields go first: they leave the controller's form on destruction,
  // and the controller may be released with this screen.
  ~SignIn() override;

  void refresh() override;

 private:
  std::shared_ptr<SignInCon> controller_;
  QPointer<QLabel> heading_;
  QPointer<QLabel> logo_;
  QPointer<QLabel> tagline_;
  QPointer<CustomTextFormField> email_;
  QPointer<CustomTextFormField> password_;
  QPointer<QToolButton> eye_;
  QPointer<QPushButton> forget_;
  QPointer<ButtonDownload> signIn_;
};
