/*
 * Describes the dialog's body as a closure and hands it to dialogWithBody(), which supplies the
 * frame, title and question around it. The closure holds guarded pointers to the caller's text
 * controller and form key, and its own copies of the rule and the action.
 */
#include "view/dashbord/add_user_dialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "model/design/button_download.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/dialogs.h"
#include "model/theme/apptheme.h"

int showAddUserDialog(TextEditingController* email,
                      FormKey* form,
                      std::function<std::optional<QString>(const QString&)> validator,
                      std::function<QCoro::Task<>()> onAdd) {
  // The body may be built or used after the caller's objects are gone. A QPointer turns null when
  // its object is destroyed, where a captured raw pointer would dangle.
  QPointer<TextEditingController> field(email);
  QPointer<FormKey> key(form);
  auto body = [field, key, validator, onAdd]() -> QWidget* {
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    // If the controller is already gone, the e-mail field is left out and the dialog has just the
    // button.
    if (field) {
      CustomTextFormFieldArgs args;
      args.controller = field;
      args.labelText = QStringLiteral("Email");
      args.keyboardType = KeyboardType::emailAddress;
      args.maxLines = 1;
      args.validator = validator;
      args.form = key;
      auto* input = new CustomTextFormField(std::move(args), form);
      // The field and the line edit inside it get separate names, so each can be looked up on its
      // own.
      input->setObjectName(QStringLiteral("newUserEmail"));
      input->lineEdit()->setObjectName(QStringLiteral("newUserEmailEdit"));
      column->addWidget(input);
    }
    auto* add = new ButtonDownload(QStringLiteral("Add"), onAdd, AppColor::peach, false, form);
    add->button()->setObjectName(QStringLiteral("addUser"));
    column->addWidget(add);
    return form;
  };
  return dialogWithBody(DialogType::info, QStringLiteral("Add New User"),
                        QStringLiteral("Do you want to add a new user?"), body);
}
