/*
 * Shows the field reports of one date in a grid under a date chooser. The controller owns the
 * date: a pick goes to chooseDate(), and refresh() brings date, table and status back into the
 * widgets. A tapped cell leads to openRowMenu(), which passes edit or delete to the controller
 * together with the table the menu was opened over. Chooser, grid and status widget must all be
 * made before refresh() first runs, as it uses them without a null test.
 */
#include "view/msl/field_details_view.h"

#include <QVBoxLayout>

#include "control/msl/field_details_con.h"
#include "model/design/custom_drop_menu.h"
#include "model/function/handling_widget.h"
#include "model/theme/app_icons.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/msl/msl_form_parts.h"
#include "view/msl/msl_group_chooser.h"
#include "view/msl/msl_row_menu.h"
#include "widgets/data_grid.h"

namespace {

constexpr int kFieldDateWidth = 200;

// Counterpart of fieldDateEntry(): a date packed there comes back unchanged here. An entry that is
// no map, or has no date, gives an empty string.
QString fieldDateOf(const QVariant& entry) {
  return entry.toMap().value(QStringLiteral("date")).toString();
}

QVariant fieldDateEntry(const QString& date) {
  return QVariantMap{{QStringLiteral("date"), date}};
}

}  // namespace

FieldDetailsView::FieldDetailsView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("FieldDetailsView"));
  const QString name = Navigator::arguments().toMap().value(QStringLiteral("name")).toString();
  controller_ = Services::instance().put(std::make_shared<FieldDetailsCon>());
  follow(controller_);
  QVBoxLayout* layout = mslScreenColumn(this, name, true);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(chooserRow());
  // No rows: the empty-data picture under the header, not a blank page.
  grid_ =
      new DataGrid(DataGridSettings{.sortable = true, .emptyView = &HandlingWidget::emptyDataView});
  grid_->setObjectName(QStringLiteral("fieldGrid"));
  connect(grid_, &DataGrid::cellTapped, this,
          [this](int row, int, QPoint position) { openRowMenu(row, position); });
  column->addWidget(grid_, 1);
  handling_ = new HandlingWidget(controller_->status, content, this);
  layout->addWidget(handling_, 1);
  refresh();
}

QWidget* FieldDetailsView::chooserRow() {
  auto controller = controller_;
  CustomDropMenuArgs args;
  args.asyncItems = [controller](QString filter) { return controller->getDateGroup(filter); };
  args.selectedItem = fieldDateEntry(controller_->date);
  args.itemAsString = &fieldDateOf;
  args.onChanged = [controller](const QVariant& entry) {
    controller->chooseDate(fieldDateOf(entry));
  };
  args.common.hintText = QStringLiteral("Date");
  date_ = new CustomDropMenu(std::move(args));
  date_->setObjectName(QStringLiteral("dateChoice"));
  date_->setFixedWidth(kFieldDateWidth);
  chooser_ = new MslGroupChooser(QStringLiteral("Change Date"), "changeDate",
                                 AppIcons::circleRight(), 22, date_);
  return chooser_;
}

void FieldDetailsView::refresh() {
  chooser_->restyle();
  // Only the date text is compared, so an entry that carries further keys still counts as the same
  // date and the menu is not set again.
  if (fieldDateOf(date_->selectedItem()) != controller_->date) {
    date_->setSelectedItem(fieldDateEntry(controller_->date));
  }
  // The test is on the table's address. New rows reach the grid through this line only when the
  // controller puts a new table object in place; changing the old one would not pass it.
  if (grid_->source() != controller_->table.get()) {
    grid_->setSource(controller_->table);
  }
  handling_->setStatusRequest(controller_->status);
}

void FieldDetailsView::openRowMenu(int row, QPoint globalPosition) {
  // The menu acts on the rows it was opened over, even when a load replaces them meanwhile.
  std::shared_ptr<const FieldDetailsTable> rows = controller_->table;
  // With three rows only 0 to 2 get past the range test, which has to come before isOwnRow() is
  // asked about the row. A row that is not the user's own opens no menu.
  if (!rows || row < 0 || row >= rows->rowCount() || !controller_->isOwnRow(*rows, row)) {
    return;
  }
  // The callback shares ownership of controller and table, as the choice comes later. editReport()
  // runs detached and so receives the shared pointer itself.
  auto controller = controller_;
  popUpMslRowMenu(
      this, globalPosition,
      [controller, rows, row](const QString& value) {
        if (value == MslRowMenu::kEdit) {
          detach(controller->editReport(rows, row));
        } else if (value == MslRowMenu::kDelete) {
          controller->confirmDelete(*rows, row);
        }
      },
      AppIcons::userMinus());
}
