#include "view/vacation/vacation_view.h"

#include <QMenu>
#include <QVBoxLayout>

#include "control/vacation/vacation_viewcon.h"
#include "model/design/card_page.h"
#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"
#include "model/function/handling_widget.h"
#include "model/theme/app_icons.h"
#include "model/vacation/decision_marks.h"
#include "state/async.h"
#include "state/services.h"
#include "view/vacation/decision_tip.h"
#include "view/vacation/refuse_dialog.h"
#include "widgets/data_grid.h"

namespace {

const char kVacationDecisionMenu[] = "decisionMenu";

DataGridSettings vacationGridSettings() {
  DataGridSettings settings;
  settings.widthMode = DataGridWidthMode::rowsInView;
  settings.summaryRows = {VacationDataTable::summaryRow()};
  // An empty list is the grid with its summary row and the empty-data picture between them.
  settings.emptyView = &HandlingWidget::emptyDataView;
  settings.style.summaryPadding = 15;
  return settings;
}

}  // namespace

VacationView::VacationView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("VacationView"));
  controller_ = Services::instance().put(std::make_shared<VacationViewcon>());
  follow(controller_);
  setAutoFillBackground(true);
  QVBoxLayout* layout = appBarColumn(this, QStringLiteral("Vacation"), false);
  grid_ = new DataGrid(vacationGridSettings());
  grid_->setObjectName(QStringLiteral("vacationGrid"));
  connect(grid_, &DataGrid::cellTapped, this, &VacationView::onCellTapped);
  body_ = new HandlingWidget(controller_->statusRequest, grid_, this);
  layout->addWidget(body_, 1);

  std::shared_ptr<VacationViewcon> con = controller_;
  auto* add = new CustomFloatingButton({.tooltip = QStringLiteral("Add new vacation"),
                                        .onPressed = [con] { detach(con->addVacation()); }},
                                       this);
  add->setObjectName(QStringLiteral("addVacation"));
  floatAtBottomRight(add);
  refresh();
}

void VacationView::refresh() {
  if (controller_->statusRequest == StatusRequest::success &&
      grid_->source() != controller_->dataTable.get()) {
    grid_->setSource(controller_->dataTable);
  }
  body_->setStatusRequest(controller_->statusRequest);
}

void VacationView::onCellTapped(int row, int column, QPoint at) {
  std::shared_ptr<const VacationDataTable> rows = controller_->dataTable;
  if (!rows || grid_->source() != rows.get() || row < 0 || row >= rows->rowCount()) {
    return;
  }
  if (column == rows->columnIndex(QStringLiteral("status"))) {
    const DecisionStatus status =
        VacationDataTable::buildDecisionStatusIcon(rows->records().at(row));
    showDecisionTip(decisionStatusText(status), decisionTipColor(status), decisionTipText(status),
                    at);
  }
  if (!controller_->decides()) {
    return;
  }
  auto* menu = new QMenu(this);
  menu->setObjectName(QLatin1String(kVacationDecisionMenu));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* approve = menu->addAction(glyphIcon(AppIcons::check(), QColor(0xFF4CAF50), 18),
                                     QStringLiteral("Approve"));
  QAction* refuse = menu->addAction(glyphIcon(AppIcons::circleXmark(), QColor(0xFFF44336), 18),
                                    QStringLiteral("Refuse"));
  std::shared_ptr<VacationViewcon> con = controller_;
  connect(approve, &QAction::triggered, this, [con, rows, row] { con->approve(rows, row); });
  connect(refuse, &QAction::triggered, this, [con, rows, row] {
    showRefuseDialog(con,
                     [con, rows, row](const QString& reason) { con->refuse(rows, row, reason); });
  });
  menu->popup(at);
}

QMenu* VacationView::decisionMenu() const {
  for (QMenu* menu : findChildren<QMenu*>(QLatin1String(kVacationDecisionMenu))) {
    if (menu->isVisible()) {
      return menu;
    }
  }
  return nullptr;
}
