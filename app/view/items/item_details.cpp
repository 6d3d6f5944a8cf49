/*
 * Shows the detail records of one product as cards in a scrolled column, behind a waiting page
 * while the controller loads. The constructor registers the controller and prepares an empty
 * column. refresh() then switches the page and, when the number of records differs from the number
 * last built, replaces the cards with one per record.
 */
#include "view/items/item_details.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "control/items/items_details_con.h"
#include "model/design/custome_image.h"
#include "model/design/list_rows.h"
#include "model/design/responsive_design.h"
#include "model/design/screen_column.h"
#include "model/design/waiting_indicator.h"
#include "model/function/upload_address.h"
#include "state/services.h"
#include "view/users/tap_handler.h"

namespace {

constexpr int kDetailsPictureHeight = 150;

}  // namespace

ItemDetails::ItemDetails(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("ItemDetails"));
  controller_ = Services::instance().put(std::make_shared<ItemsDetailsCon>());
  follow(controller_);
  // The title is read once, right after the controller is registered; refresh() does not update
  // it.
  QVBoxLayout* layout = screenColumn(this, controller_->name, true);
  stack_ = new QStackedWidget(this);
  // The order of the pages matters: refresh() selects them by index, 0 for this indicator and 1
  // for the cards.
  stack_->addWidget(new WaitingIndicator(50, Qt::AlignCenter, stack_));
  auto* area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->viewport()->setAutoFillBackground(false);
  cards_ = new QWidget;
  cards_->setObjectName(QStringLiteral("productDetails"));
  column_ = new QVBoxLayout(cards_);
  column_->setContentsMargins(0, 8, 0, 16);
  column_->setSpacing(8);
  // This stretch stays the last item of the column. It keeps the cards at the top, and cards()
  // passes over it because its widget() is null.
  column_->addStretch(1);
  area->setWidget(cards_);
  stack_->addWidget(new ResponsiveDesign(area, stack_));
  layout->addWidget(stack_, 1);
  refresh();
}

// `index` must be a valid position in the controller's details, as it is not checked. The card is
// returned without a parent; inserting it into the column gives it one.
QWidget* ItemDetails::detailsCard(int index) {
  const ItemsModel& item = controller_->details[index];
  auto* card = new TappableCard({}, 8);
  card->setObjectName(QStringLiteral("productDetailsCard"));
  auto* column = new QVBoxLayout(card->card());
  column->setContentsMargins(0, 0, 0, 8);
  column->setSpacing(0);
  // The list's picture, whatever the details answer names.
  const QString address = uploadAddress(QStringLiteral("products"), controller_->image);
  auto* picture = new CustomeImage(address, kDetailsPictureHeight, std::nullopt, card->card());
  picture->setObjectName(QStringLiteral("productDetailsPicture"));
  picture->setCursor(Qt::PointingHandCursor);
  auto controller = controller_;
  // The callback holds its own copies of the controller pointer and the address, so it depends on
  // neither this screen nor the local variables.
  onTap(picture, [controller, address] { controller->openImage(address); });
  column->addWidget(picture);
  const std::pair<const char*, std::optional<QString>> rows[] = {
      {"Scientific Name", item.proScien}, {"Dose", item.proDose},
      {"Price", item.proPrice},           {"Dosage Form", item.proDosage},
      {"Packaging", item.proQuan},        {"Quantity per box", item.proBox},
      {"Benefits", item.proBenefit}};
  for (const auto& [label, value] : rows) {
    // A missing value still gets its row, with empty text, so each card has the same seven rows in
    // the same order.
    column->addWidget(
        new CustomListTile(QString::fromLatin1(label), value.value_or(QString()), card->card()));
  }
  return card;
}

QList<QWidget*> ItemDetails::cards() const {
  QList<QWidget*> shown;
  for (int i = 0; i < column_->count(); ++i) {
    if (QWidget* widget = column_->itemAt(i)->widget()) {
      shown << widget;
    }
  }
  return shown;
}

void ItemDetails::refresh() {
  stack_->setCurrentIndex(controller_->isLoading ? 0 : 1);
  // shownCards_ starts at -1, so the first finished load passes this test even with no records: 0
  // differs from -1.
  if (controller_->isLoading || shownCards_ == controller_->details.size()) {
    return;
  }
  // The details come once: their cards are built when they arrive.
  for (QWidget* card : cards()) {
    // Deleting a widget also removes its item from the layout. The loop is not disturbed, because
    // cards() returned a separate list.
    delete card;
  }
  for (int i = 0; i < controller_->details.size(); ++i) {
    // Inserting at `i` keeps the stretch behind the cards: three records take positions 0, 1 and 2
    // and push it to 3.
    column_->insertWidget(i, detailsCard(i));
  }
  shownCards_ = static_cast<int>(controller_->details.size());
}
