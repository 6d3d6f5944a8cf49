#include "view/msl/msl_form_parts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "model/design/card_frame.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/my_app_bar.h"

namespace {

constexpr int kMslFormWidth = 700;

}  // namespace

QVBoxLayout* mslScreenColumn(QWidget* screen, const QString& title, bool isBack) {
  screen->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(screen);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new MyAppBar(title, isBack, std::nullopt, nullptr, 70, screen));
  return layout;
}

QVBoxLayout* mslFormCard(QWidget* screen, QVBoxLayout* outer) {
  auto* area = new QScrollArea(screen);
  area->setObjectName(QStringLiteral("mslFormScroll"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->viewport()->setAutoFillBackground(false);
  auto* page = new QWidget;
  auto* rows = new QVBoxLayout(page);
  rows->setContentsMargins(8, 8, 8, 16);
  auto* centre = new QHBoxLayout;
  rows->addLayout(centre);
  rows->addStretch(1);  // the card is as tall as its fields
  auto* card = new CardFrame(page);
  card->setMaximumWidth(kMslFormWidth);
  centre->addStretch();
  centre->addWidget(card, 1);
  centre->addStretch();
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(8, 14, 8, 18);
  column->setSpacing(0);
  area->setWidget(page);
  outer->addWidget(area, 1);
  return column;
}

QVariant chosenItem(const QString& text) {
  return text.isEmpty() ? QVariant() : QVariant(text);
}

CustomDropMenu* mslChoiceMenu(MslChoice choice, FormKey* form, QWidget* parent) {
  CustomDropMenuArgs args;
  args.items = variantsOf(choice.items);
  args.selectedItem = chosenItem(choice.selected);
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
