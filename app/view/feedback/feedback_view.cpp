/*
 * Lists feedback records as cards and passes what the user does on them to the controller. The
 * shared frame builds the status view, the list and the add button from the callbacks given here.
 * Data flows one way: the controller changes, refresh() sets the status and row count, and the
 * fill callback copies a record into a card. Presses go back through the row a card shows at that
 * moment.
 */
#include "view/feedback/feedback_view.h"

#include "control/feedback/feedback_view_con.h"
#include "model/function/handling_widget.h"
#include "state/async.h"
#include "state/services.h"
#include "view/feedback/feedback_card.h"
#include "view/feedback/feedback_list_frame.h"

FeedbackView::FeedbackView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("FeedbackView"));
  controller_ = Services::instance().put(std::make_shared<FeedbackViewCon>());
  follow(controller_);
  auto controller = controller_;
  // Both the measuring card and feedbackCard() make a FeedbackAllCard, which the static_cast in
  // the fill callback relies on. The callbacks hold their own shared_ptr to the controller.
  const FeedbackListFrame frame = buildFeedbackListFrame(
      this, new FeedbackAllCard, [this](QWidget* parent) { return feedbackCard(parent); },
      [controller](QWidget* card, int row) {
        const FeedbackModel& record = controller->feedback.at(row);
        auto* shown = static_cast<FeedbackAllCard*>(card);
        const QString name = record.feedbackAttachment.value_or(QString());
        shown->showFeedback(record, {controller->attachments.isBusy(record.feedbackId, name),
                                     controller->attachments.progressText()});
        shown->showLike(record, controller->isLiking(record.feedbackId),
                        record.isLikedByUser(controller->userName));
      },
      controller->attachments, [controller] { detach(controller->addFeedback()); });
  // These must be set before refresh(), which dereferences status_ and list_.
  status_ = frame.status;
  list_ = frame.list;
  add_ = frame.add;
  refresh();
}

QWidget* FeedbackView::feedbackCard(QWidget* parent) {
  auto* card = new FeedbackAllCard(parent);
  // A card shows another record as the list scrolls: it acts on the one it shows now.
  const auto shown = [this, card]() -> const FeedbackModel* {
    // list_ stays null until the frame has been built. The row is also checked against the
    // records, since they can shrink before refresh() passes on the new count: with 3 records
    // left, row 3 gives nullptr and the press does nothing.
    const int row = list_ ? list_->rowOfCard(card) : -1;
    return row >= 0 && row < controller_->feedback.size() ? &controller_->feedback.at(row)
                                                          : nullptr;
  };
  connect(card, &FeedbackAllCard::likePressed, this, [this, shown] {
    // A record without an id cannot be liked, so the press is dropped.
    if (const FeedbackModel* record = shown(); record && record->feedbackId) {
      detach(controller_->toggleLike(*record->feedbackId));
    }
  });
  connect(card, &FeedbackAllCard::likedByPressed, this, [shown] {
    if (const FeedbackModel* record = shown()) {
      showLikedBy(record->feedbackLikeBy.value_or(QString()));
    }
  });
  connect(card, &FeedbackCard::attachmentPressed, this, [this, shown] {
    if (const FeedbackModel* record = shown()) {
      detach(controller_->downloadAndOpenFile(record->feedbackId,
                                              record->feedbackAttachment.value_or(QString())));
    }
  });
  return card;
}

void FeedbackView::refresh() {
  status_->setStatusRequest(controller_->status);
  list_->setCount(static_cast<int>(controller_->feedback.size()));
}
