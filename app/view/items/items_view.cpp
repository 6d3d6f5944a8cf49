/*
 * Shows the product catalogue in a stack of three pages: a waiting indicator, a no-data picture,
 * and a search field above a card list. The controller holds the search text, the products to show
 * and the page to display. refresh() passes on the row count and the page, while the list obtains
 * the content of a card through a callback that reads the controller.
 */
#include "view/items/items_view.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/items/items_con.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/responsive_design.h"
#include "model/design/screen_column.h"
#include "model/design/waiting_indicator.h"
#include "model/function/status_picture.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/services.h"
#include "view/items/product_card.h"
#include "widgets/card_list.h"

ItemsView::ItemsView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("ItemsView"));
  controller_ = Services::instance().put(std::make_shared<ItemsCon>());
  follow(controller_);
  QVBoxLayout* layout = screenColumn(this, QStringLiteral("Products"), false);
  stack_ = new QStackedWidget(this);
  // The order in which pages are added must match the numeric values of the controller's `shown`,
  // which refresh() casts straight to an index: 0 waiting, 1 picture, 2 catalogue.
  stack_->addWidget(new WaitingIndicator(50, Qt::AlignCenter, stack_));
  auto* failed = new QWidget(stack_);
  auto* centre = new QVBoxLayout(failed);
  auto* picture = new StatusPicture(QStringLiteral(":/assets/img/No_data.png"), failed);
  picture->setObjectName(QStringLiteral("statusPicture"));
  centre->addWidget(picture, 0, Qt::AlignCenter);
  stack_->addWidget(failed);
  // catalogue() also sets list_, which refresh() uses without a check, so it has to run before the
  // refresh() below.
  stack_->addWidget(new ResponsiveDesign(catalogue(), stack_));
  layout->addWidget(stack_, 1);
  refresh();
}

QWidget* ItemsView::catalogue() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(0);
  auto* clear = new QToolButton;
  clear->setObjectName(QStringLiteral("clearProductSearch"));
  clear->setAutoRaise(true);
  clear->setCursor(Qt::PointingHandCursor);
  // Without a focus policy the button does not take the keyboard focus when clicked, so the cursor
  // can stay in the search field.
  clear->setFocusPolicy(Qt::NoFocus);
  clear->setIconSize(QSize(16, 16));
  clear->setIcon(glyphIcon(AppIcons::xmark(), AppColor::grey, 16));
  auto controller = controller_;
  connect(clear, &QToolButton::clicked, this, [controller] { detach(controller->clearSearch()); });
  // The field receives a pointer to the controller's own search text, not a copy of it.
  search_ = new CustomTextFormField({.controller = &controller_->search,
                                     .labelText = QStringLiteral("Search"),
                                     .prefixIcon = AppIcons::magnifier(),
                                     .suffixIcon = clear,
                                     .maxLines = 1},
                                    page);
  search_->lineEdit()->setObjectName(QStringLiteral("productSearch"));
  column->addWidget(search_);
  CardList::Layout look;
  // The row height comes from the card class, so a change of kHeight reaches the list as well.
  look.rowHeight = ProductCard::kHeight;
  look.spacing = 4;
  list_ = new CardList(
      look, [](QWidget* parent) { return new ProductCard(parent); },
      [this](QWidget* card, int row) {
        // The cast holds because the callback above makes every card of this list a ProductCard.
        // value() gives a default product for a row out of range instead of reading past the end.
        static_cast<ProductCard*>(card)->showProduct(controller_->shownItems.value(row));
      },
      page);
  list_->setObjectName(QStringLiteral("products"));
  connect(list_, &CardList::tapped, this, [controller](int row) { controller->openDetails(row); });
  column->addWidget(list_, 1);
  return page;
}

int ItemsView::shownPage() const {
  return stack_->currentIndex();
}

// The row count is set before the page is switched, so the catalogue has its new length by the
// time it appears.
void ItemsView::refresh() {
  list_->setCount(static_cast<int>(controller_->shownItems.size()));
  stack_->setCurrentIndex(static_cast<int>(controller_->shown));
}
