#pragma once

#include <QString>
#include <functional>
#include <optional>

class CustomTextFormField;
class FormKey;
class QWidget;
class TextEditingController;

// The date field of the MSL forms on `date`: a calendar icon in front, no
// typing; a tap opens the date picker, which writes the date as "yyyy-M-d".
// Its line edit is named `name`. Owned by `parent`; `date` and `form` outlive
// it.
CustomTextFormField* mslDateField(TextEditingController* date,
                                  const QString& hint,
                                  std::function<std::optional<QString>(const QString&)> validator,
                                  FormKey* form,
                                  const char* name,
                                  QWidget* parent);
