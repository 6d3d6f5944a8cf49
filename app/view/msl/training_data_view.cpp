/*
 * Shows the names held by a shared controller as a searchable list, or a picture when there are
 * none. The constructor puts the search field above a two-page stack, wraps both in a status view
 * and ends with refresh(), which copies the controller's state into the widgets. Input runs the
 * other way: the clear button, the rows and the add button call the controller, and the search
 * field works on the controller's own text.
 */
#include "view/msl/training_data_view.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/msl/msl_access.h"
#include "control/msl/training_data_con.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"
#include "model/function/handling_widget.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/services.h"
#include "view/msl/msl_form_parts.h"
#include "view/msl/msl_no_data_picture.h"
#include "view/report/survey_list.h"

TrainingDataView::TrainingDataView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("TrainingDataView"));
  // Comes before the widgets, since searchWithClear() and the status view read from controller_ as
  // they are built.
  controller_ = Services::instance().put(std::make_shared<TrainingDataCon>());
  follow(controller_);
  QVBoxLayout* layout = mslScreenColumn(this, QStringLiteral("Training"), true);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(0);
  column->addWidget(searchWithClear(content));
  stack_ = new QStackedWidget(content);
  list_ = new SurveyList(stack_);
  list_->setObjectName(QStringLiteral("trainees"));
  // The order of adding fixes the page numbers that refresh() and showsNoTrainee() rely on: the
  // list is 0, the picture 1.
  stack_->addWidget(list_);
  stack_->addWidget(mslNoDataPicture(stack_));
  column->addWidget(stack_, 1);
  handling_ = new HandlingWidget(controller_->status, content, this);
  layout->addWidget(handling_, 1);

  // Asked once, as the screen is built: a later change of the answer neither adds nor removes the
  // button, and add_ stays null without it.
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
  // Without focus of its own, the button leaves the keyboard in the search field when it is
  // clicked.
  clear->setFocusPolicy(Qt::NoFocus);
  clear->setIconSize(QSize(16, 16));
  clear->setIcon(glyphIcon(AppIcons::xmark(), AppColor::grey, 16));
  auto controller = controller_;
  connect(clear, &QToolButton::clicked, this, [controller] { detach(controller->clearSearch()); });
  // The field gets a pointer to the controller's `search`, so the search text lives there and the
  // view keeps no copy.
  search_ = new CustomTextFormField({.controller = &controller_->search,
                                     .labelText = QStringLiteral("Search"),
                                     .prefixIcon = AppIcons::magnifier(),
                                     .suffixIcon = clear,
                                     .maxLines = 1},
                                    parent);
  search_->lineEdit()->setObjectName(QStringLiteral("trainingSearch"));
  return search_;
}

bool TrainingDataView::showsNoTrainee() const {
  return stack_->currentIndex() == 1;
}

void TrainingDataView::refresh() {
  QStringList names;
  names.reserve(controller_->shownTrainees.size());
  for (const TrainingDataModel& trainee : controller_->shownTrainees) {
    names << trainee.trainingName;
  }
  auto controller = controller_;
  // The row number is handed back as an index into shownTrainees, so the names must keep its order
  // and skip no entry, not even one with an empty name.
  list_->setRows(names, [controller](int row) { controller->openTrainee(row); });
  stack_->setCurrentIndex(names.isEmpty() ? 1 : 0);
  handling_->setStatusRequest(controller_->status);
}
