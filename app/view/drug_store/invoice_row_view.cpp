/*
 * Builds one numbered item row of the invoice form and ties it to a record reached through the
 * controller. Choices and ticks go to the controller under the row's index, while the number
 * fields edit the record's own texts; all the fields join the record's form. refresh() goes the
 * other way and brings the menus and the box in line with the record. Index and record address are
 * fixed at construction, so the view fits only as long as that record stays at that index.
 */
#include "view/drug_store/invoice_row_view.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "control/drug_store/durg_store_form_con.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "view/drug_store/drug_store_form_parts.h"

namespace {

// The list filters what it shows by the search typed.
QCoro::Task<QVariantList> productItems(std::weak_ptr<DurgStoreFormCon> weak) {
  // The weak pointer is a by-value parameter and so lives in the coroutine's own frame. The names
  // are read at each request, so products loaded later turn up the next time; without a controller
  // the list is empty.
  auto controller = weak.lock();
  co_return controller ? variantsOf(controller->products.productNames) : QVariantList();
}

QFrame* rowDivider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::grey.name()));
  return line;
}

// Serves both menus of a row, which offer the same products and differ in label, handler and
// check.
CustomDropMenu* productMenu(const std::shared_ptr<DurgStoreFormCon>& controller,
                            const QString& label,
                            std::function<void(const QVariant&)> onChanged,
                            std::function<std::optional<QString>()> check,
                            FormKey* form,
                            QWidget* parent) {
  const std::weak_ptr<DurgStoreFormCon> weak = controller;
  CustomDropMenuArgs args;
  args.asyncItems = [weak](QString) { return productItems(weak); };
  args.onChanged = std::move(onChanged);
  // The menu's own value is passed over: check() asks the controller about the row, so a choice
  // has to reach the record through onChanged to count.
  args.validator = [check](const QVariant&) { return check(); };
  args.showSearchBox = true;
  args.common.labelText = label;
  args.common.form = form;
  return new CustomDropMenu(std::move(args), parent);
}

}  // namespace

// `index` counts from 0 and must be a row the controller has; the labels show it plus one, so
// index 0 reads "Item 1". The record is looked up through controller_, as the parameter has been
// moved from by then; this needs controller_ to stay declared before record_.
InvoiceRowView::InvoiceRowView(std::shared_ptr<DurgStoreFormCon> controller,
                               int index,
                               QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      index_(index),
      record_(&controller_->row(index)) {
  setObjectName(QStringLiteral("invoiceRow"));
  DurgStoreFormCon* con = controller_.get();
  InvoiceRow& record = con->row(index);
  const QString n = QString::number(index + 1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 4, 0, 4);
  column->addWidget(rowDivider(this));

  item_ = productMenu(
      controller_, QStringLiteral("Item ") + n,
      [con, index](const QVariant& item) { con->chooseItem(index, item.toString()); },
      [con, index] { return con->checkItem(index); }, &record.form, this);
  item_->setObjectName(QStringLiteral("item"));
  column->addWidget(item_);
  alternative_ = productMenu(
      controller_, QStringLiteral("Alternative Item ") + n,
      [con, index](const QVariant& item) { con->chooseAlternative(index, item.toString()); },
      [con, index] { return con->checkAlternative(index); }, &record.form, this);
  alternative_->setObjectName(QStringLiteral("alternative"));
  column->addWidget(alternative_);

  box_ = new QCheckBox(QStringLiteral("Alternative Item ") + n, this);
  box_->setObjectName(QStringLiteral("alternativeBox"));
  box_->setCursor(Qt::PointingHandCursor);
  // clicked, not toggled: setChecked() in refresh() emits toggled too, and would send the flag
  // back to the controller as if the user had set it.
  connect(box_, &QCheckBox::clicked, this,
          [con, index](bool on) { con->setAlternativeFlag(index, on); });
  auto* boxRow = new QHBoxLayout;
  boxRow->setContentsMargins(20, 0, 20, 0);
  boxRow->addWidget(box_);
  boxRow->addStretch();
  column->addLayout(boxRow);

  auto* fields = new QHBoxLayout;
  fields->setSpacing(0);
  // Shared by "Qty" and "Custom Bounce", the two inputs of the bounce. The typed text need not be
  // passed on, since both fields edit texts of the record, which the controller finds by index.
  const auto recompute = [con, index](const QString&) { con->updateBounce(index); };
  qty_ = numberField({.controller = &record.qty,
                      .label = QStringLiteral("Qty"),
                      .name = "qty",
                      .validator = [con, index](const QString&) { return con->checkQty(index); },
                      .onChanged = recompute,
                      .form = &record.form},
                     this);
  custom_ = numberField({.controller = &record.customBounce,
                         .label = QStringLiteral("Custom Bounce"),
                         .name = "customBounce",
                         .onChanged = recompute,
                         .form = &record.form},
                        this);
  bounce_ = numberField({.controller = &record.bounce,
                         .label = QStringLiteral("Bounce"),
                         .name = "bounce",
                         .readOnly = true,
                         .form = &record.form},
                        this);
  fields->addWidget(qty_, 1);
  fields->addWidget(custom_, 1);
  fields->addWidget(bounce_, 1);
  column->addLayout(fields);
  column->addWidget(rowDivider(this));
  refresh();
}

// Left to QWidget's destructor, the children would go after the members. By then controller_ has
// let go, and if it was the last owner, the form and the texts the fields use would be gone before
// them.
InvoiceRowView::~InvoiceRowView() {
  // The fields leave the row's form before the row may go.
  delete item_;
  delete alternative_;
  delete qty_;
  delete custom_;
  delete bounce_;
}

void InvoiceRowView::refresh() {
  DurgStoreFormCon* con = controller_.get();
  // The count is tested first, so row() is not asked for an index past the end: when four rows
  // become three, the view at index 3 stops here. The address then tells whether another record
  // has moved into this index, which relies on a record keeping its address while it exists.
  if (index_ >= con->itemCount() || &con->row(index_) != record_) {
    return;  // removed; this view goes next
  }
  const InvoiceRow& record = con->row(index_);
  // An empty name becomes an invalid QVariant, which keeps "nothing chosen" apart from a chosen
  // text. The menu is set only when its choice differs, so an unchanged one is left alone.
  const QVariant item = record.itemName.isEmpty() ? QVariant() : QVariant(record.itemName);
  if (item_->selectedItem() != item) {
    item_->setSelectedItem(item);
  }
  const QVariant alternative =
      record.alternativeName.isEmpty() ? QVariant() : QVariant(record.alternativeName);
  if (alternative_->selectedItem() != alternative) {
    alternative_->setSelectedItem(alternative);
  }
  alternative_->setVisible(record.alternativeFlag);
  // A click has already changed the tick by itself; this puts it back if the controller kept the
  // flag as it was.
  box_->setChecked(record.alternativeFlag);
  box_->setEnabled(record.alternativeEnabled);
  TextStyle style = fontStyle15Bold();
  style.color = AppTheme::current().onSurface;
  style.applyTo(box_);
}
