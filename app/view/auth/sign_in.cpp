#include "sign_in.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/auth/sign_in_con.h"
#include "model/auth/validauth.h"
#include "model/function/alert_exit.h"
#include "model/theme/apptextstyle.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"

namespace {

constexpr int kFormWidth = 420;

QLineEdit* field(const QString& hint, const QString& name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setPlaceholderText(hint);
  edit->setMinimumHeight(44);
  // The ampersand cannot be typed into the form's text fields.
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^&]*")), edit));
  return edit;
}

QLabel* errorLabel(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setVisible(false);
  return label;
}

}  // namespace

SignIn::SignIn(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("SignIn"));
  controller_ = Services::instance().put(std::make_shared<SignInCon>());
  follow(controller_);
  setBackHandler([] { return alertExit(); });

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

  heading_ = new QLabel(QStringLiteral("Welcome To"), form);
  heading_->setAlignment(Qt::AlignCenter);
  logo_ = new QLabel(form);
  logo_->setAlignment(Qt::AlignCenter);
  tagline_ = new QLabel(QStringLiteral("Your field force, in one place"), form);
  tagline_->setAlignment(Qt::AlignCenter);
  emailCaption_ = new QLabel(QStringLiteral("E-mail"), form);
  email_ = field(QStringLiteral("Enter the email address."), QStringLiteral("email"), form);
  email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  email_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                    QLineEdit::LeadingPosition);
  emailError_ = errorLabel(QStringLiteral("emailError"), form);
  passwordCaption_ = new QLabel(QStringLiteral("Password"), form);
  password_ = field(QStringLiteral("Enter your password."), QStringLiteral("password"), form);
  password_->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                       QLineEdit::LeadingPosition);
  eye_ = new QToolButton(password_);
  eye_->setObjectName(QStringLiteral("showPass"));
  eye_->setCursor(Qt::PointingHandCursor);
  eye_->setAutoRaise(true);
  auto* passwordRow = new QHBoxLayout;
  passwordRow->addWidget(password_, 1);
  passwordRow->addWidget(eye_);
  passwordError_ = errorLabel(QStringLiteral("passwordError"), form);
  forget_ = new QPushButton(QStringLiteral("Forget password?"), form);
  forget_->setObjectName(QStringLiteral("forgetPassword"));
  forget_->setFlat(true);
  forget_->setCursor(Qt::PointingHandCursor);
  signIn_ = new QPushButton(QStringLiteral("Sign in"), form);
  signIn_->setObjectName(QStringLiteral("signIn"));
  signIn_->setMinimumHeight(48);
  signIn_->setCursor(Qt::PointingHandCursor);

  column->addWidget(heading_);
  column->addWidget(logo_);
  column->addWidget(tagline_);
  column->addSpacing(16);
  column->addWidget(emailCaption_);
  column->addWidget(email_);
  column->addWidget(emailError_);
  column->addSpacing(8);
  column->addWidget(passwordCaption_);
  column->addLayout(passwordRow);
  column->addWidget(passwordError_);
  column->addWidget(forget_, 0, Qt::AlignRight);
  column->addSpacing(8);
  column->addWidget(signIn_);
  scroll->setWidget(page);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);

  SignInCon* con = controller_.get();
  email_->setText(con->email->text());
  password_->setText(con->password->text());
  connect(email_, &QLineEdit::textEdited, con->email.get(), &TextEditingController::setText);
  connect(password_, &QLineEdit::textEdited, con->password.get(),
          &TextEditingController::setText);
  connect(eye_, &QToolButton::clicked, con, &SignInCon::showPass);
  connect(forget_, &QPushButton::clicked, this, [] {
    if (Navigator* navigator = Navigator::root()) {
      detach(navigator->open(QStringLiteral("/SendPasswordView")));
    }
  });
  connect(signIn_, &QPushButton::clicked, this, [con] { detach(con->signIn()); });
  QPointer<SignIn> self(this);
  con->formKey.validate = [self] { return self ? self->validate() : false; };
  restyle();
  refresh();
}

bool SignIn::validate() {
  const auto emailMessage = validInput(email_->text(), 2, 50, QStringLiteral("email"));
  const auto passwordMessage = validPassword(password_->text());
  emailError_->setText(emailMessage.value_or(QString()));
  emailError_->setVisible(emailMessage.has_value());
  passwordError_->setText(passwordMessage.value_or(QString()));
  passwordError_->setVisible(passwordMessage.has_value());
  return !emailMessage && !passwordMessage;
}

void SignIn::restyle() {
  const bool dark = Appearance::instance().isDark();
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, dark ? QColor(0x12, 0x12, 0x12) : Qt::white);
  setPalette(background);
  fontStyle20w500().applyTo(heading_);
  fontStyle20w500().applyTo(tagline_);
  fontStyle15Bold().applyTo(emailCaption_);
  fontStyle15Bold().applyTo(passwordCaption_);
  fontStyle16TextField().applyTo(email_);
  fontStyle16TextField().applyTo(password_);
  fontStyleForError().applyTo(emailError_);
  fontStyleForError().applyTo(passwordError_);
  fontStyle15Bold().applyTo(forget_);
  fontStyle14Button().applyTo(signIn_);
  const QPixmap picture(dark ? QStringLiteral(":/assets/img/l3.png")
                             : QStringLiteral(":/assets/img/l2.png"));
  logo_->setPixmap(picture.scaledToWidth(300, Qt::SmoothTransformation));
  signIn_->setStyleSheet(QStringLiteral(
      "QPushButton { background: #F1CCB3; color: black; border: none; border-radius: 24px; }"));
}

void SignIn::refresh() {
  restyle();
  const bool hidden = controller_->passwordHidden;
  password_->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
  eye_->setText(hidden ? QStringLiteral("Show") : QStringLiteral("Hide"));
}
