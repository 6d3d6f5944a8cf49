#include "sign_in.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/auth/sign_in_con.h"
#include "model/auth/validauth.h"
#include "model/design/button_download.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/function/alert_exit.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "widgets/busy_button.h"
#include "widgets/plain_text.h"

namespace {

constexpr int kFormWidth = 460;

QLabel* centred(const QString& text, QWidget* parent) {
  auto* label = new PlainLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

}  // namespace

SignIn::SignIn(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("SignIn"));
  controller_ = Services::instance().put(std::make_shared<SignInCon>());
  follow(controller_);
  setBackHandler([] { return alertExit(); });
  SignInCon* con = controller_.get();

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* page = new QWidget;
  auto* centre = new QHBoxLayout(page);
  auto* form = new QWidget(page);
  form->setMaximumWidth(kFormWidth);
  centre->addStretch();
  centre->addWidget(form, 1);
  centre->addStretch();
  auto* column = new QVBoxLayout(form);
  column->setAlignment(Qt::AlignVCenter);

  heading_ = centred(QStringLiteral("Welcome To"), form);
  logo_ = centred(QString(), form);
  tagline_ = centred(QStringLiteral("Your field force, in one place"), form);

  CustomTextFormFieldArgs emailArgs;
  emailArgs.controller = con->email.get();
  emailArgs.hintText = QStringLiteral("Enter the email address.");
  emailArgs.prefixIcon = AppIcons::envelope();
  emailArgs.keyboardType = KeyboardType::emailAddress;
  emailArgs.maxLines = 1;
  emailArgs.validator = [](const QString& value) {
    return validInput(value, 2, 50, QStringLiteral("email"));
  };
  emailArgs.form = &con->formKey;
  email_ = new CustomTextFormField(emailArgs, form);
  email_->lineEdit()->setObjectName(QStringLiteral("email"));

  eye_ = new QToolButton;
  eye_->setObjectName(QStringLiteral("showPass"));
  eye_->setAutoRaise(true);
  eye_->setCursor(Qt::PointingHandCursor);
  eye_->setFocusPolicy(Qt::NoFocus);
  connect(eye_, &QToolButton::clicked, con, &SignInCon::showPass);
  CustomTextFormFieldArgs passwordArgs;
  passwordArgs.controller = con->password.get();
  passwordArgs.hintText = QStringLiteral("Enter your password.");
  passwordArgs.prefixIcon = AppIcons::lock();
  passwordArgs.suffixIcon = eye_;
  passwordArgs.obscureText = con->passwordHidden;
  passwordArgs.maxLines = 1;
  passwordArgs.validator = [](const QString& value) { return validPassword(value); };
  passwordArgs.form = &con->formKey;
  password_ = new CustomTextFormField(passwordArgs, form);
  password_->lineEdit()->setObjectName(QStringLiteral("password"));

  forget_ = new QPushButton(QStringLiteral("Forget password?"), form);
  forget_->setObjectName(QStringLiteral("forgetPassword"));
  forget_->setFlat(true);
  forget_->setCursor(Qt::PointingHandCursor);
  connect(forget_, &QPushButton::clicked, this, [] {
    if (Navigator* navigator = Navigator::root()) {
      detach(navigator->open(QStringLiteral("/SendPasswordView")));
    }
  });
  signIn_ = new ButtonDownload(
      QStringLiteral("Sign in"), [con] { return con->signIn(); }, AppColor::peach, false, form);
  signIn_->button()->setObjectName(QStringLiteral("signIn"));
  signIn_->button()->setMinimumWidth(kFormWidth - 40);

  column->addWidget(heading_);
  column->addWidget(logo_);
  column->addWidget(tagline_);
  column->addSpacing(10);
  column->addWidget(new CustomTextLabel(QStringLiteral("E-mail"), form));
  column->addWidget(email_);
  column->addWidget(new CustomTextLabel(QStringLiteral("Password"), form));
  column->addWidget(password_);
  auto* forgetRow = new QHBoxLayout;
  forgetRow->setContentsMargins(0, 0, 20, 0);
  forgetRow->addStretch();
  forgetRow->addWidget(forget_);
  column->addLayout(forgetRow);
  column->addWidget(signIn_);
  scroll->setWidget(page);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  refresh();
}

SignIn::~SignIn() {
  delete email_;
  delete password_;
}

void SignIn::refresh() {
  const bool dark = Appearance::instance().isDark();
  // Style sheets, not fonts: the application's style sheet would override a
  // font set before the first polish.
  heading_->setStyleSheet(fontStyle20w500().css());
  tagline_->setStyleSheet(fontStyle20w500().css());
  forget_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; %1 }")
                             .arg(fontStyle15Bold().css()));
  const QPixmap picture(dark ? QStringLiteral(":/assets/img/l3.png")
                             : QStringLiteral(":/assets/img/l2.png"));
  logo_->setPixmap(picture.scaledToWidth(300, Qt::SmoothTransformation));
  const bool hidden = controller_->passwordHidden;
  password_->lineEdit()->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
  const QColor iconColor = dark ? AppColor::peach : QColor(Qt::black);
  eye_->setIcon(glyphIcon(hidden ? AppIcons::eye() : AppIcons::eyeSlash(), iconColor, 20));
  eye_->setIconSize(QSize(20, 20));
}
