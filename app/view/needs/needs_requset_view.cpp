/*
 * Shows the controller's requests as a list of reusable cards inside a status view. refresh()
 * passes on the status and the count, and the list fills its cards through fillCard(), which
 * chooses the button text by role and binds the press to the request. Whether a request is busy is
 * asked of the controller at each fill, so that state outlives the card that showed it.
 */
#include "view/needs/needs_requset_view.h"

#include <QVBoxLayout>

#include "control/needs/needs_request_con.h"
#include "model/design/card_page.h"
#include "model/function/handling_widget.h"
#include "state/services.h"
#include "view/needs/needs_card.h"
#include "widgets/card_list.h"

NeedsRequsetView::NeedsRequsetView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("NeedsRequsetView"));
  controller_ = Services::instance().put(std::make_shared<NeedsRequestCon>());
  follow(controller_);
  setAutoFillBackground(true);
  QVBoxLayout* layout = appBarColumn(this, QStringLiteral("Need Request"), false);
  // The first callback makes a blank card, the second fills it for a row; the cast in fillCard()
  // relies on the first making only NeedsCard.
  list_ = new CardList(
      {.rowHeight = NeedsCard::kHeight, .spacing = 10, .margins = {12, 12, 12, 12}},
      [](QWidget* parent) { return new NeedsCard(parent); },
      [this](QWidget* card, int row) { fillCard(card, row); });
  list_->setObjectName(QStringLiteral("needsList"));
  list_->setFrameShape(QFrame::NoFrame);
  body_ = new HandlingWidget(controller_->status, list_, this);
  layout->addWidget(body_, 1);
  refresh();
}

void NeedsRequsetView::refresh() {
  // The list emptied by its last "Done" shows the empty-data picture, never a blank page.
  body_->setStatusRequest(controller_->status, controller_->requests.isEmpty());
  // Also refills the cards in view when the count stays.
  list_->setCount(static_cast<int>(controller_->requests.size()));
}

void NeedsRequsetView::fillCard(QWidget* card, int row) {
  // A row outside the requests leaves the card as it was.
  if (row < 0 || row >= controller_->requests.size()) {
    return;
  }
  const NeedsModel& request = controller_->requests.at(row);
  std::shared_ptr<NeedsRequestCon> con = controller_;
  const bool representative = con->isRepresentative();
  // The press handler captures the controller and a copy of the request, not the reference into
  // the list, so it still has its request after the list has changed.
  static_cast<NeedsCard*>(card)->fill(
      request, representative, representative ? QStringLiteral("Reminder") : QStringLiteral("Done"),
      [con, request] { return con->press(request); }, NeedsRequestCon::markOf(request),
      con->isBusy(request));
}
