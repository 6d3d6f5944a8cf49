/*
 * Shows the controller's records in a card list that makes cards through one callback and fills
 * them through another. Since a card is refilled for other rows, its buttons look up the row at
 * the moment of the press and pass that record to the controller. The constructor first measures a
 * sample card, because the list wants one fixed row height, and ends with refresh(), which hands
 * the current count and status to the widgets.
 */
#include "view/msl/view_training_more_details_view.h"

#include <QVBoxLayout>

#include "control/msl/msl_access.h"
#include "control/msl/training_more_details_con.h"
#include "model/function/handling_widget.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/msl/msl_form_parts.h"
#include "view/msl/training_record_card.h"
#include "widgets/card_list.h"

ViewTrainingMoreDetailsView::ViewTrainingMoreDetailsView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("ViewTrainingMoreDetailsView"));
  const QString name = Navigator::arguments().toMap().value(QStringLiteral("name")).toString();
  controller_ = Services::instance().put(std::make_shared<TrainingMoreDetailsCon>());
  follow(controller_);
  QVBoxLayout* layout = mslScreenColumn(this, name, true);

  // The rule is read once, as the screen is built.
  const bool withButtons = mslVisibility();
  CardList::Layout look;
  {
    // The sample is never shown and is deleted at the end of this block. It has to be made with
    // the same `withButtons` as the real cards, or the button row would be missing from the
    // height.
    const std::unique_ptr<QWidget> sample(recordCard(withButtons));
    look.rowHeight = sample->sizeHint().height();
  }
  look.spacing = 4;
  cards_ = new CardList(
      look, [this, withButtons](QWidget* parent) { return recordCard(withButtons, parent); },
      [this](QWidget* card, int row) {
        // The cast holds because the callback above makes nothing but TrainingRecordCard. For a
        // row outside the records, value() gives a default training instead of failing.
        static_cast<TrainingRecordCard*>(card)->showTraining(controller_->records.value(row));
      });
  cards_->setObjectName(QStringLiteral("trainingRecords"));
  handling_ = new HandlingWidget(controller_->status, cards_, this);
  layout->addWidget(handling_, 1);
  refresh();
}

QWidget* ViewTrainingMoreDetailsView::recordCard(bool withButtons, QWidget* parent) {
  auto* card = new TrainingRecordCard(withButtons, parent);
  // A card shows another training as the list scrolls: it acts on the one it shows now.
  const auto shown = [this, card]() -> std::optional<TrainingDataModel> {
    // `cards_` is still null while the sample card exists. A card without a row, or with a row
    // past the end after the records have shrunk, gives no training, and the press does nothing.
    const int row = cards_ ? cards_->rowOfCard(card) : -1;
    if (row < 0 || row >= controller_->records.size()) {
      return std::nullopt;
    }
    // Hands out a copy, so the action keeps its training even if the records are replaced
    // meanwhile.
    return controller_->records[row];
  };
  auto controller = controller_;
  connect(card, &TrainingRecordCard::editPressed, this, [controller, shown] {
    if (const std::optional<TrainingDataModel> training = shown()) {
      detach(controller->editTraining(*training));
    }
  });
  connect(card, &TrainingRecordCard::deletePressed, this, [controller, shown] {
    if (const std::optional<TrainingDataModel> training = shown()) {
      controller->confirmDelete(*training);
    }
  });
  return card;
}

void ViewTrainingMoreDetailsView::refresh() {
  // Also refills the cards in view: a load may bring other trainings in as many rows.
  cards_->setCount(static_cast<int>(controller_->records.size()));
  handling_->setStatusRequest(controller_->status);
}
