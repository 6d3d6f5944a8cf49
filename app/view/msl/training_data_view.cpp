#include "view/msl/training_data_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/msl/msl_access.h"
#include "control/msl/training_data_con.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"
#include "model/design/list_rows.h"
#include "model/function/handling_widget.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/services.h"
#include "view/msl/msl_form_parts.h"
#include "view/msl/msl_no_data_picture.h"
#include "widgets/card_list.h"

TrainingDataView::TrainingDataView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("TrainingDataView"));
  controller_ = Services::instance().put(std::make_shared<TrainingDataCon>());
  follow(controller_);
  QVBoxLayout* layout = mslScreenColumn(this, QStringLiteral("Training"), true);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(0);
  column->addWidget(searchWithClear(content));
  stack_ = new QStackedWidget(content);
  // Every card is as tall as a one-line card.
  const CardList::Layout look = rowsAsTallAs(std::unique_ptr<QWidget>(traineeCard()), 2);
  cards_ = new CardList(
      look, [this] { return traineeCard(); },
      [this](QWidget* card, int row) {
        const QString name = controller_->shownTrainees.value(row).trainingName;
        static_cast<SurveyDesign*>(card)->titleLabel()->setText(name);
        card->setProperty("title", name);
      },
      stack_);
  cards_->setObjectName(QStringLiteral("trainees"));
  connect(cards_, &CardList::tapped, this, [this](int row) { controller_->openTrainee(row); });
  stack_->addWidget(cards_);
  stack_->addWidget(mslNoDataPicture(stack_));
  column->addWidget(stack_, 1);
  handling_ = new HandlingWidget(controller_->status, content, this);
  layout->addWidget(handling_, 1);

  if (mslVisibility()) {
    auto controller = controller_;
    add_ =
        new CustomFloatingButton({.tooltip = QStringLiteral("Add new training"),
                                  .icon = AppIcons::plus(),
                                  .onPressed = [controller] { detach(controller->addTraining()); }},
                                 this);
    add_->setObjectName(QStringLiteral("addTraining"));
    floatAtBottomRight(add_);
  }
  refresh();
}

QWidget* TrainingDataView::searchWithClear(QWidget* parent) {
  auto* clear = new QToolButton;
  clear->setObjectName(QStringLiteral("clearTrainingSearch"));
  clear->setAutoRaise(true);
  clear->setCursor(Qt::PointingHandCursor);
  clear->setFocusPolicy(Qt::NoFocus);
  clear->setIconSize(QSize(16, 16));
  clear->setIcon(glyphIcon(AppIcons::xmark(), AppColor::grey, 16));
  auto controller = controller_;
  connect(clear, &QToolButton::clicked, this, [controller] { detach(controller->clearSearch()); });
  search_ = new CustomTextFormField({.controller = &controller_->search,
                                     .labelText = QStringLiteral("Search"),
                                     .prefixIcon = AppIcons::magnifier(),
                                     .suffixIcon = clear,
                                     .maxLines = 1},
                                    parent);
  search_->lineEdit()->setObjectName(QStringLiteral("trainingSearch"));
  return search_;
}

QWidget* TrainingDataView::traineeCard() {
  // The list takes the taps; the card's own does nothing but shows that it takes them.
  auto* card = new SurveyDesign(QString(), [] {});
  card->setObjectName(QStringLiteral("traineeCard"));
  card->titleLabel()->setWordWrap(false);
  return card;
}

bool TrainingDataView::showsNoTrainee() const {
  return stack_->currentIndex() == 1;
}

void TrainingDataView::refresh() {
  const int shown = static_cast<int>(controller_->shownTrainees.size());
  cards_->setCount(shown);
  stack_->setCurrentIndex(shown == 0 ? 1 : 0);
  handling_->setStatusRequest(controller_->status);
}
