/*
 * Lists the doctors of one region and switches between a waiting indicator and the grid. The
 * constructor gets the controller, builds both pages, wires row taps to the row menu and the add
 * button to addDoctor, and calls refresh to pick the first page. From then on refresh follows
 * isLoading and hands the grid its table.
 */
#include "view/survey/surveydetails.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "control/survey/surveydatailcon.h"
#include "model/design/my_app_bar.h"
#include "model/design/waiting_indicator.h"
#include "state/async.h"
#include "state/services.h"
#include "view/survey/add_doctor_button.h"
#include "view/survey/survey_row_menu.h"
#include "widgets/data_grid.h"

NewTable::NewTable(QWidget* parent) : Screen(parent) {
  controller_ = Services::instance().put(std::make_shared<SurveyDetailView>());
  follow(controller_);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new MyAppBar(controller_->region, true, std::nullopt, nullptr, 70, this));
  auto* body = new QWidget(this);
  stack_ = new QStackedLayout(body);
  waiting_ = new WaitingIndicator(50, Qt::AlignCenter, body);
  grid_ = new DataGrid({.frozenColumns = 2, .widthMode = DataGridWidthMode::rowsInView}, body);
  grid_->setObjectName(QStringLiteral("surveyGrid"));
  connect(grid_, &DataGrid::cellTapped, this, [this](int row, int, QPoint position) {
    popUpRowMenu(this, controller_, controller_->table, row, position, false);
  });
  stack_->addWidget(waiting_);
  stack_->addWidget(grid_);
  layout->addWidget(body, 1);
  // The button's callback holds the controller weakly, so it does not prolong its life, and a
  // click after the controller is gone does nothing.
  std::weak_ptr<SurveyDetailView> weak = controller_;
  addDoctorButton(this, [weak] {
    if (auto controller = weak.lock()) {
      detach(controller->addDoctor());
    }
  });
  refresh();
}

void NewTable::refresh() {
  if (controller_->isLoading) {
    stack_->setCurrentWidget(waiting_);
    return;
  }
  // While loading, the grid keeps its old source; here it gets the controller's table only if that
  // is a different object.
  if (grid_->source() != controller_->table.get()) {
    grid_->setSource(controller_->table);
  }
  stack_->setCurrentWidget(grid_);
}

SurveyRowMenu* NewTable::rowMenu() const {
  return shownRowMenu(this);
}
