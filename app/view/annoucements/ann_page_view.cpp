/*
 * Lists the user's announcements as cards and passes each card's buttons on to the controller. The
 * constructor registers the controller, sets the list inside the status view and ends with
 * refresh(), which hands the controller's status and announcement count to the two widgets. The
 * list makes its cards through the first callback and has them filled through the second,
 * fillCard().
 */
#include "view/annoucements/ann_page_view.h"

#include <QVBoxLayout>

#include "control/annucement/ann_getdata_byid.h"
#include "model/design/card_page.h"
#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"
#include "model/function/handling_widget.h"
#include "model/theme/app_icons.h"
#include "state/async.h"
#include "state/services.h"
#include "view/annoucements/ann_card.h"
#include "widgets/card_list.h"

AnnPageView::AnnPageView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("AnnPageView"));
  controller_ = Services::instance().put(std::make_shared<AnnGetdataByid>());
  follow(controller_);
  setAutoFillBackground(true);
  QVBoxLayout* layout = appBarColumn(this, QStringLiteral("Announcement"), false);
  // Room at the end, so that the "+" button never covers the last card's buttons.
  list_ = new CardList(
      {.rowHeight = AnnCard::kHeight, .spacing = 12, .margins = {12, 12, 12, 90}},
      [](QWidget* parent) { return new AnnCard(parent); },
      [this](QWidget* card, int row) { fillCard(card, row); });
  list_->setObjectName(QStringLiteral("annList"));
  list_->setFrameShape(QFrame::NoFrame);
  body_ = new HandlingWidget(controller_->statusRequest, list_, this);
  layout->addWidget(body_, 1);

  // The handlers take a copy of the shared pointer instead of `this`, so the controller lives as
  // long as a button can still call it.
  std::shared_ptr<AnnGetdataByid> con = controller_;
  auto* add = new CustomFloatingButton(
      {.icon = AppIcons::plus(), .onPressed = [con] { detach(con->openForm()); }}, this);
  add->setObjectName(QStringLiteral("addAnnouncement"));
  floatAtBottomCentre(add);
  refresh();
}

void AnnPageView::refresh() {
  body_->setStatusRequest(controller_->statusRequest);
  // Also refills the cards in view when the count stays.
  list_->setCount(static_cast<int>(controller_->announcements.size()));
}

void AnnPageView::fillCard(QWidget* card, int row) {
  // With three announcements, rows 0 to 2 are filled, while row 3 returns here and leaves the card
  // as it was.
  if (row < 0 || row >= controller_->announcements.size()) {
    return;
  }
  std::shared_ptr<AnnGetdataByid> con = controller_;
  // The cast holds because the list's factory makes nothing but AnnCard. The handlers keep the row
  // number, not the announcement, so a card must be filled again once the order or the count
  // changes.
  static_cast<AnnCard*>(card)->fill(
      controller_->announcements.at(row), [con, row] { detach(con->openEdit(row)); },
      [con, row] { con->askDelete(row); });
}
