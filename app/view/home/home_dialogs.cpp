/*
 * Builds and opens three prompts: the late-entry settings, a contact form and the sign-out
 * question. The first two are content builders passed to the root navigator, which hands them a
 * close callback; without a root navigator nothing opens. The widgets take their first values from
 * the controller and write input straight back to it, so closing carries no result. The callbacks
 * hold shares of the controller, and whatever showDialog or signOut returns is detached, so no
 * caller waits.
 */
#include "view/home/home_dialogs.h"

#include <QLabel>
#include <QVBoxLayout>

#include "control/home/home_page_con.h"
#include "model/design/action_buttons.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/dialogs.h"
#include "model/function/alert_exit.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "widgets/animated_dialog_frame.h"
#include "widgets/plain_text.h"

namespace {

// Evaluated each time a dialog is built, so every opening takes the theme of that moment.
QColor dialogBackground() {
  return Appearance::instance().isDark() ? AppColor::darkCanvas : QColor(Qt::white);
}

QLabel* centredLabel(const QString& text,
                     const TextStyle& style,
                     const char* name,
                     QWidget* parent) {
  auto* label = new PlainLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  style.applyTo(label);
  return label;
}

QVariantList textsOf(const QStringList& texts) {
  QVariantList items;
  for (const QString& text : texts) {
    items << text;
  }
  return items;
}

// Wraps the variant-based CustomDropMenu for plain strings: the texts go in as variants and the
// picked item comes back as a string. `onChosen` is called unchecked and must not be empty, since
// calling an empty std::function throws.
CustomDropMenu* choice(const char* name,
                       const QString& hint,
                       const QStringList& texts,
                       const QString& selected,
                       std::function<void(const QString&)> onChosen,
                       QWidget* parent) {
  CustomDropMenuArgs args;
  args.items = textsOf(texts);
  // An empty text stands for no choice, so selectedItem then keeps its default.
  if (!selected.isEmpty()) {
    args.selectedItem = selected;
  }
  args.onChanged = [onChosen = std::move(onChosen)](const QVariant& item) {
    onChosen(item.toString());
  };
  args.common.hintText = hint;
  auto* menu = new CustomDropMenu(args, parent);
  menu->setObjectName(QLatin1String(name));
  return menu;
}

QWidget* lateEntryContent(const std::shared_ptr<HomePageCon>& con,
                          const std::function<void(const QVariant&)>& close) {
  auto* frame = new AnimatedDialogFrame(AnimatedDialogFrame::Kind::noHeader, dialogBackground());
  frame->setObjectName(QStringLiteral("lateEntryDialog"));
  QVBoxLayout* layout = frame->contentLayout();
  layout->addWidget(centredLabel(QStringLiteral("Change Database Time"), fontStyle18bold(),
                                 "dialogTitle", frame));
  QStringList days;
  // Only the first part of each entry, its text, goes into the menu, so chooseDay receives that
  // text and not the rest of the entry.
  for (const auto& day : con->dayChoices) {
    days << day.first;
  }
  QStringList colors;
  for (const HomePageCon::ColorChoice& color : con->colorChoices) {
    colors << color.name;
  }
  layout->addWidget(centredLabel(QStringLiteral("Change Day"), fontStyle15Bold(), "label", frame));
  layout->addWidget(choice(
      "lateEntryDay", QStringLiteral("Day"), days, con->lateEntryDay(),
      [con](const QString& text) { con->chooseDay(text); }, frame));
  layout->addWidget(
      centredLabel(QStringLiteral("Change Hour (24h)"), fontStyle15Bold(), "label", frame));
  layout->addWidget(choice(
      "lateEntryHour", QStringLiteral("Hour (24h)"), con->hourLabels, con->lateEntryHour(),
      [con](const QString& text) { con->chooseHour(text); }, frame));
  layout->addWidget(
      centredLabel(QStringLiteral("Change Color"), fontStyle15Bold(), "label", frame));
  layout->addWidget(choice(
      "lateEntryColor", QStringLiteral("Color"), colors, con->lateEntryColor(),
      [con](const QString& text) { con->chooseColor(text); }, frame));
  // The lambda copies `close`, because the reference parameter may not outlive this call. It
  // passes an invalid QVariant, as the choices have already gone to the controller.
  auto* closeButton = new CustomActionButton(
      QStringLiteral("Close"), [close] { close(QVariant()); }, AppColor::peach, frame);
  closeButton->setObjectName(QStringLiteral("lateEntryClose"));
  closeButton->setMinimumWidth(140);
  layout->addSpacing(6);
  layout->addWidget(closeButton, 0, Qt::AlignHCenter);
  return frame;
}

// Both inputs share one form key and keep their text in the controller's own text controllers, so
// sendContact needs no argument from the dialog.
QWidget* contactContent(const std::shared_ptr<HomePageCon>& con) {
  auto* frame = new AnimatedDialogFrame(AnimatedDialogFrame::Kind::info, dialogBackground());
  frame->setObjectName(QStringLiteral("contactUsDialog"));
  frame->setHeaderIcon(glyphPixmap(AppIcons::phoneVolume(), AppColor::peach, 56));
  QVBoxLayout* layout = frame->contentLayout();
  layout->addWidget(
      centredLabel(QStringLiteral("Contact Us"), fontStyle18bold(), "dialogTitle", frame));
  CustomDropMenuArgs type;
  type.items = textsOf(
      {QStringLiteral("Issue Report"), QStringLiteral("Feedback"), QStringLiteral("Suggestion")});
  // A type already held by the controller is shown as selected when the dialog opens.
  const QString chosen = con->contactTypeController->text();
  if (!chosen.isEmpty()) {
    type.selectedItem = chosen;
  }
  type.onChanged = [con](const QVariant& item) {
    con->contactTypeController->setText(item.toString());
  };
  // Treats a missing choice (an invalid variant) and an empty text alike; nullopt reports no
  // error.
  type.validator = [](const QVariant& item) -> std::optional<QString> {
    if (!item.isValid() || item.toString().isEmpty()) {
      return QStringLiteral("This is required");
    }
    return std::nullopt;
  };
  type.common.hintText = QStringLiteral("Type of message");
  type.common.form = &con->contactFormKey;
  auto* typeMenu = new CustomDropMenu(type, frame);
  typeMenu->setObjectName(QStringLiteral("contactType"));
  layout->addWidget(typeMenu);
  CustomTextFormFieldArgs message;
  // The field gets raw pointers here and for the form key, and no share of `con`. The callbacks of
  // the type menu and the send button hold the shares that keep the controller alive.
  message.controller = con->contactMessageController.get();
  message.hintText = QStringLiteral("Message");
  message.keyboardType = KeyboardType::multiline;
  message.maxLines = 10;
  message.form = &con->contactFormKey;
  auto* messageField = new CustomTextFormField(message, frame);
  messageField->editor()->setObjectName(QStringLiteral("contactMessage"));
  layout->addWidget(messageField);
  // Returns what sendContact gives back, so the button receives it instead of it being dropped.
  auto* send = new ButtonDownload(
      QStringLiteral("Send"), [con] { return con->sendContact(); }, AppColor::peach, false, frame);
  send->button()->setObjectName(QStringLiteral("contactSend"));
  send->button()->setMinimumWidth(200);
  layout->addWidget(send);
  return frame;
}

}  // namespace

void showLateEntryDialog(std::shared_ptr<HomePageCon> con) {
  if (Navigator* navigator = Navigator::root()) {
    // The builder holds its own copy of `con`, so the controller still exists whenever the
    // navigator runs it.
    detach(navigator->showDialog([con](std::function<void(const QVariant&)> close) {
      return lateEntryContent(con, close);
    }));
  }
}

void showContactUsDialog(std::shared_ptr<HomePageCon> con) {
  if (Navigator* navigator = Navigator::root()) {
    detach(navigator->showDialog([con](std::function<void(const QVariant&)> close) {
      // Kept after the dialog has gone: closing a closed route does nothing.
      con->closeContactDialog = [close] { close(QVariant()); };
      return contactContent(con);
    }));
  }
}

// Passes the question to dialogWithBtn without looking up the navigator here. The "Yes" handler
// holds `con` until the answer comes and starts signOut without waiting for it; the "No" handler
// touches only the snackbars.
void askSignOut(std::shared_ptr<HomePageCon> con) {
  dialogWithBtn(
      DialogType::question, QStringLiteral("Are you sure to sign out"), QStringLiteral("Yes"),
      [con] { detach(con->signOut()); }, QStringLiteral("No"), [] { dismissAllSnackbars(); });
}
