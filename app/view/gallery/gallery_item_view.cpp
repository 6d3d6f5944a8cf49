/*
 * Shows a category's items as a scrolling list of cards, or a waiting indicator while they load.
 * The controller owns the items; refresh() passes on their count and picks the page, and the list
 * then asks the callbacks for row heights, cards and contents. Button presses are turned into the
 * card's current row and sent to the controller.
 */
#include "view/gallery/gallery_item_view.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "control/gallery/gallery_item_con.h"
#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"
#include "model/design/screen_column.h"
#include "model/design/waiting_indicator.h"
#include "state/services.h"
#include "view/gallery/gallery_item_card.h"
#include "widgets/card_list.h"

GalleryItemView::GalleryItemView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("GalleryItemView"));
  controller_ = Services::instance().put(std::make_shared<GalleryItemCon>());
  follow(controller_);
  QVBoxLayout* layout = screenColumn(this, QStringLiteral("Gallery"), true);
  stack_ = new QStackedWidget(this);
  stack_->addWidget(new WaitingIndicator(50, Qt::AlignCenter, stack_));
  auto* measure = new GalleryItemCard(this);
  // This card is a child of the screen but in no layout; left visible, it would be drawn over the
  // screen's corner.
  measure->hide();
  CardList::Layout look;
  // Fills the measuring card with a row's texts and returns them joined by U+001F. The separator
  // keeps different splits apart: "a", "bc" and "ab", "c" would both read "abc" without it.
  look.rowHeightOf = measuredRowHeights(measure, [this](QWidget* card, int row) {
    auto* shown = static_cast<GalleryItemCard*>(card);
    shown->showTexts(controller_->items.value(row));
    return shown->lines().join(QChar(0x1F));
  });
  look.spacing = 6;
  // The fill callback reads controller_->items when called, so refilled cards show the current
  // items.
  list_ = new CardList(
      look, [this](QWidget* parent) { return itemCard(parent); },
      [this](QWidget* card, int row) {
        static_cast<GalleryItemCard*>(card)->showItem(controller_->items.value(row));
      },
      stack_);
  list_->setObjectName(QStringLiteral("galleryItems"));
  stack_->addWidget(list_);
  layout->addWidget(stack_, 1);
  auto* add = new FloatingButtonDesign(this);
  add->setObjectName(QStringLiteral("addGalleryItem"));
  floatAtBottomRight(add);
  refresh();
}

QWidget* GalleryItemView::itemCard(QWidget* parent) {
  auto* card = new GalleryItemCard(parent);
  // A card shows another item as the list scrolls: it acts on the one it shows now.
  const auto shown = [this, card] { return list_ ? list_->rowOfCard(card) : -1; };
  auto controller = controller_;
  // The row is looked up at the press, not when connecting, because the card may have been
  // refilled since.
  connect(card, &GalleryItemCard::openPressed, this,
          [controller, shown] { controller->openDocument(shown()); });
  connect(card, &GalleryItemCard::updatePressed, this,
          [controller, shown] { controller->openUpdate(shown()); });
  connect(card, &GalleryItemCard::deletePressed, this,
          [controller, shown] { controller->confirmDelete(shown()); });
  return card;
}

bool GalleryItemView::isWaiting() const {
  return stack_->currentIndex() == 0;
}

// The count is set before the page is chosen, so the list already has its new rows when it
// replaces the indicator.
void GalleryItemView::refresh() {
  list_->setCount(static_cast<int>(controller_->items.size()));
  stack_->setCurrentIndex(controller_->isLoading ? 0 : 1);
}
