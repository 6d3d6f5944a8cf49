/*
 * Shows one month of reports in a grid below a month choice, both fed by one controller. Picking a
 * month sets it on the controller and starts a load, while refresh() copies the controller's
 * month, table and status into the widgets. A tap on a cell opens a menu for that row, and the
 * entry chosen there goes back to the controller together with the table the menu was opened over.
 */
#include "view/report/database_details_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "control/my_service.h"
#include "control/report/mrdailyreportbydatecon.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"
#include "model/design/my_app_bar.h"
#include "model/function/handling_widget.h"
#include "model/theme/apptextstyle.h"
#include "state/async.h"
#include "state/services.h"
#include "view/report/database_row_menu.h"
#include "widgets/data_grid.h"

namespace {

DataGridSettings gridSettings() {
  return {.widthMode = DataGridWidthMode::allRows,
          .sortable = true,
          .summaryRows = {{QStringLiteral("Total Calls :  {count}   Calls "),
                           {{QStringLiteral("count"), QStringLiteral("name"),
                             DataGridSummaryKind::count}}}},
          // A month without reports read as a blank page between the header and the count.
          .emptyView = &HandlingWidget::emptyDataView};
}

QString monthOf(const QVariant& entry) {
  return entry.toMap().value(QStringLiteral("date")).toString();
}

// The inverse of monthOf(): the menu's entries are maps with the month under "date", so a bare
// month has to be wrapped before it can be the selected item.
QVariant monthEntry(const QString& month) {
  return QVariantMap{{QStringLiteral("date"), month}};
}

}  // namespace

DatabaseDetailsView::DatabaseDetailsView(QWidget* parent) : Screen(parent) {
  // put() may hand back a controller that is already registered, so the new one is kept in a local
  // to tell the two cases apart at the end of the constructor.
  auto fresh = std::make_shared<MrDailyreportByDateCon>();
  controller_ = Services::instance().put(fresh);
  follow(controller_);
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new MyAppBar(controller_->appBarTitle, true, std::nullopt, nullptr, 70, this));

  auto* top = new QHBoxLayout;
  top->setContentsMargins(10, 10, 10, 10);
  top->setSpacing(12);
  changeDate_ = new QLabel(QStringLiteral("Change Date"), this);
  changeDate_->setObjectName(QStringLiteral("changeDate"));
  // The callbacks capture a shared pointer instead of `this`, so the controller lives as long as
  // the menu holds them.
  auto controller = controller_;
  month_ = new CustomDropMenu(
      {.asyncItems = [controller](QString query) { return controller->getDateList(query); },
       .selectedItem = monthEntry(controller_->lastDate),
       .itemAsString = &monthOf,
       .onChanged =
           [controller](const QVariant& entry) {
             controller->setDate(monthOf(entry));
             detach(controller->getData());
           },
       .showSearchBox = false},
      this);
  month_->setObjectName(QStringLiteral("monthChoice"));
  month_->setFixedWidth(220);
  top->addStretch();
  top->addWidget(changeDate_);
  top->addWidget(month_);
  top->addStretch();
  layout->addLayout(top);

  grid_ = new DataGrid(gridSettings());
  grid_->setObjectName(QStringLiteral("reportGrid"));
  connect(grid_, &DataGrid::cellTapped, this,
          [this](int row, int, QPoint position) { openRowMenu(row, position); });
  handling_ = new HandlingWidget(controller_->status, grid_, this);
  layout->addWidget(handling_, 1);

  // Only the stored rule "0" gets the button; for other values addCall_ stays null.
  if (myService().prefs().textOf(QStringLiteral("rule")) == QLatin1String("0")) {
    addCall_ = new CustomFloatingButton({.tooltip = QStringLiteral("Add new call"),
                                         .routeName = QStringLiteral("/dailyreportform")},
                                        this);
    addCall_->setObjectName(QStringLiteral("addNewCall"));
    floatAtBottomRight(addCall_);
  }
  // refresh() uses the label, the month menu, the grid and the status view without null checks, so
  // it can run only after all four are made.
  refresh();
  if (controller_ != fresh) {
    // A controller registered by an earlier grid: this one was not there when
    // it loaded, so a report filed since would be missing. Ask again.
    detach(controller_->getData());
  }
}

void DatabaseDetailsView::refresh() {
  fontStyle18bold().applyTo(changeDate_);
  if (monthOf(month_->selectedItem()) != controller_->lastDate) {
    month_->setSelectedItem(monthEntry(controller_->lastDate));
  }
  // Tables are compared by address: a new table object is handed to the grid, while an unchanged
  // pointer leaves the grid's source alone. Rows changed inside the same table would not be
  // noticed here.
  if (grid_->source() != controller_->table.get()) {
    grid_->setSource(controller_->table);
  }
  handling_->setStatusRequest(controller_->status);
}

DatabaseRowMenu* DatabaseDetailsView::rowMenu() const {
  // A closed menu is deleted later, from the event loop, so it can still be among the children for
  // a moment; the visibility check passes over it.
  for (DatabaseRowMenu* menu : findChildren<DatabaseRowMenu*>()) {
    if (menu->isVisible()) {
      return menu;
    }
  }
  return nullptr;
}

void DatabaseDetailsView::openRowMenu(int row, QPoint globalPosition) {
  // The menu acts on the rows it was opened over, even when a load replaces them meanwhile.
  std::shared_ptr<const DatabaseByDateTable> rows = controller_->table;
  // Covers a tap before there is a table as well as a row outside it: with 5 rows, -1 and 5 are
  // both ignored.
  if (!rows || row < 0 || row >= rows->rowCount()) {
    return;
  }
  auto* menu = new DatabaseRowMenu(controller_->isOwnRow(*rows, row), this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The lambda's copy of `rows` keeps the table alive until the menu is gone, so `row` still means
  // the report that was tapped.
  connect(menu, &QMenu::triggered, this, [this, rows, row](QAction* action) {
    chooseEntry(action->data().toString(), rows, row);
  });
  menu->popup(globalPosition);
}

void DatabaseDetailsView::chooseEntry(const QString& value,
                                      std::shared_ptr<const DatabaseByDateTable> rows,
                                      int row) {
  // The values are the data strings set in DatabaseRowMenu and must change together with them; an
  // unknown value does nothing. The edit runs detached, so it is given shared ownership of the
  // table, not just a reference.
  if (value == QLatin1String("1")) {
    detach(controller_->editReport(rows, row));
  } else if (value == QLatin1String("2")) {
    controller_->openAnalysis(*rows, row);
  } else if (value == QLatin1String("3")) {
    controller_->confirmDelete(*rows, row);
  }
}
