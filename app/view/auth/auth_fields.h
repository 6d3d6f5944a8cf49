#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "widgets/font_icon.h"

class CustomTextFormField;
class FormKey;
class QLineEdit;
class QToolButton;
class QWidget;
class TextEditingController;

// The e-mail field of the account screens: one line, the e-mail keyboard and
// validInput with 2 to 50 characters of type "email"; its line edit is named
// "email".
CustomTextFormField* emailField(TextEditingController* controller,
                                FormKey* form,
                                const QString& hint,
                                std::optional<FontGlyph> prefixIcon,
                                QWidget* parent);

// A password field: one line, shown as dots until showPassword() says
// otherwise, `eye` behind it; its line edit is named `name`.
CustomTextFormField* passwordField(TextEditingController* controller,
                                   FormKey* form,
                                   const QString& hint,
                                   std::optional<FontGlyph> prefixIcon,
                                   QToolButton* eye,
                                   std::function<std::optional<QString>(const QString&)> validator,
                                   const QString& name,
                                   QWidget* parent);

// The eye button behind a password field, named `name`, running `onClick`.
QToolButton* eyeButton(const QString& name, std::function<void()> onClick);

// Shows the password as dots while `hidden`, in the clear otherwise, with the
// matching eye in the colour of the mode in effect.
void showPassword(QLineEdit* edit, QToolButton* eye, bool hidden);
