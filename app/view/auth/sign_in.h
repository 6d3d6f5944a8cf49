#pragma once

#include <QPointer>
#include <memory>

#include "state/screen.h"

class QLabel;
class QLineEdit;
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

  void refresh() override;

 private:
  bool validate();
  void restyle();

  std::shared_ptr<SignInCon> controller_;
  QPointer<QLabel> heading_;
  QPointer<QLabel> logo_;
  QPointer<QLabel> tagline_;
  QPointer<QLabel> emailCaption_;
  QPointer<QLabel> passwordCaption_;
  QPointer<QLineEdit> email_;
  QPointer<QLineEdit> password_;
  QPointer<QLabel> emailError_;
  QPointer<QLabel> passwordError_;
  QPointer<QToolButton> eye_;
  QPointer<QPushButton> forget_;
  QPointer<QPushButton> signIn_;
};
