/*
 * Supplies the shared pieces of the doctor forms: a heading, text fields, choice menus and the
 * help on doctor statuses. The field and menu builders translate their parameters into an args
 * struct, attach the widget to the caller's form and name it for lookup. Menus write their choice
 * as text into a TextEditingController that they don't own. The help icon opens a dialog whose
 * Close button finds its route through a shared id.
 */
#include "view/survey/doctor_form_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "model/auth/user_rules.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/dialogs.h"
#include "model/design/elevated_buttons.h"
#include "model/list/applist.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/navigator.h"
#include "widgets/plain_text.h"

namespace {

class StatusHelpIcon : public QToolButton {
 public:
  explicit StatusHelpIcon(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("statusHelp"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(20, 20));
    setToolTip(QStringLiteral("Dr's Status"));
    setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    restyle();
    connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
    connect(this, &QToolButton::clicked, this, [] { showStatusHelp(); });
  }

 private:
  // The icon is a picture drawn in a fixed colour, so it has to be drawn again whenever the theme
  // changes.
  void restyle() {
    const QColor colour = Appearance::instance().isDark() ? AppColor::peach : QColor(Qt::black);
    setIcon(glyphIcon(AppIcons::circleQuestion(), colour, 20));
  }
};

// `routeId` may still be -1 while this body is being built. The Close button shares the pointer
// and reads the number at the click, by which time showStatusHelp() has stored it.
QWidget* statusHelpBody(std::shared_ptr<int> routeId) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* intro =
      new PlainLabel(QStringLiteral("Here are the different statuses for the doctor:"), body);
  intro->setObjectName(QStringLiteral("statusIntro"));
  intro->setWordWrap(true);
  fontStyle15Grey().applyTo(intro);
  column->addWidget(intro);
  for (const QString& status : AppList::drStatus()) {
    auto* box = new PlainLabel(getStatusDescription(status), body);
    box->setObjectName(QStringLiteral("statusBox"));
    box->setWordWrap(true);
    box->setContentsMargins(12, 8, 12, 8);
    // Takes just the font from the style, since the text colour is set by the style sheet below.
    box->setFont(fontStyle15().font);
    // The box keeps its light fill in both modes, so its text stays dark.
    box->setStyleSheet(QStringLiteral("QLabel#statusBox { background: %1; color: black;"
                                      " border-radius: 8px; }")
                           .arg(AppColor::peach.lighter(108).name()));
    column->addWidget(box);
  }
  auto* close = new CustomElevatedButton(
      QStringLiteral("Close"),
      [routeId] {
        // Closes by id rather than closing the top route, so a route opened above the dialog is
        // not closed by mistake. A negative id means that none has been stored, and the click does
        // nothing.
        if (Navigator* navigator = Navigator::root(); navigator && *routeId >= 0) {
          navigator->closeRoute(*routeId);
        }
      },
      body);
  close->setObjectName(QStringLiteral("statusClose"));
  column->addSpacing(4);
  column->addWidget(close, 0, Qt::AlignHCenter);
  return body;
}

}  // namespace

DoctorFormHeading::DoctorFormHeading(const QString& first, const QString& second, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("formHeading"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 4);
  column->setSpacing(6);
  text_ = new PlainLabel(first + QLatin1Char('\n') + second, this);
  text_->setObjectName(QStringLiteral("headingText"));
  text_->setAlignment(Qt::AlignCenter);
  text_->setWordWrap(true);
  arrow_ = new QLabel(this);
  arrow_->setObjectName(QStringLiteral("headingArrow"));
  arrow_->setAlignment(Qt::AlignCenter);
  column->addWidget(text_);
  column->addWidget(arrow_);
  restyle();
}

void DoctorFormHeading::restyle() {
  // Read once and used for both, so the arrow is drawn in the same colour as the text.
  const TextStyle style = fontStyle20w500();
  style.applyTo(text_);
  arrow_->setPixmap(glyphPixmap(AppIcons::arrowDown(), style.color, 24, devicePixelRatioF()));
}

CustomTextFormField* doctorTextField(TextEditingController* text,
                                     const QString& hint,
                                     const char* name,
                                     bool required,
                                     FormKey* form,
                                     QWidget* parent) {
  CustomTextFormFieldArgs args;
  args.controller = text;
  args.hintText = hint;
  args.maxLines = 1;
  // An optional field gets no validator at all, yet it still belongs to the form.
  if (required) {
    args.validator = [](const QString& value) { return validRequired(value); };
  }
  args.form = form;
  auto* field = new CustomTextFormField(args, parent);
  field->lineEdit()->setObjectName(QString::fromLatin1(name));
  return field;
}

// choice.selected only sets the menu's initial item; this function does not copy it to the target,
// so a caller that needs the text there from the start must set it.
CustomDropMenu* doctorChoiceMenu(const DoctorChoice& choice, FormKey* form, QWidget* parent) {
  CustomDropMenuArgs args;
  args.items = variantsOf(choice.items);
  args.selectedItem = choice.selected;
  // A guarded pointer, because the menu can outlive the text it writes to; once the target is
  // destroyed, a change is dropped.
  QPointer<TextEditingController> target(choice.target);
  args.onChanged = [target](const QVariant& item) {
    if (target) {
      target->setText(item.toString());
    }
  };
  // The message is copied, as `choice` is the caller's and may be gone when the form is validated.
  // No selection is an invalid QVariant and yields the message; an item holding an empty string is
  // valid and passes.
  args.validator = [message = choice.message](const QVariant& item) -> std::optional<QString> {
    if (item.isValid()) {
      return std::nullopt;
    }
    return message;
  };
  args.showSearchBox = choice.showSearchBox;
  args.common.hintText = choice.hint;
  args.common.prefixIconButton = choice.prefixButton;
  args.common.form = form;
  auto* menu = new CustomDropMenu(std::move(args), parent);
  menu->setObjectName(QString::fromLatin1(choice.name));
  return menu;
}

CustomDropMenuMulti* daysOffMenu(TextEditingController* off,
                                 const QString& title,
                                 const QString& hint,
                                 const QStringList& selected,
                                 bool required,
                                 FormKey* form,
                                 QWidget* parent) {
  CustomDropMenuMultiArgs args;
  args.items = variantsOf(AppList::dayOff());
  args.selectedItems = variantsOf(selected);
  QPointer<TextEditingController> target(off);
  args.onChanged = [target](const QVariantList& chosen) {
    if (target) {
      // The days are stored as one text: Friday and Saturday chosen give "Friday, Saturday", and
      // clearing the choice gives an empty text.
      target->setText(textsOf(chosen).join(QStringLiteral(", ")));
    }
  };
  if (required) {
    // Asks validRequired() about an empty string when no day is chosen, so the menu reports the
    // same error as an empty required text field.
    args.validator = [](const QVariantList& chosen) -> std::optional<QString> {
      return chosen.isEmpty() ? validRequired(QString()) : std::nullopt;
    };
  }
  args.title = title;
  args.common.hintText = hint;
  args.common.form = form;
  auto* menu = new CustomDropMenuMulti(std::move(args), parent);
  menu->setObjectName(QStringLiteral("off"));
  return menu;
}

QToolButton* statusHelpButton(QWidget* parent) {
  return new StatusHelpIcon(parent);
}

QString getStatusDescription(const QString& status) {
  return AppList::drStatusDescription(status);
}

void showStatusHelp() {
  // Shared between this function and the body's Close button, because the id is known only when
  // dialogWithBody() returns. Until then -1 marks it as not set.
  auto routeId = std::make_shared<int>(-1);
  *routeId = dialogWithBody(DialogType::noHeader, QStringLiteral("Dr's Status"), QString(),
                            [routeId] { return statusHelpBody(routeId); });
}
