/*
 * Provides the pharmacy and drug store choices of the invoice form as two stacks of pages bound to
 * one shared controller. A choice goes to the controller through onChanged, and refresh() brings
 * the controller's state back, sets a menu only if its selection differs and turns to the page
 * that fits. The menus get their items from coroutines that query the controller. Fields and menus
 * are tied to the controller's form key and text controllers, so the destructors delete them while
 * the controller is still held. Each constructor ends with refresh(), which needs the pages to be
 * complete.
 */
#include "view/drug_store/drug_store_choices.h"

#include <QDate>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/drug_store/durg_store_form_con.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_reload.h"
#include "model/design/list_rows.h"
#include "model/function/date_pick_range.h"
#include "model/theme/app_icons.h"
#include "state/async.h"
#include "view/drug_store/drug_store_form_parts.h"

namespace {

// A missing key, or an item that is no map, gives an empty string.
QString mapText(const QVariant& item, const char* key) {
  return item.toMap().value(QLatin1String(key)).toString();
}

// Keeps the order of the maps, which the comparison with a menu's selection in
// DrugStorePart::refresh() depends on.
QVariantList variantsOfMaps(const QList<QVariantMap>& maps) {
  QVariantList items;
  for (const QVariantMap& map : maps) {
    items << map;
  }
  return items;
}

// The lock keeps the controller alive until the answer is there, even if the form closes during
// the search; if it has already gone, the list is empty. The query is a copy, because the caller's
// string may not last that long.
QCoro::Task<QVariantList> pharmacyItems(std::weak_ptr<DurgStoreFormCon> weak, QString query) {
  auto controller = weak.lock();
  if (!controller) {
    co_return QVariantList();
  }
  co_return variantsOfMaps(co_await controller->getPharmacyName(std::move(query)));
}

// Works as pharmacyItems() does and serves both the multiple and the single drug store menu.
QCoro::Task<QVariantList> drugStoreItems(std::weak_ptr<DurgStoreFormCon> weak, QString query) {
  auto controller = weak.lock();
  if (!controller) {
    co_return QVariantList();
  }
  co_return variantsOfMaps(co_await controller->getDrugStoreName(std::move(query)));
}

// Name "A" and zone "B" give "A - B". The dash is there even when both are empty, which is why
// refresh() never passes an empty map on as a choice.
QString drugStoreText(const QVariant& item) {
  return mapText(item, "name") + QStringLiteral(" - ") + mapText(item, "zone");
}

// Has no trailing text, so the line shows just the name with the zone under it.
QWidget* drugStoreOption(const QVariant& item, bool selected) {
  return optionView(mapText(item, "name"), mapText(item, "zone"), QString(), selected);
}

// The period is kept; the bounds are those of the invoices' years.
const QDate kFirstDay(2025, 1, 1);
const QDate kLastDay(2030, 1, 1);

}  // namespace

// Callbacks that run while the part exists capture the raw `con`, which controller_ keeps alive;
// the item search can outlast the part and so holds a weak pointer.
PharmacyPart::PharmacyPart(std::shared_ptr<DurgStoreFormCon> controller, QWidget* parent)
    : QStackedWidget(parent), controller_(std::move(controller)) {
  setObjectName(QStringLiteral("pharmacyPart"));
  DurgStoreFormCon* con = controller_.get();
  const std::weak_ptr<DurgStoreFormCon> weak = controller_;
  CustomDropMenuArgs args;
  args.asyncItems = [weak](QString query) { return pharmacyItems(weak, std::move(query)); };
  // The chosen text names the region, while a line of the list shows the zone under the name and
  // the region at its end.
  args.itemAsString = [](const QVariant& item) {
    return mapText(item, "name") + QStringLiteral(" - ") + mapText(item, "region");
  };
  args.itemBuilder = [](const QVariant& item, bool selected) {
    return optionView(mapText(item, "name"), mapText(item, "zone"), mapText(item, "region"),
                      selected);
  };
  args.onChanged = [con](const QVariant& item) { con->choosePharmacy(item.toMap()); };
  // The check ignores the menu's own item and asks the controller, which holds the choice that
  // counts.
  args.validator = [con](const QVariant&) { return con->checkPharmacy(); };
  args.showSearchBox = true;
  // Built anew on each call, so the reload button depends on whether a reload is running at that
  // moment.
  args.emptyBuilder = [this] { return emptyView(); };
  args.common.labelText = QStringLiteral("Pharmacy Name");
  args.common.prefixIconButton =
      refreshButton("refreshPharmacies", [con] { detach(con->updatePharmacyFunction()); });
  args.common.form = &con->formKey;
  menu_ = new CustomDropMenu(std::move(args), this);
  menu_->setObjectName(QStringLiteral("pharmacy"));
  addWidget(menu_);
  loading_ = loadingBlock(QStringLiteral("Please wait while loading Pharmacy list"), this);
  addWidget(loading_);
  refresh();
}

PharmacyPart::~PharmacyPart() {
  // The field leaves the controller's form before the controller may go.
  delete menu_;
}

// While the pharmacies are loading, the reload text is empty and notFoundView() leaves the button
// out.
QWidget* PharmacyPart::emptyView() {
  DurgStoreFormCon* con = controller_.get();
  CustomDropMenu* menu = menu_;
  // No second reload while one runs.
  const QString reload = con->isLoadingPharmacies ? QString() : QStringLiteral("Reload the lsit");
  return notFoundView(QStringLiteral("Pharmacy Not Found"), reload, "reloadPharmacies",
                      [con, menu] {
                        // The open list is closed first, because the reload can turn the stack to
                        // the waiting page and hide the field that the list belongs to.
                        menu->closeMenu();
                        detach(con->updatePharmacyFunction());
                      });
}

void PharmacyPart::refresh() {
  showPage(this, controller_->isLoadingPharmacies ? loading_ : menu_);
  // No choice has to be an invalid variant: an empty map inside a variant would count as an item
  // and be shown as " - ".
  const QVariant chosen = controller_->selectedPharmacy.isEmpty()
                              ? QVariant()
                              : QVariant(controller_->selectedPharmacy);
  // Skipping an equal value leaves the menu alone on refreshes that have other causes.
  if (menu_->selectedItem() != chosen) {
    menu_->setSelectedItem(chosen);
  }
}

// The pages come first, since refresh() reads both menus and puts the number fields into a column
// that invoicePage() creates.
DrugStorePart::DrugStorePart(std::shared_ptr<DurgStoreFormCon> controller, QWidget* parent)
    : QStackedWidget(parent), controller_(std::move(controller)) {
  setObjectName(QStringLiteral("drugStorePart"));
  invoice_ = invoicePage();
  addWidget(invoice_);
  list_ = listPage();
  addWidget(list_);
  loading_ = loadingBlock(QStringLiteral("Please wait while loading drug store list"), this);
  addWidget(loading_);
  refresh();
}

// These fields use the controller's form key and text controllers, so they go before controller_
// is released. The number fields are held by QPointer, which is null for one that Qt has already
// deleted.
DrugStorePart::~DrugStorePart() {
  delete stores_;
  delete store_;
  delete dateRange_;
  for (const QPointer<QWidget>& number : numbers_) {
    delete number.data();
  }
}

QWidget* DrugStorePart::invoicePage() {
  DurgStoreFormCon* con = controller_.get();
  const std::weak_ptr<DurgStoreFormCon> weak = controller_;
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  CustomDropMenuMultiArgs args;
  args.asyncItems = [weak](QString query) { return drugStoreItems(weak, std::move(query)); };
  args.itemAsString = &drugStoreText;
  args.itemBuilder = &drugStoreOption;
  args.onChanged = [con](const QVariantList& ticked) {
    QList<QVariantMap> stores;
    // The order of the stores matters: rebuildNumbers() pairs the store at an index with the
    // invoice number controller at the same index.
    for (const QVariant& item : inChoiceOrder(variantsOfMaps(con->selectedDrugStores), ticked)) {
      stores << item.toMap();
    }
    con->chooseDrugStores(stores);
  };
  // The other mode's fields stay in the form, but only this mode's are checked.
  args.validator = [con](const QVariantList&) {
    return con->isList ? std::nullopt : con->checkDrugStores();
  };
  args.showSearchBox = true;
  // stores_ is still null at this point; the lambda captures `this` and so reads it when the empty
  // view is asked for.
  args.emptyBuilder = [this] { return emptyView(stores_); };
  args.common.labelText = QStringLiteral("Drug Store");
  args.common.prefixIconButton =
      refreshButton("refreshDrugStores", [con] { detach(con->updateDrugStoreFunction()); });
  args.common.form = &con->formKey;
  stores_ = new CustomDropMenuMulti(std::move(args), page);
  stores_->setObjectName(QStringLiteral("drugStores"));
  column->addWidget(stores_);
  // Stays empty until rebuildNumbers() adds a field for each number controller.
  numbersColumn_ = new QVBoxLayout;
  numbersColumn_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(numbersColumn_);
  return page;
}

QWidget* DrugStorePart::listPage() {
  DurgStoreFormCon* con = controller_.get();
  const std::weak_ptr<DurgStoreFormCon> weak = controller_;
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  CustomDropMenuArgs args;
  args.asyncItems = [weak](QString query) { return drugStoreItems(weak, std::move(query)); };
  args.itemAsString = &drugStoreText;
  args.itemBuilder = &drugStoreOption;
  args.onChanged = [con](const QVariant& item) { con->chooseListDrugStore(item.toMap()); };
  // The reverse of the rule on the invoice page: outside the list modes this menu reports no
  // error, although it stays registered with the form.
  args.validator = [con](const QVariant&) {
    return con->isList ? con->checkListDrugStore() : std::nullopt;
  };
  args.showSearchBox = true;
  args.emptyBuilder = [this] { return emptyView(store_); };
  args.common.labelText = QStringLiteral("Drug Store");
  args.common.form = &con->formKey;
  store_ = new CustomDropMenu(std::move(args), page);
  store_->setObjectName(QStringLiteral("drugStore"));
  column->addWidget(store_);

  CustomTextFormFieldArgs range;
  range.controller = &con->dateRangeController;
  range.labelText = QStringLiteral("Date Range");
  range.prefixIcon = AppIcons::calendar();
  // Nothing is typed here. A tap opens the date picker instead, so the field needs neither a
  // keyboard nor a cursor.
  range.keyboardType = KeyboardType::none;
  range.maxLines = 1;
  range.showCursor = false;
  range.onTap = [this] { pickDateRange(); };
  range.form = &con->formKey;
  dateRange_ = new CustomTextFormField(range, page);
  dateRange_->lineEdit()->setObjectName(QStringLiteral("dateRange"));
  dateRange_->editor()->setCursor(Qt::PointingHandCursor);
  column->addWidget(dateRange_);
  return page;
}

// The picker runs detached and may answer after the form has closed, so its callback holds the
// controller weakly and drops the dates if it has gone.
void DrugStorePart::pickDateRange() {
  const std::weak_ptr<DurgStoreFormCon> weak = controller_;
  detach(datePickRangeDesign(
      QString(), QString(),
      [weak](const QString& start, const QString& end) {
        if (auto controller = weak.lock()) {
          controller->setDateRange(start, end);
        }
      },
      {}, kFirstDay, kLastDay));
}

// Serves both drug store menus, which is why it takes a plain QWidget and looks for the common
// field type at the click.
QWidget* DrugStorePart::emptyView(QWidget* menu) {
  DurgStoreFormCon* con = controller_.get();
  QPointer<QWidget> field = menu;
  const QString reload = con->isLoadingDrugStores ? QString() : QStringLiteral("Reload the list");
  return notFoundView(QStringLiteral("Drug store Not Found"), reload, "reloadDrugStores",
                      [con, field] {
                        // The cast of a null pointer gives null, so a menu that has gone is just
                        // not closed, and the reload still starts.
                        if (auto* open = qobject_cast<DropMenuField*>(field.data())) {
                          open->closeMenu();
                        }
                        detach(con->updateDrugStoreFunction());
                      });
}

// Makes one field per number controller. With stores "A" and "B" chosen and two controllers, the
// labels are "No. for A" and "No. for B".
void DrugStorePart::rebuildNumbers() {
  DurgStoreFormCon* con = controller_.get();
  // Fields of the earlier choice go once the event that changed it is done.
  for (const QPointer<QWidget>& number : numbers_) {
    if (number) {
      // Deletion waits for the event loop, so without hiding them the old fields would be seen
      // next to the new ones for a moment.
      number->hide();
      number->deleteLater();
    }
  }
  numbers_.clear();
  for (size_t i = 0; i < con->invoiceNumberControllers.size(); ++i) {
    // value() gives an empty map for an index past the end, so a controller without a store gets a
    // label without a name instead of a failed access.
    const QString name = con->selectedDrugStores.value(static_cast<qsizetype>(i))
                             .value(QStringLiteral("name"))
                             .toString();
    // The text lives in the controller's list, not in the field, so `con` has to keep that
    // controller while the field uses it. In the list modes the validator reports no error.
    auto* field = numberField(
        {.controller = con->invoiceNumberControllers[i].get(),
         .label = QStringLiteral("No. for %1").arg(name),
         .name = "invoiceNumber",
         .validator =
             [con](const QString& text) {
               return con->isList ? std::nullopt : DurgStoreFormCon::checkInvoiceNumber(text);
             },
         .form = &con->formKey},
        invoice_);
    numbersColumn_->addWidget(field);
    // Makes the field visible at once even if the page is already on screen.
    field->show();
    numbers_ << field;
  }
}

void DrugStorePart::refresh() {
  DurgStoreFormCon* con = controller_.get();
  // Rebuilding on every refresh would delete the field that the user is typing in, so it happens
  // only when the version has changed. The copy starts at -1, which makes the first pass build the
  // fields if the controller counts from 0.
  if (numbersVersion_ != con->invoiceNumbersVersion) {
    numbersVersion_ = con->invoiceNumbersVersion;
    rebuildNumbers();
  }
  QVariantList chosen;
  for (const QVariantMap& store : con->selectedDrugStores) {
    chosen << store;
  }
  // Compares the items and their order, so the same stores in another order are set again.
  if (stores_->selectedItems() != chosen) {
    stores_->setSelectedItems(chosen);
  }
  // As with the pharmacy, an empty map stands for no choice and becomes an invalid variant.
  const QVariant single =
      con->selectedListDrugStore.isEmpty() ? QVariant() : QVariant(con->selectedListDrugStore);
  if (store_->selectedItem() != single) {
    store_->setSelectedItem(single);
  }
  // The list modes keep their page even while the drug stores are loading; the waiting page
  // belongs to the invoice mode alone.
  if (con->isList) {
    showPage(this, list_);
  } else {
    showPage(this, con->isLoadingDrugStores ? loading_ : invoice_);
  }
}
