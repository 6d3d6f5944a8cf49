/*
 * Adapts shared layout and drop-down helpers for the MSL screens. The column and card calls are
 * passed straight on, while mslChoiceMenu() turns a text-based MslChoice into the QVariant-based
 * arguments of CustomDropMenu.
 */
#include "view/msl/msl_form_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "model/design/custom_drop_menu.h"
#include "model/design/screen_column.h"

QVBoxLayout* mslScreenColumn(QWidget* screen, const QString& title, bool isBack) {
  return screenColumn(screen, title, isBack);
}

QVBoxLayout* mslFormCard(QWidget* screen, QVBoxLayout* outer) {
  return formCard(screen, outer);
}

QVariant chosenItem(const QString& text) {
  return text.isEmpty() ? QVariant() : QVariant(text);
}

CustomDropMenu* mslChoiceMenu(MslChoice choice, FormKey* form, QWidget* parent) {
  CustomDropMenuArgs args;
  args.items = variantsOf(choice.items);
  args.selectedItem = chosenItem(choice.selected);
  // `onChosen` is called without a check, so each MslChoice must set it. An invalid item reaches
  // it as an empty text.
  args.onChanged = [onChosen = std::move(choice.onChosen)](const QVariant& item) {
    onChosen(item.toString());
  };
  args.validator = [message = choice.message](const QVariant& item) -> std::optional<QString> {
    if (!item.isValid() || item.toString().isEmpty()) {
      return message;
    }
    return std::nullopt;
  };
  args.common.hintText = choice.hint;
  args.common.form = form;
  auto* menu = new CustomDropMenu(std::move(args), parent);
  menu->setObjectName(QString::fromLatin1(choice.name));
  return menu;
}
