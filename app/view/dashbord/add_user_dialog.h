#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <functional>
#include <optional>

class FormKey;
class TextEditingController;

// "Add New User": the question, then a form of one e-mail field on `email`
// (registered with `form`, checked by `validator`) and the button "Add" that
// runs `onAdd`. Shown on the root navigator; returns its route id (-1
// without one). The controller may go first: the field then edits nothing.
int showAddUserDialog(TextEditingController* email,
                      FormKey* form,
                      std::function<std::optional<QString>(const QString&)> validator,
                      std::function<QCoro::Task<>()> onAdd);
