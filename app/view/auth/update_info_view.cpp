/*
 * Builds a scrolling form whose inputs write into text controllers owned by the shared controller
 * and register with its form key, each with its own rule. The constructor makes the widgets in
 * display order, and the update button then runs the controller's signUpFunction(). State flows
 * back through refresh(), which reads passwordHidden and the chosen image and applies them to the
 * password fields, the eye buttons and the photo button. The controller has to outlive the fields,
 * which is why the destructor removes the card first.
 */
#include "update_info_view.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/auth/update_info_con.h"
#include "model/auth/user_rules.h"
#include "model/auth/validauth.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/file_choice_button.h"
#include "model/function/arabic_number_formatter.h"
#include "model/list/applist.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/services.h"
#include "view/users/personal_fields.h"

namespace {

// An upper limit for the form, not a fixed width. The update button's minimum width is derived
// from it: 560 - 80 = 480 pixels.
constexpr int kInfoFormWidth = 560;

// Returns a button without a parent or an icon: passwordField() hands it to its field as the
// suffix, and refresh() sets the icon. It takes no focus, so Tab skips it and a click leaves the
// cursor in the field being typed in.
QToolButton* eyeButton(const char* name) {
  auto* eye = new QToolButton;
  eye->setObjectName(QString::fromLatin1(name));
  eye->setAutoRaise(true);
  eye->setCursor(Qt::PointingHandCursor);
  eye->setFocusPolicy(Qt::NoFocus);
  eye->setIconSize(QSize(20, 20));
  return eye;
}

}  // namespace

UpdateInfoView::UpdateInfoView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("UpdateInfoView"));
  controller_ = Services::instance().put(std::make_shared<UpdateInfoCon>());
  follow(controller_);
  // Rules and callbacks below capture this raw pointer, which is valid only while controller_ or
  // another owner holds the object.
  UpdateInfoCon* con = controller_.get();

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the page follow the width of the viewport; otherwise it would keep its own size and the
  // centring below would have no effect.
  scroll->setWidgetResizable(true);
  auto* page = new QWidget;
  auto* centre = new QHBoxLayout(page);
  auto* form = new QWidget(page);
  form->setMaximumWidth(kInfoFormWidth);
  centre->addStretch();
  // The form is the one item with a stretch factor, so it takes the width first, up to its
  // maximum. What is left goes to the empty stretches on both sides and centres it: of 900 usable
  // pixels, 560 go to the form and 340 to the sides.
  centre->addWidget(form, 1);
  centre->addStretch();
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 16, 0, 24);

  logo_ = new QLabel(form);
  logo_->setAlignment(Qt::AlignCenter);
  logo_->setFixedHeight(150);
  card_ = new FormCard(form);
  QVBoxLayout* fields = card_->column();

  intro_ = new QLabel(QStringLiteral("Please provide the accurate information to use the Kestalon "
                                     "effectively in the current situation."),
                      card_);
  intro_->setAlignment(Qt::AlignCenter);
  intro_->setWordWrap(true);
  intro_->setContentsMargins(20, 0, 20, 6);
  fields->addWidget(intro_);

  CustomTextFormFieldArgs nameArgs;
  nameArgs.controller = con->username.get();
  nameArgs.hintText = QStringLiteral("Enter your name.");
  nameArgs.prefixIcon = AppIcons::user();
  nameArgs.maxLines = 1;
  nameArgs.validator = [](const QString& value) { return validArabicTripleName(value); };
  nameArgs.form = &con->formKey;
  auto* name = new CustomTextFormField(nameArgs, card_);
  name->lineEdit()->setObjectName(QStringLiteral("username"));
  addCaptioned(fields, QStringLiteral("Triple name (In Arabic)"), name);

  auto* birth = datePickField(con->birth.get(), QStringLiteral("Enter your date of birth."), 1980,
                              &con->formKey, card_);
  birth->lineEdit()->setObjectName(QStringLiteral("birth"));
  addCaptioned(fields, QStringLiteral("Date of Birth"), birth);
  auto* hiring = datePickField(con->hiring.get(), QStringLiteral("Enter the date of hiring."), 2000,
                               &con->formKey, card_);
  hiring->lineEdit()->setObjectName(QStringLiteral("hiring"));
  addCaptioned(fields, QStringLiteral("Date of Hiring"), hiring);

  // This entry is put ahead of the zones from AppList, so it heads the menu.
  QVariantList zones{QStringLiteral("العراق")};
  for (const QString& zone : AppList::zonesList()) {
    zones << zone;
  }
  CustomDropMenuMultiArgs zoneArgs;
  zoneArgs.items = zones;
  // The menu yields a list but the controller keeps one string, so the choices are joined: A and B
  // become "A, B". Clearing the choice stores an empty text.
  zoneArgs.onChanged = [con](const QVariantList& chosen) {
    con->zone->setText(textsOf(chosen).join(QStringLiteral(", ")));
  };
  // The shared required rule works on strings, so an empty choice is passed to it as an empty
  // string to get its usual message. One chosen zone is enough to pass.
  zoneArgs.validator = [](const QVariantList& chosen) -> std::optional<QString> {
    return chosen.isEmpty() ? validRequired(QString()) : std::nullopt;
  };
  zoneArgs.showSearchBox = true;
  zoneArgs.title = QStringLiteral("Select Zone/s");
  zoneArgs.common.hintText = QStringLiteral("Enter zone(s)");
  zoneArgs.common.prefixIcon = AppIcons::locationDot();
  zoneArgs.common.form = &con->formKey;
  auto* zone = new CustomDropMenuMulti(zoneArgs, card_);
  zone->setObjectName(QStringLiteral("zone"));
  addCaptioned(fields, QStringLiteral("Zone(s)"), zone);

  auto* adress =
      addressMenu(con->adress.get(), QStringLiteral("Where do you live?"), &con->formKey, card_);
  adress->setObjectName(QStringLiteral("adress"));
  addCaptioned(fields, QStringLiteral("Adress"), adress);

  CustomTextFormFieldArgs phoneArgs;
  phoneArgs.controller = con->phone.get();
  phoneArgs.hintText = QStringLiteral("Enter the phone number.");
  phoneArgs.prefixIcon = AppIcons::phone();
  phoneArgs.keyboardType = KeyboardType::number;
  phoneArgs.maxLines = 1;
  // passwordField() sets this same formatter, so digits are treated alike in the phone number and
  // both passwords.
  phoneArgs.inputFormatters = std::vector<TextInputFormatter>{ArabicToWesternNumberFormatter()};
  phoneArgs.validator = [](const QString& value) { return validPhone(value); };
  phoneArgs.form = &con->formKey;
  auto* phone = new CustomTextFormField(phoneArgs, card_);
  phone->lineEdit()->setObjectName(QStringLiteral("phone"));
  addCaptioned(fields, QStringLiteral("Phone No."), phone);

  eye_ = eyeButton("showPass");
  eyeRepeat_ = eyeButton("showPassRepeat");
  // Both eyes call the same slot and there is a single passwordHidden flag, so either one reveals
  // or hides both fields.
  connect(eye_, &QToolButton::clicked, con, &UpdateInfoCon::showPass);
  connect(eyeRepeat_, &QToolButton::clicked, con, &UpdateInfoCon::showPass);
  password_ = passwordField(
      con->password.get(), QStringLiteral("Enter the desired password."), eye_,
      [](const QString& value) { return validPassword(value); }, card_);
  password_->lineEdit()->setObjectName(QStringLiteral("password"));
  addCaptioned(fields, QStringLiteral("Password"), password_);
  conpassword_ = passwordField(
      con->conpassword.get(), QStringLiteral("Enter the password again."), eyeRepeat_,
      [con](const QString& value) { return validPasswordRepeat(value, con->password->text()); },
      card_);
  conpassword_->lineEdit()->setObjectName(QStringLiteral("conpassword"));
  addCaptioned(fields, QStringLiteral("Confirm Password"), conpassword_);

  photo_ =
      new FileChoiceButton(QStringLiteral("Choose image"), QStringLiteral("Image name: "), card_);
  photo_->setObjectName(QStringLiteral("chooseImage"));
  // Using the controller as the context object makes Qt drop the connection when it is destroyed,
  // so the captured pointer is not used after that. The click does not wait for the picking to
  // finish; the chosen name appears at a later refresh().
  connect(photo_, &QPushButton::clicked, con, [con] { detach(con->uploadFuc()); });
  fields->addWidget(photo_);
  update_ = new ButtonDownload(
      QStringLiteral("Update"), [con] { return con->signUpFunction(); }, AppColor::peach, false,
      card_);
  update_->button()->setObjectName(QStringLiteral("update"));
  update_->button()->setMinimumWidth(kInfoFormWidth - 80);
  fields->addWidget(update_);

  column->addWidget(logo_);
  column->addSpacing(8);
  column->addWidget(card_);
  column->addStretch();
  // The page gets its layout before it is handed over, as QScrollArea requires; from here the
  // scroll area owns it.
  scroll->setWidget(page);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  // Needs every member widget in place, since refresh() uses them without null checks.
  refresh();
}

// One delete removes the fields along with the photo and update buttons while controller_ still
// holds the controller. Left to the base class, it would happen after the members were destroyed.
UpdateInfoView::~UpdateInfoView() {
  // The fields are the card's children.
  delete card_;
}

// Shared set-up for the two password fields, which differ in text, hint, eye and rule. It reads
// controller_, so it can be called only once that is set. The field starts in the controller's
// current hidden state, and refresh() switches it from then on.
CustomTextFormField* UpdateInfoView::passwordField(
    TextEditingController* text,
    const QString& hint,
    QToolButton* eye,
    std::function<std::optional<QString>(const QString&)> rule,
    QWidget* parent) {
  UpdateInfoCon* con = controller_.get();
  CustomTextFormFieldArgs args;
  args.controller = text;
  args.hintText = hint;
  args.prefixIcon = AppIcons::lock();
  args.suffixIcon = eye;
  args.obscureText = con->passwordHidden;
  args.maxLines = 1;
  args.inputFormatters = std::vector<TextInputFormatter>{ArabicToWesternNumberFormatter()};
  args.validator = std::move(rule);
  args.form = &con->formKey;
  return new CustomTextFormField(args, parent);
}

void UpdateInfoView::refresh() {
  const bool dark = Appearance::instance().isDark();
  fontStyle20w500().applyTo(intro_);
  const QPixmap picture(QStringLiteral(":/assets/img/l3.png"));
  // The picture is fitted into 300 by 150 without distortion: a 400 by 400 one becomes 150 by 150.
  // The height limit equals the label's fixed height, so nothing is cut off.
  logo_->setPixmap(picture.scaled(300, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  const bool hidden = controller_->passwordHidden;
  const QColor iconColor = dark ? AppColor::peach : QColor(Qt::black);
  for (CustomTextFormField* field : {password_.data(), conpassword_.data()}) {
    field->lineEdit()->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
  }
  for (QToolButton* eye : {eye_.data(), eyeRepeat_.data()}) {
    // The icon shows what a click will do: an open eye while the text is hidden, a crossed one
    // while it is readable.
    eye->setIcon(glyphIcon(hidden ? AppIcons::eye() : AppIcons::eyeSlash(), iconColor, 20));
  }
  const auto& image = controller_->image;
  // No image gives nullopt rather than an empty name, so the button can tell "nothing chosen" from
  // a file.
  photo_->showChosen(image ? std::optional<QString>(image->name) : std::nullopt);
  // Schedules a repaint of the card itself; the calls above touch only widgets inside or beside
  // it.
  card_->update();
}
