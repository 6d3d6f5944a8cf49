/*
 * Shows the activities in a sortable grid inside a wrapper that follows the load status, with an
 * add button when mslVisibility() allows it. The controller holds the table and the status, and
 * refresh() passes both on. A tapped cell leads to openRowMenu(), which checks the row and sends
 * the chosen action back to the controller.
 */
#include "view/msl/activity_details_view.h"

#include <QVBoxLayout>

#include "control/msl/activity_details_con.h"
#include "control/msl/msl_access.h"
#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"
#include "model/function/handling_widget.h"
#include "model/theme/app_icons.h"
#include "state/async.h"
#include "state/services.h"
#include "view/msl/msl_form_parts.h"
#include "view/msl/msl_row_menu.h"
#include "widgets/data_grid.h"

namespace {

// Each name in braces in the totals line refers to the summary entry of that name: a count over
// "type" and sums over the two helper columns. Five rows whose helpers add up to 3 and 2 would
// read 5, 3 and 2 in that order.
DataGridSettings activityGridSettings() {
  return {
      .sortable = true,
      .summaryRows =
          {{QStringLiteral("Total Activity: {count}, RTD: {rtd},  Event: {event}"),
            {{QStringLiteral("count"), QStringLiteral("type"), DataGridSummaryKind::count},
             {QStringLiteral("rtd"), QStringLiteral("rtdHelper"), DataGridSummaryKind::sum},
             {QStringLiteral("event"), QStringLiteral("eventHelper"), DataGridSummaryKind::sum}}}},
      // No activities: the empty-data picture between the header and the totals, not a blank page.
      .emptyView = &HandlingWidget::emptyDataView};
}

}  // namespace

ActivityDetailsView::ActivityDetailsView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("ActivityDetailsView"));
  controller_ = Services::instance().put(std::make_shared<ActivityDetailsCon>());
  follow(controller_);
  QVBoxLayout* layout = mslScreenColumn(this, QStringLiteral("Activity Details"), true);
  grid_ = new DataGrid(activityGridSettings());
  grid_->setObjectName(QStringLiteral("activityGrid"));
  // The column is ignored, so a tap on any cell of a row asks for that row's menu.
  connect(grid_, &DataGrid::cellTapped, this,
          [this](int row, int, QPoint position) { openRowMenu(row, position); });
  handling_ = new HandlingWidget(controller_->status, grid_, this);
  layout->addWidget(handling_, 1);

  // The rule is read once, while the screen is built. When it says no, add_ stays null, which
  // callers of addButton() must expect.
  if (mslVisibility()) {
    auto controller = controller_;
    add_ =
        new CustomFloatingButton({.tooltip = QStringLiteral("Add new activity"),
                                  .icon = AppIcons::plus(),
                                  .onPressed = [controller] { detach(controller->addActivity()); }},
                                 this);
    add_->setObjectName(QStringLiteral("addActivity"));
    floatAtBottomRight(add_);
  }
  refresh();
}

void ActivityDetailsView::refresh() {
  // Tables are compared by address. A refresh that brings just a new status leaves the grid's
  // source alone, and a new table has to be a new object to be handed over here.
  if (grid_->source() != controller_->table.get()) {
    grid_->setSource(controller_->table);
  }
  handling_->setStatusRequest(controller_->status);
}

void ActivityDetailsView::openRowMenu(int row, QPoint globalPosition) {
  // The menu acts on the rows it was opened over, even when a load replaces them meanwhile.
  std::shared_ptr<const ActivityDetailsTable> rows = controller_->table;
  // The order of the tests matters: the null and range checks come first, since isOwnRow()
  // receives the dereferenced table and the row. A row that fails a test opens no menu and gives
  // no message.
  if (!rows || row < 0 || row >= rows->rowCount() || !controller_->isOwnRow(*rows, row)) {
    return;
  }
  auto controller = controller_;
  // The callback owns the table pointer and the row together, so the index keeps pointing at the
  // row that was tapped. Values other than edit and delete do nothing.
  popUpMslRowMenu(this, globalPosition, [controller, rows, row](const QString& value) {
    if (value == MslRowMenu::kEdit) {
      detach(controller->editActivity(rows, row));
    } else if (value == MslRowMenu::kDelete) {
      controller->confirmDelete(*rows, row);
    }
  });
}
