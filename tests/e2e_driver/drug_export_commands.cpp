// The driver's verbs for the pharmacy form and the invoice export:
//   drugerror <field>        the error a form field shows: "drugerror <field> = <text>"
//                            (<field> names its line edit)
//   drugpick <field> <item>  opens a drop-down whose list the backend gives,
//                            waits for the list and chooses (or ticks) the item:
//                            "chose in <field>", else "no item in <field>"
#include <QLineEdit>
#include <QPointer>

#include "e2e_driver.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/drop_menu_field.h"
#include "widgets/drop_down_model.h"
#include "widgets/drop_down_panel.h"

namespace {

void reportDrugFieldError(const QString& name) {
  QWidget* at = e2e::findVisible<QLineEdit>(name);
  while (at && !qobject_cast<CustomTextFormField*>(at)) {
    at = at->parentWidget();
  }
  auto* field = qobject_cast<CustomTextFormField*>(at);
  e2e::report("drugerror " + name + (field ? " = " + field->errorText() : QStringLiteral(" none")));
}

void pickListed(const QPointer<DropMenuField>& field, const QString& name, const QString& item) {
  DropDownPanel* panel = field ? field->panel() : nullptr;
  DropDownModel* model = panel ? panel->model() : nullptr;
  for (int row = 0; model && row < model->rowCount(); ++row) {
    if (model->index(row).data(Qt::DisplayRole).toString() == item) {
      e2e::pressRow(panel->listView(), row, [field, name] {
        if (field) {
          field->closeMenu();
        }
        e2e::report("chose in " + name);
      });
      return;
    }
  }
  if (field) {
    field->closeMenu();
  }
  e2e::report("no item in " + name);
}

void pickDrugChoice(const QString& rest) {
  const QString name = rest.section(QLatin1Char(' '), 0, 0);
  auto* field = e2e::findVisible<DropMenuField>(name);
  if (!field) {
    e2e::report("no drop-down " + name);
    return;
  }
  e2e::bringIntoView(field);  // a user opens only a field in view
  field->open();
  const QPointer<DropMenuField> guarded(field);
  const QString item = rest.section(QLatin1Char(' '), 1);
  const auto pick = [guarded, name, item] { pickListed(guarded, name, item); };
  e2e::whenReady(
      [guarded] {
        return !guarded || (guarded->panel() &&
                            guarded->panel()->listState() != DropDownPanel::ListState::loading);
      },
      pick, pick);
}

}  // namespace

const e2e::Commands drugExportCommands{{"drugerror", &reportDrugFieldError},
                                       {"drugpick", &pickDrugChoice}};
