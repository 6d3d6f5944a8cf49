/*
 * Lays out the profile form in a scrolling card and ties its inputs to the EditProfileCon it
 * registers. The fields work directly on the controller's text objects and share its form key, so
 * the view keeps no copy of the values, while the two buttons start the controller's upload and
 * update work. refresh carries the chosen image back to the photo button.
 */
#include "edit_profile_view.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "control/users/edit_profile_con.h"
#include "model/auth/user_rules.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/file_choice_button.h"
#include "model/design/my_app_bar.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/services.h"
#include "view/users/personal_fields.h"
#include "view/users/user_details.h"

EditProfileView::EditProfileView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("EditProfileView"));
  controller_ = Services::instance().put(std::make_shared<EditProfileCon>());
  follow(controller_);
  EditProfileCon* con = controller_.get();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      new MyAppBar(QStringLiteral("Update profile"), false, std::nullopt, nullptr, 70, this));
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* column = new QWidget;
  auto* rows = new QVBoxLayout(column);
  rows->setContentsMargins(12, 20, 12, 20);
  card_ = new FormCard(column);
  QVBoxLayout* fields = card_->column();

  CustomTextFormFieldArgs nameArgs;
  nameArgs.controller = con->username.get();
  nameArgs.hintText = QStringLiteral("Triple name (In arabic)");
  nameArgs.prefixIcon = AppIcons::user();
  nameArgs.maxLines = 1;
  nameArgs.validator = [](const QString& value) { return validArabicTripleName(value); };
  // The same form key goes by address to the other inputs too, which ties them to one form. The
  // controller that holds it must outlive them.
  nameArgs.form = &con->formKey;
  auto* name = new CustomTextFormField(nameArgs, card_);
  name->lineEdit()->setObjectName(QStringLiteral("username"));
  addCaptioned(fields, QStringLiteral("Triple name (In Arabic)"), name);

  // The year is where the picker opens: 1980 starts it on 1 January 1980 in the decade view, while
  // the hiring date below starts at 2000.
  auto* birth =
      datePickField(con->birth.get(), QStringLiteral("Date of Birth"), 1980, &con->formKey, card_);
  birth->lineEdit()->setObjectName(QStringLiteral("birth"));
  addCaptioned(fields, QStringLiteral("Date of Birth"), birth);
  auto* hiring = datePickField(con->hiring.get(), QStringLiteral("Date of Hiring"), 2000,
                               &con->formKey, card_);
  hiring->lineEdit()->setObjectName(QStringLiteral("hiring"));
  addCaptioned(fields, QStringLiteral("Date of Hiring"), hiring);

  auto* adress = addressMenu(con->adress.get(), QStringLiteral("Adress"), &con->formKey, card_);
  adress->setObjectName(QStringLiteral("adress"));
  addCaptioned(fields, QStringLiteral("Adress"), adress);

  CustomTextFormFieldArgs phoneArgs;
  phoneArgs.controller = con->phone.get();
  phoneArgs.hintText = QStringLiteral("Phone No.");
  phoneArgs.prefixIcon = AppIcons::phone();
  phoneArgs.maxLines = 1;
  phoneArgs.validator = [](const QString& value) { return validPhone(value); };
  phoneArgs.form = &con->formKey;
  auto* phone = new CustomTextFormField(phoneArgs, card_);
  phone->lineEdit()->setObjectName(QStringLiteral("phone"));
  addCaptioned(fields, QStringLiteral("Phone No."), phone);

  photo_ = new FileChoiceButton(QStringLiteral("Change image profile"),
                                QStringLiteral("Image name: "), card_);
  photo_->setObjectName(QStringLiteral("chooseImage"));
  // With con as the context object, Qt drops the connection when the controller is destroyed, so
  // the raw pointer in the lambda is not used after that.
  connect(photo_, &QPushButton::clicked, con, [con] { detach(con->uploadFuc()); });
  fields->addWidget(photo_);
  // The raw pointer here relies on controller_, which is held until the destructor has deleted the
  // card and this button with it.
  update_ = new ButtonDownload(
      QStringLiteral("Update"), [con] { return con->updateProfile(); }, AppColor::peach, false,
      card_);
  update_->button()->setObjectName(QStringLiteral("update"));
  update_->button()->setMinimumWidth(480);
  fields->addWidget(update_);

  rows->addWidget(card_);
  rows->addStretch();
  scroll->setWidget(usersColumn(column));
  layout->addWidget(scroll, 1);
  refresh();
}

// Members are released before QWidget deletes its children, so without this delete the inputs
// could outlast controller_ and the form key they point to. A card already gone leaves the
// QPointer null and the delete does nothing.
EditProfileView::~EditProfileView() {
  // The fields are the card's children.
  delete card_;
}

void EditProfileView::refresh() {
  const auto& image = controller_->image;
  photo_->showChosen(image ? std::optional<QString>(image->name) : std::nullopt);
  // FormCard reads the theme's colour while it paints, so a repaint is enough to pick up a new
  // one.
  card_->update();
}
