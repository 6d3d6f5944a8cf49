#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class CustomTextFormField;
class FormKey;
class QStackedWidget;
class QToolButton;
class QWidget;
class TextEditingController;

// Small pieces of the invoice form. Every widget is owned by its Qt parent.

// A digits-only field (Arabic-Indic digits become ASCII ones) labelled
// `label`, its line edit named `name`.
struct NumberFieldArgs {
  TextEditingController* controller = nullptr;
  QString label;
  const char* name = "";
  std::function<std::optional<QString>(const QString&)> validator{};
  std::function<void(const QString&)> onChanged{};
  bool readOnly = false;
  FormKey* form = nullptr;
};
CustomTextFormField* numberField(const NumberFieldArgs& args, QWidget* parent);

// The refresh button inside a choice field; a click runs `onClick`.
QToolButton* refreshButton(const char* name, std::function<void()> onClick);

// A choice's line: `title` over `subtitle` and `trailing` at the end, centred,
// right to left, in the colours of the list and of a chosen line.
QWidget* optionView(const QString& title,
                    const QString& subtitle,
                    const QString& trailing,
                    bool selected);

// The list's empty view: `text` in bold and, when `reloadText` is not empty,
// a button under it that runs `onReload`.
QWidget* notFoundView(const QString& text,
                      const QString& reloadText,
                      const char* reloadName,
                      std::function<void()> onReload);

// Shows `page` of `stack`, which then takes the height of that page alone.
void showPage(QStackedWidget* stack, QWidget* page);
