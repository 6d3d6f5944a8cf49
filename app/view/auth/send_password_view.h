#pragma once

#include <QPointer>
#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CustomElevatedButton;
class CustomTextFormField;
class QLabel;
class SendPasswordCon;

// The password-recovery screen ("/SendPasswordView"), opened on top of the
// sign-in screen: the e-mail field and "Send Password"; once the backend has
// accepted the address, the explanation and "Sign In". Registers its
// SendPasswordCon (or uses the registered one).
class SendPasswordView : public Screen {
  Q_OBJECT

 public:
  explicit SendPasswordView(QWidget* parent = nullptr);
  // The field goes first: it leaves the controller's form on destruction.
  ~SendPasswordView() override;

  void refresh() override;

 private:
  std::shared_ptr<SendPasswordCon> controller_;
  QPointer<CustomTextFormField> email_;
  QPointer<ButtonDownload> send_;
  QPointer<QLabel> sentText_;
  QPointer<CustomElevatedButton> signIn_;
};
