/*
 * Builds the sign-up screen as one scrolling column and ties it to a SignUpCon. The fields work on
 * the controller's text objects and belong to its formKey, and the main button runs
 * signUpFunction(). Changes come back through refresh(), which sets the style sheets and the echo
 * modes and which the constructor calls last, once the widgets it touches exist. One
 * passwordHidden flag serves both password fields, so either eye uncovers or hides the two
 * together.
 */
#include "new_signup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/auth/sign_up_con.h"
#include "model/auth/validauth.h"
#include "model/design/button_download.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/design/responsive_design.h"
#include "model/function/alert_exit.h"
#include "model/theme/app_fonts.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/auth/auth_fields.h"
#include "view/auth/centred_column.h"
#include "view/auth/custom_clip_path.h"

namespace {

// The height is fixed, so a resize changes the wave in width only.
constexpr int kHeaderHeight = 400;

// The peach header, its fill clipped by the wave.
class WaveHeader : public QWidget {
 public:
  explicit WaveHeader(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeaderHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is worked out from the current size at each paint. What lies outside it is not
    // filled, so the page behind shows below the wave.
    painter.fillPath(CustomClipPath().getClip(QSizeF(size())), AppColor::peach);
  }
};

QString displayCss(const QColor& color) {
  return TextStyle{AppFonts::display(20), color}.css();
}

}  // namespace

NewSignUp::NewSignUp(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("NewSignUp"));
  // put() may return a controller that is already registered, so the result is kept and not the
  // object made here.
  controller_ = Services::instance().put(std::make_shared<SignUpCon>());
  follow(controller_);
  setBackHandler([] { return alertExit(); });
  // The callbacks below capture this raw pointer. It is valid only while controller_ holds the
  // object, so they must not be given to anything that outlives the screen.
  SignUpCon* con = controller_.get();

  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 20);

  auto* header = new WaveHeader(page);
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(10, 70, 10, 0);
  headerColumn->setSpacing(6);
  auto* heading = centredLabel(QStringLiteral("Welcome To The"), header);
  auto* logo = centredLabel(QString(), header);
  logo->setPixmap(
      QPixmap(QStringLiteral(":/assets/img/l2.png")).scaledToWidth(300, Qt::SmoothTransformation));
  auto* tagline = centredLabel(QStringLiteral("Your field force, in one place"), header);
  headerColumn->addWidget(heading);
  headerColumn->addWidget(logo);
  headerColumn->addWidget(tagline);
  // Takes up the spare height, which keeps the heading, logo and tagline together at the top of
  // the header.
  headerColumn->addStretch(1);
  // The logo is left out because refresh() gives these labels a text style, and the logo shows
  // only a pixmap.
  headerTexts_ = {heading, tagline};

  title_ = centredLabel(QStringLiteral("Sign Up"), page);
  title_->setObjectName(QStringLiteral("signUpTitle"));

  email_ = emailField(con->email.get(), &con->formKey, QStringLiteral("Enter the email address."),
                      std::nullopt, page);

  eye_ = eyeButton(QStringLiteral("showPass"), [con] { con->showPass(); });
  password_ = passwordField(
      con->password.get(), &con->formKey, QStringLiteral("Enter the desired password."),
      std::nullopt, eye_, [](const QString& value) { return validPassword(value); },
      QStringLiteral("password"), page);

  // Runs the same showPass() as the first eye; there is no separate state for the repeated
  // password.
  conEye_ = eyeButton(QStringLiteral("showConPass"), [con] { con->showPass(); });
  // The validator reads the first password when it runs, not when the field is built. If the first
  // password is edited after the second was typed, the next validation compares with the edited
  // text.
  conpassword_ = passwordField(
      con->conpassword.get(), &con->formKey, QStringLiteral("Enter the password again."),
      std::nullopt, conEye_,
      [con](const QString& value) { return validPasswordRepeat(value, con->password->text()); },
      QStringLiteral("conpassword"), page);

  signUp_ = new ButtonDownload(
      QStringLiteral("Sign Up"), [con] { return con->signUpFunction(); }, AppColor::peach, false,
      page);
  signUp_->button()->setObjectName(QStringLiteral("signUp"));
  signUp_->button()->setMinimumWidth(420);

  toSignIn_ = new QPushButton(QStringLiteral("You have an account? Click here"), page);
  toSignIn_->setObjectName(QStringLiteral("toSignIn"));
  toSignIn_->setFlat(true);
  toSignIn_->setCursor(Qt::PointingHandCursor);
  // Without a root navigator the click does nothing.
  connect(toSignIn_, &QPushButton::clicked, this, [] {
    if (Navigator* navigator = Navigator::root()) {
      navigator->replaceAll(QStringLiteral("/SignIn"));
    }
  });

  column->addWidget(header);
  column->addWidget(title_);
  column->addSpacing(6);
  column->addWidget(new CustomTextLabel(QStringLiteral("E-mail"), page));
  column->addWidget(email_);
  column->addWidget(new CustomTextLabel(QStringLiteral("Password"), page));
  column->addWidget(password_);
  column->addWidget(new CustomTextLabel(QStringLiteral("Confirm Password"), page));
  column->addWidget(conpassword_);
  column->addWidget(signUp_);
  column->addWidget(toSignIn_, 0, Qt::AlignHCenter);
  column->addStretch(1);
  scroll->setWidget(page);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The scroll area was made without a parent and is handed over here, already holding the
  // finished page.
  outer->addWidget(new ResponsiveDesign(scroll, this));
  refresh();
}

// This body runs before controller_ is released and before the base class deletes the remaining
// children, so the fields can still reach the form they leave. A deleted child removes itself from
// its parent and is not deleted twice, and a field that is already gone leaves a null QPointer, on
// which delete does nothing.
NewSignUp::~NewSignUp() {
  delete email_;
  delete password_;
  delete conpassword_;
}

void NewSignUp::refresh() {
  const bool dark = Appearance::instance().isDark();
  // Style sheets, not fonts: the application's style sheet would override a
  // font set before the first polish.
  for (const QPointer<QLabel>& text : headerTexts_) {
    // Black in both modes, since the header behind these texts stays peach; the title below stands
    // on the page and follows the mode.
    text->setStyleSheet(displayCss(Qt::black));
  }
  title_->setStyleSheet(displayCss(dark ? AppColor::peach : QColor(Qt::black)));
  // The font and colour are inserted at %1, inside the button's own rule, so they stand beside the
  // settings that remove its border and background.
  toSignIn_->setStyleSheet(
      QStringLiteral("QPushButton { border: none; background: transparent; %1 }")
          .arg(fontStyle15Bold().css()));
  // Runs at every refresh, so the eyes also get the icon colour of the current mode.
  showPassword(password_->lineEdit(), eye_, controller_->passwordHidden);
  showPassword(conpassword_->lineEdit(), conEye_, controller_->passwordHidden);
}
