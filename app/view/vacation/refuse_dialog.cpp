#include "view/vacation/refuse_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "control/vacation/vacation_viewcon.h"
#include "model/design/action_buttons.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/dialogs.h"
#include "model/theme/apptheme.h"
#include "state/navigator.h"

void showRefuseDialog(std::shared_ptr<VacationViewcon> controller,
                      std::function<void(const QString&)> onReason) {
  auto routeId = std::make_shared<int>(-1);
  const auto close = [routeId] {
    if (Navigator* root = Navigator::root(); root && *routeId >= 0) {
      root->closeRoute(*routeId);
    }
  };
  *routeId = dialogWithBody(
      DialogType::noHeader, QStringLiteral("Refuse Reason"), QString(),
      [controller, onReason, close] {
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("refuseDialog"));
        body->setMinimumWidth(320);
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 8, 0, 0);
        auto* field =
            new CustomTextFormField({.controller = controller->reasonController.get(),
                                     .hintText = QStringLiteral("Enter the reason for refusal"),
                                     .keyboardType = KeyboardType::multiline,
                                     .maxLines = 3,
                                     .spacing = {0, 0, 0, 0},
                                     .minLines = 3},
                                    body);
        field->editor()->setObjectName(QStringLiteral("refuseReason"));
        column->addWidget(field);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        auto* submit = new CustomActionButton(
            QStringLiteral("Submit"),
            [controller, onReason, close] {
              if (const std::optional<QString> reason = controller->takeReason()) {
                close();
                onReason(*reason);
              }
            },
            AppColor::peach, body);
        submit->setObjectName(QStringLiteral("refuseSubmit"));
        auto* cancel = new CustomActionButton(
            QStringLiteral("Cancel"),
            [controller, close] {
              controller->reasonController->clear();
              close();
            },
            AppColor::grey, body);
        cancel->setObjectName(QStringLiteral("refuseCancel"));
        buttons->addWidget(submit);
        buttons->addWidget(cancel);
        column->addLayout(buttons);
        return body;
      },
      false);
}
