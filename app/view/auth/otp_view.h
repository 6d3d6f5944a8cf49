#pragma once

#include <QPointer>
#include <memory>

#include "state/screen.h"

class OneTimeCodeField;
class OTPCon;
class QLabel;
class QPushButton;
class WaitingIndicator;

// The e-mail verification screen ("/OTPView"): the five code boxes, which
// give way to a waiting indicator while a code is checked and to the verified
// state with "Sign In" once it is right, and the resend row. Registers its
// OTPCon (or uses the registered one).
class OTPView : public Screen {
  Q_OBJECT

 public:
  explicit OTPView(QWidget* parent = nullptr);

  void refresh() override;

  OneTimeCodeField* codeField() const;

 private:
  void restyle();

  std::shared_ptr<OTPCon> controller_;
  QPointer<QLabel> picture_;
  QPointer<QLabel> title_;
  QPointer<QLabel> info_;
  QPointer<QLabel> note_;
  QPointer<QWidget> area_;
  QPointer<WaitingIndicator> checking_;
  QPointer<QWidget> entry_;
  QPointer<OneTimeCodeField> code_;
  QPointer<QLabel> error_;
  QPointer<QWidget> verified_;
  QPointer<QLabel> donePicture_;
  QPointer<QLabel> verifiedText_;
  QPointer<QWidget> resendRow_;
  QPointer<QLabel> resendQuestion_;
  QPointer<QPushButton> resend_;
  QPointer<WaitingIndicator> resendWaiting_;
  bool wasChecking_ = false;
};
