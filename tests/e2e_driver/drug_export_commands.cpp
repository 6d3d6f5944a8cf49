// The driver's verbs for the pharmacy form and the invoice export:
//   drugerror <field>   the error a form field shows: "drugerror <field> = <text>"
//                       (<field> names its line edit)
#include <QLineEdit>

#include "e2e_driver.h"
#include "model/design/custom_text_form_field.h"

namespace {

void reportDrugFieldError(const QString& name) {
  QWidget* at = e2e::findVisible<QLineEdit>(name);
  while (at && !qobject_cast<CustomTextFormField*>(at)) {
    at = at->parentWidget();
  }
  auto* field = qobject_cast<CustomTextFormField*>(at);
  e2e::report("drugerror " + name + (field ? " = " + field->errorText() : QStringLiteral(" none")));
}

}  // namespace

const e2e::Commands drugExportCommands{{"drugerror", &reportDrugFieldError}};
