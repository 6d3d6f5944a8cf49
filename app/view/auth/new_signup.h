#pragma once

#include <QPointer>
#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CustomTextFormField;
class QLabel;
class QPushButton;
class QToolButton;
class SignUpCon;

// The sign-up screen ("/NewSignUp"): the wave header, e-mail, password and
// its repetition, "Sign Up" and the way back to sign-in. Registers its
// SignUpCon (or uses the registered one). Back asks whether to quit instead
// of leaving.
class NewSignUp : public Screen {
  Q_OBJECT

 public:
  explicit NewSignUp(QWidget* parent = nullptr);
  // The fields go first: they leave the controller's form on destruction,
  // and the controller may be released with this screen.
  ~NewSignUp() override;

  void refresh() override;

 private:
  std::shared_ptr<SignUpCon> controller_;
  QList<QPointer<QLabel>> headerTexts_;
  QPointer<QLabel> title_;
  QPointer<CustomTextFormField> email_;
  QPointer<CustomTextFormField> password_;
  QPointer<CustomTextFormField> conpassword_;
  QPointer<QToolButton> eye_;
  QPointer<QToolButton> conEye_;
  QPointer<QPushButton> toSignIn_;
  QPointer<ButtonDownload> signUp_;
};
