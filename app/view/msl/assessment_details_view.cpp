/*
 * Shows assessments in a sortable grid below a row for choosing the quartile. The controller holds
 * the quartile, the table and the status; the callbacks of the menu, the grid and the add button
 * send the user's actions to it. refresh() works the other way and brings the menu, the grid and
 * the status wrapper in line with the controller.
 */
#include "view/msl/assessment_details_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "control/msl/assessment_details_con.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"
#include "model/function/handling_widget.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/services.h"
#include "view/msl/msl_form_parts.h"
#include "view/msl/msl_group_chooser.h"
#include "view/msl/msl_row_menu.h"
#include "widgets/data_grid.h"

namespace {

// Reads the text of a menu entry, which is a map with the key "quartile". An entry without that
// key, or an invalid one such as an empty selection, converts to a map that lacks the value and
// gives "No Data".
QString quartileOf(const QVariant& entry) {
  const QVariant quartile = entry.toMap().value(QStringLiteral("quartile"));
  return quartile.isValid() ? quartile.toString() : QStringLiteral("No Data");
}

// The reverse of quartileOf(): wrapping "Q2" and reading it back gives "Q2". refresh() relies on
// this when it compares the menu with the controller.
QVariant quartileEntry(const QString& quartile) {
  return QVariantMap{{QStringLiteral("quartile"), quartile}};
}

}  // namespace

AssessmentDetailsView::AssessmentDetailsView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("AssessmentDetailsView"));
  controller_ = Services::instance().put(std::make_shared<AssessmentDetailsCon>());
  follow(controller_);
  QVBoxLayout* layout = mslScreenColumn(this, QStringLiteral("Assessment"), true);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // chooserRow() sets chooser_ and quartile_, which refresh() uses without null checks, so it must
  // run before the refresh() that ends the constructor.
  column->addWidget(chooserRow());
  // No rows: the empty-data picture under the header, not a blank page.
  grid_ =
      new DataGrid(DataGridSettings{.sortable = true, .emptyView = &HandlingWidget::emptyDataView});
  grid_->setObjectName(QStringLiteral("assessmentGrid"));
  connect(grid_, &DataGrid::cellTapped, this,
          [this](int row, int, QPoint position) { openRowMenu(row, position); });
  column->addWidget(grid_, 1);
  // The wrapper receives the whole content, so the chooser row and the grid are both under its
  // control, not the grid alone.
  handling_ = new HandlingWidget(controller_->status, content, this);
  layout->addWidget(handling_, 1);

  // Asked once during construction; when the answer is no, add_ keeps its null value.
  if (controller_->isVisible()) {
    auto controller = controller_;
    add_ = new CustomFloatingButton(
        {.tooltip = QStringLiteral("Add new assessment"),
         .icon = AppIcons::plus(),
         .onPressed = [controller] { detach(controller->addAssessment()); }},
        this);
    add_->setObjectName(QStringLiteral("addAssessment"));
    floatAtBottomRight(add_);
  }
  refresh();
}

QWidget* AssessmentDetailsView::chooserRow() {
  auto controller = controller_;
  CustomDropMenuArgs args;
  args.asyncItems = [controller](QString filter) { return controller->getQuartileData(filter); };
  // The starting selection is wrapped in a map because itemAsString reads entries through
  // quartileOf(); a bare string would show as "No Data".
  args.selectedItem = quartileEntry(controller_->quartile);
  args.itemAsString = &quartileOf;
  // The controller deals in plain text, so the chosen map is unwrapped before it is passed on.
  args.onChanged = [controller](const QVariant& entry) {
    controller->chooseQuartile(quartileOf(entry));
  };
  args.common.hintText = QStringLiteral("Quartile");
  // The arguments are moved into the menu, so `args` must be completely filled before this line
  // and not read after it.
  quartile_ = new CustomDropMenu(std::move(args));
  quartile_->setObjectName(QStringLiteral("quartileChoice"));
  quartile_->setFixedWidth(180);
  chooser_ = new MslGroupChooser(QStringLiteral("Change Quartile"), "changeQuartile",
                                 AppIcons::solid(0xF061, QStringLiteral("\u2192")), 18, quartile_);
  return chooser_;
}

void AssessmentDetailsView::refresh() {
  chooser_->restyle();
  // Compares the texts, not the variants, and touches the menu just when they differ. If the
  // controller already holds the quartile chosen in the menu, the selection is left as it is.
  if (quartileOf(quartile_->selectedItem()) != controller_->quartile) {
    quartile_->setSelectedItem(quartileEntry(controller_->quartile));
  }
  // A change of address marks a new table; a refresh for the quartile or the status alone does not
  // set the source again.
  if (grid_->source() != controller_->table.get()) {
    grid_->setSource(controller_->table);
  }
  handling_->setStatusRequest(controller_->status);
}

void AssessmentDetailsView::openRowMenu(int row, QPoint globalPosition) {
  // The menu acts on the rows it was opened over, even when a load replaces them meanwhile.
  std::shared_ptr<const AssessmentDetailsTable> rows = controller_->table;
  // canChangeRows() takes no row, so the permission covers the table as a whole. The other tests
  // guard against a table that is not there yet and a row outside it.
  if (!rows || row < 0 || row >= rows->rowCount() || !controller_->canChangeRows()) {
    return;
  }
  auto controller = controller_;
  // Holding the table pointer beside the row keeps the two matched until the user chooses. A value
  // that is neither edit nor delete is ignored.
  popUpMslRowMenu(this, globalPosition, [controller, rows, row](const QString& value) {
    if (value == MslRowMenu::kEdit) {
      detach(controller->editAssessment(rows, row));
    } else if (value == MslRowMenu::kDelete) {
      controller->confirmDelete(*rows, row);
    }
  });
}
