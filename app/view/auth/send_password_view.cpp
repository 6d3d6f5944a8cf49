/*
 * Builds a form with an e-mail field, a send button and a follow-up section, then shows or hides
 * that section as the request's state changes. The widget tree is made once in the constructor,
 * while the e-mail text, the form key and the `sent` flag live in the shared controller. Pressing
 * the button runs the controller's sendPassword(), and refresh() reads `sent` to decide what is
 * visible.
 */
#include "send_password_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include "control/auth/send_password_con.h"
#include "model/design/button_download.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/elevated_buttons.h"
#include "model/design/list_rows.h"
#include "model/design/my_app_bar.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/auth/auth_fields.h"
#include "view/auth/centred_column.h"

namespace {

constexpr int kCardWidth = 520;

// A rounded card in the theme's card colour, lifted by a soft shadow.
class Card : public QWidget {
 public:
  explicit Card(QWidget* parent) : QWidget(parent) {}

 protected:
  // The box is inset by 6, 4, 6 and 8 pixels to leave room for the shadow, which is three
  // translucent rounded boxes drawn from the largest to the smallest. At i = 3 the alpha is 14 and
  // the box grows by 3 at the sides, 1 above and 5 below; at i = 1 the alpha is 26. The layers
  // overlap, so the shadow darkens towards the card. A larger spread needs larger insets, or it is
  // clipped.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF box = QRectF(rect()).adjusted(6, 4, -6, -8);
    for (int i = 3; i >= 1; --i) {
      painter.setBrush(QColor(0, 0, 0, 14 + 6 * (3 - i)));
      painter.drawRoundedRect(box.adjusted(-i, -i + 2, i, i + 2), 14 + i, 14 + i);
    }
    painter.setBrush(AppTheme::current().cardColor);
    painter.drawRoundedRect(box, 14, 14);
  }
};

}  // namespace

SendPasswordView::SendPasswordView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("SendPasswordView"));
  controller_ = Services::instance().put(std::make_shared<SendPasswordCon>());
  follow(controller_);
  // The button callback captures this raw pointer, so controller_ has to hold the object for as
  // long as the button can be pressed.
  SendPasswordCon* con = controller_.get();

  const CentredColumn body = centredColumn(kCardWidth, QMargins(16, 16, 16, 16), this);
  QScrollArea* scroll = body.scroll;
  QWidget* form = body.column;
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* picture = new QLabel(form);
  picture->setAlignment(Qt::AlignCenter);
  picture->setPixmap(QPixmap(QStringLiteral(":/assets/img/Forgot_password.png"))
                         .scaledToHeight(200, Qt::SmoothTransformation));

  auto* card = new Card(form);
  auto* inside = new QVBoxLayout(card);
  inside->setContentsMargins(10, 16, 10, 18);
  email_ = emailField(con->email.get(), &con->formKey, QStringLiteral("Enter your email"),
                      std::nullopt, card);
  send_ = new ButtonDownload(
      QStringLiteral("Send Password"), [con] { return con->sendPassword(); }, AppColor::peach,
      false, card);
  send_->button()->setObjectName(QStringLiteral("sendPassword"));
  send_->button()->setMinimumWidth(kCardWidth - 80);
  sentText_ = new QLabel(QStringLiteral("The password will be sent to your email.\n"
                                        "It may take between one minute and one hour to arrive.\n"
                                        "If you haven't received the email within an hour, please "
                                        "try again.\n"
                                        "Thank you for your patience."),
                         card);
  sentText_->setObjectName(QStringLiteral("sentText"));
  sentText_->setTextFormat(Qt::PlainText);
  sentText_->setWordWrap(true);
  sentText_->setAlignment(Qt::AlignCenter);
  sentText_->setContentsMargins(0, 4, 0, 4);
  signIn_ = new CustomElevatedButton(
      QStringLiteral("Sign In"),
      [] {
        // Without a root navigator the click does nothing.
        if (Navigator* navigator = Navigator::root()) {
          navigator->replaceAll(QStringLiteral("/SignIn"));
        }
      },
      card);
  signIn_->setObjectName(QStringLiteral("sentSignIn"));
  inside->addWidget(new CustomTextLabel(QStringLiteral("E-mail"), card));
  inside->addWidget(email_);
  inside->addWidget(send_);
  inside->addWidget(sentText_);
  inside->addWidget(signIn_, 0, Qt::AlignHCenter);

  column->addWidget(picture);
  column->addWidget(card);
  column->addStretch(1);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(
      new MyAppBar(QStringLiteral("Forget Password"), true, QList<QWidget*>{}, nullptr, 70, this));
  outer->addWidget(scroll, 1);
  // Comes last because refresh() dereferences sentText_ and signIn_. A controller that was already
  // registered may have `sent` set, so the first state is read from it, not assumed.
  refresh();
}

// Members are destroyed before the QWidget base deletes the child widgets, so without this delete
// the field would outlive controller_. Deleting a child also takes it out of its parent, so it is
// not deleted twice.
SendPasswordView::~SendPasswordView() {
  delete email_;
}

void SendPasswordView::refresh() {
  sentText_->setStyleSheet(fontStyle15Bold().css());
  // The text and the button share one flag and so appear and vanish together. Both already have
  // the card as parent, so showing them does not open separate windows.
  sentText_->setVisible(controller_->sent);
  signIn_->setVisible(controller_->sent);
}
