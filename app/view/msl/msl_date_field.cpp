/*
 * Makes a read-only text field whose value comes from the date picker instead of the keyboard. A
 * tap starts the picker on the same controller that the field shows, so the chosen date appears
 * there without further wiring.
 */
#include "view/msl/msl_date_field.h"

#include <QLineEdit>

#include "model/design/custom_text_form_field.h"
#include "model/function/date_pick.h"
#include "model/theme/app_icons.h"
#include "state/async.h"

CustomTextFormField* mslDateField(TextEditingController* date,
                                  const QString& hint,
                                  std::function<std::optional<QString>(const QString&)> validator,
                                  FormKey* form,
                                  const char* name,
                                  QWidget* parent) {
  // The tap passes on the raw `date` pointer and the picker runs detached, so the controller has
  // to outlive an open picker as well as the field.
  auto* field = new CustomTextFormField({.controller = date,
                                         .hintText = hint,
                                         .prefixIcon = AppIcons::calendar(),
                                         .keyboardType = KeyboardType::none,
                                         .maxLines = 1,
                                         .readOnly = true,
                                         .showCursor = false,
                                         .validator = std::move(validator),
                                         .onTap = [date] { detach(datePickSynf(date)); },
                                         .form = form},
                                        parent);
  field->lineEdit()->setObjectName(QString::fromLatin1(name));
  field->lineEdit()->setCursor(Qt::PointingHandCursor);
  return field;
}
