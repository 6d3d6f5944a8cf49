/*
 * Shows the step in which a code sent by e-mail is entered, and follows an OTPCon through it. The
 * constructor stacks a waiting indicator, the code entry and the success message in one area, and
 * refresh() shows exactly one of them according to `checking` and `verified`. A completed code
 * goes to verifyOTP() and the resend button calls resendOTP(); the outcome returns through the
 * controller's fields and refresh(). Colours and fonts do not depend on the controller, so
 * restyle() sets them apart from that, once at the start and again at each theme change.
 */
#include "otp_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "control/auth/otp_con.h"
#include "model/design/action_buttons.h"
#include "model/design/code_field_look.h"
#include "model/design/waiting_indicator.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/auth/centred_column.h"
#include "widgets/one_time_code_field.h"

namespace {

// The widest the column gets; the margins of 20 lie outside it.
constexpr int kColumnWidth = 520;

QLabel* picture(const QString& asset, int height, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setAlignment(Qt::AlignCenter);
  // Scaled once, when the label is made; the width follows from the height in the picture's own
  // proportions.
  label->setPixmap(QPixmap(asset).scaledToHeight(height, Qt::SmoothTransformation));
  return label;
}

// A style sheet of the UI font at `pixelSize`.
QString uiCss(int pixelSize, bool bold, const QColor& color) {
  QFont font(QStringLiteral("Ubuntu"));
  // The size is in pixels, not points, so it does not depend on the font resolution of the screen.
  font.setPixelSize(pixelSize);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  return TextStyle{font, color}.css();
}

}  // namespace

OTPView::OTPView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("OTPView"));
  controller_ = Services::instance().put(std::make_shared<OTPCon>());
  follow(controller_);
  OTPCon* con = controller_.get();

  const CentredColumn body = centredColumn(kColumnWidth, QMargins(20, 20, 20, 20), this);
  QScrollArea* scroll = body.scroll;
  QWidget* form = body.column;
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  picture_ = picture(QStringLiteral(":/assets/img/otp_image.png"), 200, form);
  title_ = centredLabel(QStringLiteral("OTP Verification"), form);
  // The address is read once, here, and refresh() does not write this line again. The controller
  // must therefore know the e-mail before the screen is built.
  info_ =
      centredLabel(QStringLiteral("Enter the One-Time Password (OTP) sent to your email address ") +
                       con->email + QStringLiteral("."),
                   form);
  info_->setObjectName(QStringLiteral("otpInfo"));
  note_ = centredLabel(QStringLiteral("Please note: The email may take a few minutes to arrive."),
                       form);

  // One of the three states shows at a time; the others take no room.
  auto* area = new QWidget(form);
  auto* areaColumn = new QVBoxLayout(area);
  areaColumn->setContentsMargins(0, 0, 0, 0);
  area_ = area;
  checking_ = new WaitingIndicator(40, Qt::AlignCenter, area_);
  checking_->setObjectName(QStringLiteral("otpChecking"));
  entry_ = new QWidget(area_);
  auto* entryColumn = new QVBoxLayout(entry_);
  entryColumn->setContentsMargins(0, 0, 0, 0);
  // Takes a code of five characters. There is no button to submit it: the field's completed()
  // signal starts the check.
  code_ = new OneTimeCodeField(5, entry_);
  code_->setObjectName(QStringLiteral("otp"));
  error_ = centredLabel(QString(), entry_);
  error_->setObjectName(QStringLiteral("otpError"));
  entryColumn->addWidget(code_);
  entryColumn->addWidget(error_);
  entryColumn->addStretch(1);
  // The screen is the context of the connection, so a signal can no longer reach the captured
  // pointer once the screen is gone.
  connect(code_, &OneTimeCodeField::completed, this,
          [con](const QString& code) { detach(con->verifyOTP(code)); });

  verified_ = new QWidget(area_);
  auto* verifiedColumn = new QVBoxLayout(verified_);
  verifiedColumn->setContentsMargins(0, 0, 0, 0);
  verifiedColumn->setSpacing(10);
  donePicture_ = picture(QStringLiteral(":/assets/img/done.png"), 100, verified_);
  verifiedText_ = centredLabel(QStringLiteral("The email has been verified"), verified_);
  verifiedText_->setObjectName(QStringLiteral("verifiedText"));
  auto* signIn = new CustomActionButton(
      QStringLiteral("Sign In"),
      [] {
        // As long as there is no root navigator, the button has no effect.
        if (Navigator* navigator = Navigator::root()) {
          navigator->replaceAll(QStringLiteral("/SignIn"));
        }
      },
      AppColor::peach, verified_);
  signIn->setObjectName(QStringLiteral("otpSignIn"));
  verifiedColumn->addWidget(donePicture_);
  verifiedColumn->addWidget(verifiedText_);
  verifiedColumn->addWidget(signIn, 0, Qt::AlignHCenter);
  areaColumn->addWidget(checking_);
  areaColumn->addWidget(entry_);
  areaColumn->addWidget(verified_);

  resendRow_ = new QWidget(form);
  auto* resendLayout = new QHBoxLayout(resendRow_);
  resendLayout->setContentsMargins(0, 0, 0, 0);
  resendQuestion_ = new QLabel(QStringLiteral("Didn't receive the code?"), resendRow_);
  // The button stays pressable while a code is requested; only its label
  // gives way to the small indicator.
  resend_ = new QPushButton(resendRow_);
  resend_->setObjectName(QStringLiteral("resend"));
  resend_->setFlat(true);
  resend_->setCursor(Qt::PointingHandCursor);
  // Keeps the button at a usable size while its label is empty and only the small indicator shows.
  resend_->setMinimumSize(70, 30);
  // A layout inside the button places the indicator over it, in the spot the label leaves free.
  auto* resendInside = new QHBoxLayout(resend_);
  resendInside->setContentsMargins(0, 0, 0, 0);
  resendWaiting_ = new WaitingIndicator(20, Qt::AlignCenter, resend_);
  // Lets presses on the indicator pass through to the button beneath.
  resendWaiting_->setAttribute(Qt::WA_TransparentForMouseEvents);
  resendInside->addWidget(resendWaiting_);
  connect(resend_, &QPushButton::clicked, this, [con] { detach(con->resendOTP()); });
  resendLayout->addStretch(1);
  resendLayout->addWidget(resendQuestion_);
  resendLayout->addWidget(resend_);
  resendLayout->addStretch(1);

  column->addStretch(1);
  column->addWidget(picture_);
  column->addWidget(title_);
  column->addWidget(info_);
  column->addWidget(note_);
  column->addWidget(area_);
  column->addWidget(resendRow_);
  column->addStretch(1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  restyle();
  refresh();
  // Appearance is shared by the whole application and not owned by this screen; with `this` as
  // context the connection ends when the screen is destroyed.
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

OneTimeCodeField* OTPView::codeField() const {
  return code_;
}

// Needs the widgets to exist, so the constructor calls it only after building them. The texts in
// onSurface change with the mode; the peach and red ones use fixed colours.
void OTPView::restyle() {
  title_->setStyleSheet(uiCss(30, true, AppColor::peach));
  info_->setStyleSheet(uiCss(15, false, AppTheme::current().onSurface));
  note_->setStyleSheet(uiCss(15, false, AppColor::red));
  error_->setStyleSheet(uiCss(15, false, AppColor::red));
  verifiedText_->setStyleSheet(uiCss(18, true, AppTheme::current().onSurface));
  resendQuestion_->setStyleSheet(uiCss(15, false, AppTheme::current().onSurface));
  resend_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; %1 }")
                             .arg(uiCss(15, true, AppColor::peach)));
  // The code field takes a look object in place of a style sheet, and needs a new one on each
  // theme change as well.
  code_->setLook(codeFieldLook());
}

// Compares `checking` with its value at the last refresh, so that clearing and focusing happen
// once per change and not at every refresh. When a check starts, false becomes true: the boxes are
// emptied and the indicator shows. When it fails, true becomes false with `verified` unset: the
// entry returns and takes the focus. When it succeeds, the success message shows and the focus is
// left alone.
void OTPView::refresh() {
  const OTPCon& con = *controller_;
  if (con.checking && !wasChecking_) {
    // The boxes come back empty after every check.
    code_->clear();
  }
  // The three conditions exclude one another, and a running check wins: with `checking` and
  // `verified` both set, only the indicator shows.
  checking_->setVisible(con.checking);
  verified_->setVisible(!con.checking && con.verified);
  entry_->setVisible(!con.checking && !con.verified);
  // Stands after the entry is shown again, so the boxes are visible when they receive the focus
  // and the next code can be typed at once.
  if (wasChecking_ && !con.checking && !con.verified) {
    code_->setFocus();
  }
  // Has to follow both comparisons above; stored any earlier, the new value would hide the change
  // from them.
  wasChecking_ = con.checking;
  error_->setText(con.errorText);
  // An empty label is hidden so that it takes no room. The label lies inside the entry, so during
  // a check it is out of sight whatever is set here.
  error_->setVisible(!con.errorText.isEmpty());
  // Stays in place during a check and goes only once the e-mail is verified.
  resendRow_->setVisible(!con.verified);
  resend_->setText(con.resending ? QString() : QStringLiteral("Resend"));
  resendWaiting_->setVisible(con.resending);
}
