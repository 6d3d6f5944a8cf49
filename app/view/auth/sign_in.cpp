/*
 * Builds the sign-in form once and leaves what can change to refresh(): text styles, the logo and
 * whether the password is readable. Both fields edit text held by the controller and share its
 * form key. The eye button calls showPass(), the sign-in button runs signIn(), and the
 * controller's passwordHidden flag comes back to the widgets through refresh().
 */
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
#include "view/auth/auth_fields.h"
#include "view/auth/centred_column.h"
#include "widgets/busy_button.h"
#include "widgets/plain_text.h"

namespace {

// Also sets the sign-in button's minimum width, 460 - 40 = 420 pixels.
constexpr int kFormWidth = 460;

}  // namespace

SignIn::SignIn(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("SignIn"));
  controller_ = Services::instance().put(std::make_shared<SignInCon>());
  follow(controller_);
  setBackHandler([] { return alertExit(); });
  SignInCon* con = controller_.get();

  const CentredColumn body = centredColumn(kFormWidth, std::nullopt, this);
  QScrollArea* scroll = body.scroll;
  QWidget* form = body.column;
  auto* column = new QVBoxLayout(form);
  column->setAlignment(Qt::AlignVCenter);

  heading_ = centredLabel(QStringLiteral("Welcome To"), form);
  // Starts empty; refresh() puts in the picture that suits the theme.
  logo_ = centredLabel(QString(), form);
  tagline_ = centredLabel(QStringLiteral("Your field force, in one place"), form);

  email_ = emailField(con->email.get(), &con->formKey, QStringLiteral("Enter the email address."),
                      AppIcons::envelope(), form);

  // Made before the password field, which takes it as an argument. Clicking changes the
  // controller's state, not the widgets; refresh() then updates the field and the icon together.
  eye_ = eyeButton(QStringLiteral("showPass"), [con] { con->showPass(); });
  password_ = passwordField(
      con->password.get(), &con->formKey, QStringLiteral("Enter your password."), AppIcons::lock(),
      eye_, [](const QString& value) { return validPassword(value); }, QStringLiteral("password"),
      form);

  forget_ = new QPushButton(QStringLiteral("Forget password?"), form);
  forget_->setObjectName(QStringLiteral("forgetPassword"));
  forget_->setFlat(true);
  forget_->setCursor(Qt::PointingHandCursor);
  connect(forget_, &QPushButton::clicked, this, [] {
    if (Navigator* navigator = Navigator::root()) {
      // The click handler cannot wait for the opened route, so the task is detached and runs on
      // its own.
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
  // The stretch takes the free width and pushes the link to the right, up to the 20 pixel margin.
  forgetRow->addStretch();
  forgetRow->addWidget(forget_);
  column->addLayout(forgetRow);
  column->addWidget(signIn_);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  // Must stay after all the widgets are made: refresh() dereferences the labels, the link, the eye
  // and the password field without null checks.
  refresh();
}

// The base class deletes child widgets only after this class's members are gone, which would be
// after controller_ is released. Deleting the two fields here keeps the controller, and the form
// key inside it, alive while they leave the form.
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
  // The picture is chosen again on each refresh, so a switch between light and dark takes effect
  // without rebuilding the screen. The height follows from the fixed width of 300.
  const QPixmap picture(dark ? QStringLiteral(":/assets/img/l3.png")
                             : QStringLiteral(":/assets/img/l2.png"));
  logo_->setPixmap(picture.scaledToWidth(300, Qt::SmoothTransformation));
  showPassword(password_->lineEdit(), eye_, controller_->passwordHidden);
}
