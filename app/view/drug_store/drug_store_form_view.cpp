/*
 * Lets the user fill in an invoice and upload it, in one scrolling form. Fields and buttons only
 * call the shared controller; refresh() then copies its state into the parts, the item count, the
 * row views, the progress and the "Insert" button. syncRows() keeps one view per invoice row,
 * matched by index and by the record it shows. Colours that depend on the theme are set by
 * restyle(), which refresh() calls only when the theme differs from the one last painted.
 */
#include "view/drug_store/drug_store_form_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/drug_store/durg_store_form_con.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/design/my_app_bar.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/services.h"
#include "view/drug_store/drug_store_choices.h"
#include "view/drug_store/drug_store_form_parts.h"
#include "view/drug_store/invoice_image_block.h"
#include "view/drug_store/invoice_row_view.h"
#include "view/users/personal_fields.h"
#include "view/users/user_details.h"
#include "widgets/plain_text.h"

namespace {

// The button gets no icon here. Its glyph code is stored as a property, from which restyle() draws
// the icon in the colour of the theme.
QToolButton* counterButton(const FontGlyph& glyph, const char* name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoRaise(true);
  button->setIconSize(QSize(22, 22));
  button->setProperty("glyph", QVariant::fromValue(static_cast<uint>(glyph.code)));
  return button;
}

}  // namespace

// The controller comes before every field, since the fields bind to its text controllers and its
// form key. countText_ belongs to the view itself, because the item count is only displayed.
DrugStoreFormView::DrugStoreFormView(QWidget* parent)
    : Screen(parent), countText_(std::make_unique<TextEditingController>()) {
  setObjectName(QStringLiteral("DrugStoreFormView"));
  controller_ = Services::instance().put(std::make_shared<DurgStoreFormCon>());
  follow(controller_);
  DurgStoreFormCon* con = controller_.get();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(
      new MyAppBar(QStringLiteral("Invoice Upload"), true, std::nullopt, nullptr, 70, this));
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("invoiceForm"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  form_ = new QWidget;
  auto* fields = new QVBoxLayout(form_);
  fields->setContentsMargins(12, 8, 12, 24);

  CustomDropMenuArgs type;
  type.items = variantsOf(DurgStoreFormCon::invoiceTypes());
  type.selectedItem = con->invoiceType;
  type.onChanged = [con](const QVariant& item) { con->updateTypeOfInvoice(item.toString()); };
  type_ = new CustomDropMenu(std::move(type), form_);
  type_->setObjectName(QStringLiteral("invoiceType"));
  addCaptioned(fields, QStringLiteral("Invoice Type"), type_);

  // Both parts share the controller but do not follow it themselves; they change only when this
  // view's refresh() calls theirs.
  pharmacy_ = new PharmacyPart(controller_, form_);
  fields->addWidget(pharmacy_);
  drugStores_ = new DrugStorePart(controller_, form_);
  fields->addWidget(drugStores_);
  // The validator ignores the text it is given and asks the controller, which reads the percentage
  // for itself.
  generalBounce_ =
      numberField({.controller = &con->generalBounceController,
                   .label = QStringLiteral("Bouns Percentage"),
                   .name = "generalBounce",
                   .validator = [con](const QString&) { return con->checkGeneralBounce(); },
                   .onChanged = [con](const QString&) { con->generalBounceChanged(); },
                   .form = &con->formKey},
                  form_);
  fields->addWidget(generalBounce_);
  image_ = new InvoiceImageBlock(controller_, form_);
  fields->addWidget(image_);
  fields->addWidget(counter());
  // Keeps the place of the item rows between the counter and the progress; syncRows() fills it.
  rowsColumn_ = new QVBoxLayout;
  rowsColumn_->setContentsMargins(0, 0, 0, 0);
  fields->addLayout(rowsColumn_);
  fields->addWidget(progress());
  insert_ = new ButtonDownload(
      QStringLiteral("Insert"), [con] { return con->uploadBounce(); }, AppColor::peach, false,
      form_);
  insert_->button()->setObjectName(QStringLiteral("insert"));
  insert_->button()->setMinimumWidth(320);
  fields->addWidget(insert_);
  fields->addStretch();

  scroll->setWidget(usersColumn(form_));
  layout->addWidget(scroll, 1);
  // Uses all the parts made above without null checks, so it has to stay the last step.
  refresh();
}

// controller_ and countText_ are members and would be released before the base class deletes its
// children, while the fields still point to them. The form is therefore deleted here.
DrugStoreFormView::~DrugStoreFormView() {
  // The fields are the form's children.
  delete form_;
}

// The buttons only change the controller; the number in between is written by refresh(), so it
// shows the real row count even if the controller refuses a step.
QWidget* DrugStoreFormView::counter() {
  DurgStoreFormCon* con = controller_.get();
  auto* box = new QWidget(form_);
  box->setObjectName(QStringLiteral("itemCounter"));
  auto* row = new QHBoxLayout(box);
  // Its buttons end where the fields do: the plus stuck out past the fields' edge, over the
  // edge of a list opened above it.
  row->setContentsMargins(0, 8, 20, 0);
  auto* caption = new CustomTextLabel(QStringLiteral("No. of Items"), box);
  row->addWidget(caption);
  row->addStretch();
  auto* minus = counterButton(AppIcons::solid(0xF056, QStringLiteral("\u2212")), "decrement", box);
  // With the controller as context, the connection ends when either the button or the controller
  // goes.
  connect(minus, &QToolButton::clicked, con, [con] { con->decrement(); });
  row->addWidget(minus);
  CustomTextFormFieldArgs count;
  count.controller = countText_.get();
  count.keyboardType = KeyboardType::none;
  count.readOnly = true;
  count.maxLines = 1;
  count.showCursor = false;
  count.spacing = QMargins(4, 4, 4, 4);
  count_ = new CustomTextFormField(count, box);
  count_->lineEdit()->setObjectName(QStringLiteral("itemCount"));
  count_->lineEdit()->setAlignment(Qt::AlignCenter);
  count_->setFixedWidth(70);
  row->addWidget(count_);
  auto* plus = counterButton(AppIcons::solid(0xF055, QStringLiteral("+")), "increment", box);
  connect(plus, &QToolButton::clicked, con, [con] { con->increment(); });
  row->addWidget(plus);
  return box;
}

QWidget* DrugStoreFormView::progress() {
  progress_ = new QWidget(form_);
  progress_->setObjectName(QStringLiteral("uploadProgress"));
  auto* column = new QVBoxLayout(progress_);
  column->setContentsMargins(20, 8, 20, 0);
  auto* line = new QHBoxLayout;
  bar_ = new QProgressBar(progress_);
  // A thousand steps let the bar move by a tenth of a percent.
  bar_->setRange(0, 1000);
  bar_->setTextVisible(false);
  bar_->setFixedHeight(8);
  line->addWidget(bar_, 1);
  percent_ = new QLabel(progress_);
  percent_->setObjectName(QStringLiteral("uploadPercent"));
  line->addWidget(percent_);
  column->addLayout(line);
  uploading_ = new QLabel(QStringLiteral("Please wait while uploading"), progress_);
  uploading_->setAlignment(Qt::AlignCenter);
  column->addWidget(uploading_);
  return progress_;
}

// Leaves out views that have already been deleted, so callers get no null pointers.
QList<InvoiceRowView*> DrugStoreFormView::rowViews() const {
  QList<InvoiceRowView*> views;
  for (const QPointer<InvoiceRowView>& view : rows_) {
    if (view) {
      views << view;
    }
  }
  return views;
}

// Works from the end: views are dropped until the last one still shows the record at its index,
// compared by address. With 4 views and 2 rows left, the last two go. The size is tested first,
// because row() may only be asked for an index that exists, and the null test has to come before
// the view is used.
void DrugStoreFormView::syncRows() {
  DurgStoreFormCon* con = controller_.get();
  // A view whose row went (or was made anew) goes once the event is done.
  while (!rows_.isEmpty() &&
         (rows_.size() > con->itemCount() || !rows_.last() ||
          rows_.last()->record() != &con->row(static_cast<int>(rows_.size()) - 1))) {
    // takeLast() shortens the list in any case, so an entry whose view was already deleted is
    // dropped as well and the loop comes to an end.
    if (InvoiceRowView* gone = rows_.takeLast()) {
      gone->hide();
      gone->deleteLater();
    }
  }
  while (rows_.size() < con->itemCount()) {
    // The size before the append is the index of the new row: with 2 views and 4 rows, the new
    // views get 2 and 3.
    auto* view = new InvoiceRowView(controller_, static_cast<int>(rows_.size()), form_);
    rowsColumn_->addWidget(view);
    view->show();
    rows_ << view;
  }
  for (const QPointer<InvoiceRowView>& view : rows_) {
    view->refresh();
  }
}

// Can be run at any time and any number of times; the order of the parts does not matter, but the
// rows have to be synced after the controller has changed their number.
void DrugStoreFormView::refresh() {
  DurgStoreFormCon* con = controller_.get();
  if (type_->selectedItem() != QVariant(con->invoiceType)) {
    type_->setSelectedItem(con->invoiceType);
  }
  pharmacy_->refresh();
  drugStores_->refresh();
  image_->refresh();
  countText_->setText(QString::number(con->itemCount()));
  syncRows();

  const double share = con->uploadProgress;
  // The share runs from 0 to 1, and the progress is seen only in between: it is hidden before the
  // start and again once all is sent.
  progress_->setVisible(share > 0 && share < 1);
  bar_->setValue(static_cast<int>(share * 1000));
  // Rounded to whole percent: a share of 0.256 gives "26%", while the bar stands at 256 of 1000.
  percent_->setText(QStringLiteral("%1%").arg(QString::number(share * 100, 'f', 0)));
  // No upload while a PDF is being made: what it would send is not whole yet.
  const bool waits = con->isUploading || con->isConverting;
  insert_->setText(waits ? QStringLiteral("Please wait...") : QStringLiteral("Insert"));
  insert_->setDisabled(waits);
  const bool dark = Appearance::instance().isDark();
  // A refresh can come with every change of the controller, so the icons and the style sheet are
  // set again only after a change of theme.
  if (paintedDark_ != static_cast<int>(dark)) {
    paintedDark_ = static_cast<int>(dark);
    restyle(dark);
  }
}

void DrugStoreFormView::restyle(bool dark) {
  const QColor mark = dark ? AppColor::peach : QColor(Qt::black);
  for (auto* button : findChildren<QToolButton*>()) {
    const uint glyph = button->property("glyph").toUInt();
    // A button without the property reads as 0 and keeps its icon, as the refresh buttons do,
    // which repaint themselves.
    if (glyph != 0) {
      button->setIcon(glyphIcon(AppIcons::solid(glyph, QString()), mark, 22));
    }
  }
  // Takes only the font from the style, so that the two labels get the text colour of the current
  // theme.
  const TextStyle text{fontStyle15().font, AppTheme::current().onSurface};
  text.applyTo(percent_);
  text.applyTo(uploading_);
  bar_->setStyleSheet(
      QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 4px; }"
                     "QProgressBar::chunk { background: %2; border-radius: 4px; }")
          .arg(dark ? QStringLiteral("#555555") : QStringLiteral("#E0E0E0"),
               AppColor::peach.name()));
}
