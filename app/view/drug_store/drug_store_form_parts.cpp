/*
 * Supplies the widgets that the invoice screens have in common: number fields, the refresh button,
 * the option and empty views of the menus, and the switch between stacked pages. The functions
 * keep no state of their own; what a widget needs later is captured in its connections or handed
 * to it when it is made.
 */
#include "view/drug_store/drug_store_form_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/design/action_buttons.h"
#include "model/design/choice_row.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_reload.h"
#include "model/function/arabic_number_formatter.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/kept_palette.h"
#include "widgets/plain_text.h"

namespace {

// Only the font comes from `style`; the colour is passed separately, so a chosen line can have its
// own.
QLabel* styledLabel(const QString& text, const TextStyle& style, QColor color, QWidget* parent) {
  auto* label = new PlainLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  TextStyle{style.font, color}.applyTo(label);
  return label;
}

}  // namespace

// Validator, onChanged and form are optional: the invoice check passes none of them, so its fields
// belong to no form.
CustomTextFormField* numberField(const NumberFieldArgs& args, QWidget* parent) {
  CustomTextFormFieldArgs field;
  field.controller = args.controller;
  field.labelText = args.label;
  field.keyboardType = KeyboardType::number;
  field.maxLines = 1;
  field.readOnly = args.readOnly;
  field.validator = args.validator;
  field.onChanged = args.onChanged;
  field.inputFormatters = std::vector<TextInputFormatter>{ArabicToWesternNumberFormatter()};
  field.form = args.form;
  auto* made = new CustomTextFormField(field, parent);
  made->lineEdit()->setObjectName(QString::fromLatin1(args.name));
  return made;
}

// Made without a parent; the field that receives it as its prefix button has to take it over.
QToolButton* refreshButton(const char* name, std::function<void()> onClick) {
  QToolButton* button = reloadButton(name, nullptr);
  button->setToolTip(QStringLiteral("Refresh the list"));
  // The icon is drawn in a fixed colour and cannot follow the theme, so it is painted now and
  // again on each theme change.
  const auto paint = [button] {
    const QColor mark =
        Appearance::instance().isDark() ? AppColor::peach : QColor(0x61, 0x61, 0x61);
    button->setIcon(glyphIcon(AppIcons::solid(0xF2F9, QStringLiteral("\u21BB")), mark, 20));
  };
  paint();
  // With the button as context the connection ends when the button is deleted, so `paint` never
  // runs with a dangling pointer.
  QObject::connect(&Appearance::instance(), &Appearance::themeChanged, button, paint);
  QObject::connect(button, &QToolButton::clicked, button, std::move(onClick));
  return button;
}

QWidget* optionView(const QString& title,
                    const QString& subtitle,
                    const QString& trailing,
                    bool selected) {
  const ChoiceColors colors = choiceColors(selected);
  const QColor text = colors.text;
  const QColor muted = colors.detail;
  auto* line = new QWidget;
  line->setObjectName(QStringLiteral("optionLine"));
  // From right to left, the title column stands at the right and the trailing text at the left
  // edge.
  line->setLayoutDirection(Qt::RightToLeft);
  fillChoiceGround(line, colors);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(12, 4, 12, 4);
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  column->addWidget(styledLabel(title, fontStyle15Bold(), text, line));
  // An empty subtitle or trailing text adds no label, so it leaves no gap either.
  if (!subtitle.isEmpty()) {
    column->addWidget(styledLabel(subtitle, fontStyle15Grey(), muted, line));
  }
  row->addLayout(column, 1);
  if (!trailing.isEmpty()) {
    row->addWidget(styledLabel(trailing, fontStyle15(), text, line));
  }
  return line;
}

QWidget* notFoundView(const QString& text,
                      const QString& reloadText,
                      const char* reloadName,
                      std::function<void()> onReload) {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(8, 12, 8, 12);
  column->setSpacing(10);
  auto* label = new PlainLabel(text, view);
  label->setObjectName(QStringLiteral("notFoundText"));
  label->setAlignment(Qt::AlignCenter);
  fontStyle15Bold().applyTo(label);
  column->addWidget(label);
  // `reloadName` and `onReload` are used only if there is a button to give them to.
  if (!reloadText.isEmpty()) {
    auto* button = new CustomActionButton(reloadText, std::move(onReload), AppColor::peach, view);
    button->setObjectName(QString::fromLatin1(reloadName));
    column->addWidget(button, 0, Qt::AlignHCenter);
  }
  return view;
}

// A stack asks for the height of its tallest page, except for pages whose vertical policy is
// Ignored. With pages of 40 and 120 pixels, showing the first one gives a height of 40 instead of
// 120. `page` has to be in the stack already.
void showPage(QStackedWidget* stack, QWidget* page) {
  for (int i = 0; i < stack->count(); ++i) {
    QWidget* each = stack->widget(i);
    each->setSizePolicy(QSizePolicy::Preferred,
                        each == page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
  }
  stack->setCurrentWidget(page);
  // The surrounding layout has to ask for the new height, since the policies of the pages decide
  // it.
  stack->updateGeometry();
}
