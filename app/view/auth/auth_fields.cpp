/*
 * Builds the input fields the account screens share, and the eye that uncovers a password. Both
 * field functions collect their settings in one argument struct and return the new field to the
 * caller, who also supplies the text controller and the form. The eye has to exist before its
 * field, since passwordField() takes it as the suffix. showPassword() then sets the echo mode and
 * the icon together, and has to be called again when the hidden state or the theme changes.
 */
#include "auth_fields.h"

#include <QLineEdit>
#include <QToolButton>

#include "model/auth/validauth.h"
#include "model/design/custom_text_form_field.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"

CustomTextFormField* emailField(TextEditingController* controller,
                                FormKey* form,
                                const QString& hint,
                                std::optional<FontGlyph> prefixIcon,
                                QWidget* parent) {
  CustomTextFormFieldArgs args;
  args.controller = controller;
  args.hintText = hint;
  args.prefixIcon = std::move(prefixIcon);
  args.keyboardType = KeyboardType::emailAddress;
  args.maxLines = 1;
  args.validator = [](const QString& value) {
    return validInput(value, 2, 50, QStringLiteral("email"));
  };
  args.form = form;
  auto* field = new CustomTextFormField(args, parent);
  // The name goes to the inner line edit, not to the field around it, so a search by object name
  // finds the widget that holds the text.
  field->lineEdit()->setObjectName(QStringLiteral("email"));
  return field;
}

CustomTextFormField* passwordField(TextEditingController* controller,
                                   FormKey* form,
                                   const QString& hint,
                                   std::optional<FontGlyph> prefixIcon,
                                   QToolButton* eye,
                                   std::function<std::optional<QString>(const QString&)> validator,
                                   const QString& name,
                                   QWidget* parent) {
  CustomTextFormFieldArgs args;
  args.controller = controller;
  args.hintText = hint;
  args.prefixIcon = std::move(prefixIcon);
  args.suffixIcon = eye;
  args.obscureText = true;
  args.maxLines = 1;
  args.validator = std::move(validator);
  args.form = form;
  auto* field = new CustomTextFormField(args, parent);
  field->lineEdit()->setObjectName(name);
  return field;
}

QToolButton* eyeButton(const QString& name, std::function<void()> onClick) {
  // Made without a parent; the caller hands it to passwordField(), which places it.
  auto* eye = new QToolButton;
  eye->setObjectName(name);
  eye->setAutoRaise(true);
  eye->setCursor(Qt::PointingHandCursor);
  // Without focus of its own, the eye leaves the cursor in the password field when clicked, and
  // Tab passes over it.
  eye->setFocusPolicy(Qt::NoFocus);
  // With the button as context, the connection ends when the button does. Whatever `onClick`
  // captures must stay valid until then.
  QObject::connect(eye, &QToolButton::clicked, eye, [onClick = std::move(onClick)] { onClick(); });
  return eye;
}

void showPassword(QLineEdit* edit, QToolButton* eye, bool hidden) {
  edit->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
  const QColor iconColor = Appearance::instance().isDark() ? AppColor::peach : QColor(Qt::black);
  // The icon tells what a click will do, not the present state: the open eye while the password is
  // hidden, the crossed one while it is readable. The colour is drawn into the icon, so a theme
  // change needs a new one.
  eye->setIcon(glyphIcon(hidden ? AppIcons::eye() : AppIcons::eyeSlash(), iconColor, 20));
  eye->setIconSize(QSize(20, 20));
}
