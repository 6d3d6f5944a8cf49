#pragma once

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include "qt_print.h"
#include "signin_fixture.h"
#include "view/auth/new_signup.h"
#include "view/auth/otp_view.h"
#include "view/auth/send_password_view.h"
#include "widgets/busy_button.h"
#include "widgets/one_time_code_field.h"

// SignInTest with the real account screens on their routes: sign-in,
// sign-up, the code check and the password recovery.
class AccountsTest : public SignInTest {
 protected:
  void SetUp() override {
    SignInTest::SetUp();
    delete navigator_;
    auto plain = [] { return new QWidget; };
    navigator_ = new Navigator({{"/SignIn", [] { return new SignIn; }},
                                {"/NewSignUp", [] { return new NewSignUp; }},
                                {"/OTPView", [] { return new OTPView; }},
                                {"/SendPasswordView", [] { return new SendPasswordView; }},
                                {"/home", plain},
                                {"/UpdateInfoView", plain}},
                               0, &host_);
    navigator_->resize(800, 900);
    host_.resize(800, 900);
    host_.show();
  }

  template <class T>
  T* screen() const {
    return navigator_->findChild<T*>();
  }

  // The named widget of the newest screen that has one (a screen opened on
  // top of another is built after it).
  template <class T = QWidget>
  T* child(const char* name) const {
    const auto all = navigator_->findChildren<T*>(QString::fromLatin1(name));
    return all.isEmpty() ? nullptr : all.last();
  }

  // Replaces the text of the named line edit by typing.
  void type(const char* field, const QString& text) {
    auto* edit = child<QLineEdit>(field);
    ASSERT_NE(edit, nullptr) << field;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }

  // Presses the named form button and waits for its action to end; true when
  // it ended without error.
  bool press(const char* button) {
    auto* busy = child<BusyButton>(button);
    EXPECT_NE(busy, nullptr) << button;
    if (!busy) {
      return false;
    }
    QSignalSpy states(busy, &BusyButton::stateChanged);
    busy->press();
    const auto ended = [&] {
      for (const auto& args : states) {
        const auto state = args.at(0).value<BusyButton::State>();
        if (state == BusyButton::State::completed || state == BusyButton::State::failed) {
          return state;
        }
      }
      return BusyButton::State::running;
    };
    runUntil([&] { return ended() != BusyButton::State::running; });
    return ended() == BusyButton::State::completed;
  }

  void click(const char* name) {
    auto* button = child<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
  }

  // Keys to the code box that takes the next key, one character at a time.
  static void typeCode(OneTimeCodeField* field, const QString& text) {
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(field->focusProxy(), &press);
    }
  }

  // The form fields of the last request to `path`.
  QList<QPair<QString, QString>> lastFields(const QString& path) const {
    const auto requests = backend_.requestsTo(path);
    return requests.isEmpty() ? QList<QPair<QString, QString>>() : requests.last().formFields();
  }
};
