/*
 * Runs the input side of an invoice form: it holds the pharmacy, store, period and item choices,
 * works out each row's bounce and checks the fields. Product tables are loaded once on start and
 * then consulted for stock whenever an item, an alternative or a percentage changes. Changes to a
 * row's choices go through updateBounce, which reads the row's texts and writes the result back
 * into it. The submission runs validateRows, storeInput and validateMainForm in that order, so the
 * checks here decide what may be sent. Screen changes are announced with update(), and the part
 * versions rise when a part must be built anew.
 */
#include "control/drug_store/durg_store_form_con.h"

#include <QJsonArray>
#include <algorithm>

#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/drug_store/drug_store_caches.h"
#include "control/my_service.h"
#include "model/design/dialogs.h"

namespace {

const QString kInvoice = QStringLiteral("Invoice");

}  // namespace

// Starts in invoice mode: isList is false by default, which agrees with this type as
// updateTypeOfInvoice would work it out.
DurgStoreFormCon::DurgStoreFormCon() : invoiceType(kInvoice) {}

DurgStoreFormCon::~DurgStoreFormCon() = default;

void DurgStoreFormCon::onInit() {
  const Preferences& prefs = myService().prefs();
  userID = prefs.textOf(QStringLiteral("id"));
  userName = prefs.textOf(QStringLiteral("username"));
  // Nobody awaits the load, so the form can be used before the product tables have arrived.
  detach(getProduct());
}

QCoro::Task<> DurgStoreFormCon::getProduct() {
  auto self = this->self<DurgStoreFormCon>();
  const QString endpoint = QStringLiteral("/API/drug_store/get_items.php");
  const auto answer = co_await CrudUpdate().postData(endpoint, {});
  if (!answer || !isSuccess(*answer)) {
    co_return;
  }
  const QJsonValue data = (*answer)[QLatin1String("data")];
  const QJsonArray rows = data.toArray();
  // toArray() turns anything that is not an array into an empty one, so isArray() is asked as
  // well. A real empty array passes, since all_of holds for no rows, and counts as a store without
  // products.
  const bool readable =
      data.isArray() &&
      std::all_of(rows.begin(), rows.end(), [](const QJsonValue& row) { return row.isObject(); });
  if (!readable) {
    // Not taken for a store without products: the user is told, as for any
    // answer that cannot be read.
    unreadableAnswer(endpoint, QStringLiteral("`data` is no list of row objects"));
    if (isLive()) {
      CrudUpdate::showFailure(StatusRequest::unknownError);
    }
    co_return;
  }
  products = readProducts(rows);
  update();
}

QStringList DurgStoreFormCon::invoiceTypes() {
  return {kInvoice, QStringLiteral("Drug inventory list"), QStringLiteral("Pre-Bounce")};
}

void DurgStoreFormCon::updateTypeOfInvoice(const QString& type) {
  invoiceType = type;
  // The two types other than "Invoice" share the list mode. Going from "Drug inventory list" to
  // "Pre-Bounce" therefore changes only invoiceType, and the drug-store part is not built again.
  const bool list = type != kInvoice;
  if (list != isList) {
    isList = list;
    ++drugStorePartVersion;
  }
  update();
}

QCoro::Task<QList<QVariantMap>> DurgStoreFormCon::getPharmacyName(QString query) {
  auto self = this->self<DurgStoreFormCon>();
  // The lambda holds a bare `this`, which stays valid because `self` lives in the coroutine's
  // frame until the read has ended.
  co_return co_await readPharmacies(std::move(query), [this] { return isLive(); });
}

QCoro::Task<QList<QVariantMap>> DurgStoreFormCon::getDrugStoreName(QString query) {
  auto self = this->self<DurgStoreFormCon>();
  co_return co_await readDrugStores(std::move(query), [this] { return isLive(); });
}

QCoro::Task<> DurgStoreFormCon::updatePharmacyFunction() {
  return reloadCache(&DurgStoreFormCon::isLoadingPharmacies, &DurgStoreFormCon::pharmacyPartVersion,
                     &fetchPharmacyAndStoreInVesko);
}

QCoro::Task<> DurgStoreFormCon::updateDrugStoreFunction() {
  return reloadCache(&DurgStoreFormCon::isLoadingDrugStores,
                     &DurgStoreFormCon::drugStorePartVersion, &fetchDrugStoreAndStoreInVesko);
}

// One body serves both caches: the member pointers say which loading flag and which part version
// belong to the reload, and `filler` does the fetching and storing.
QCoro::Task<> DurgStoreFormCon::reloadCache(bool DurgStoreFormCon::*loading,
                                            int DurgStoreFormCon::*partVersion,
                                            QCoro::Task<> (*filler)(StillWanted)) {
  auto self = this->self<DurgStoreFormCon>();
  const auto show = [this, loading, partVersion](bool on) {
    // The flag changes before the version grows and the screen is told, so the part is rebuilt
    // with the new state. One reload raises the version by two, once for each end of the waiting
    // view.
    this->*loading = on;
    ++(this->*partVersion);
    update();
  };
  show(true);
  // Built before the await: g++ 12 mishandles a lambda temporary inside a co_await expression.
  const StillWanted stillWanted = [this] { return isLive(); };
  try {
    co_await filler(stillWanted);
  } catch (...) {
    // The waiting view goes whatever ends the reload.
    show(false);
    // Passed on, so that whoever awaits the reload still learns of the failure.
    throw;
  }
  show(false);
}

void DurgStoreFormCon::choosePharmacy(const QVariantMap& pharmacy) {
  // A key missing from the map gives an empty text, so an empty map blanks all three fields and
  // checkPharmacy fails again.
  selectedPharmacy = pharmacy;
  pharmacyNameController.setText(pharmacy.value(QStringLiteral("name")).toString());
  pharmacyIdController.setText(pharmacy.value(QStringLiteral("id")).toString());
  pharmacyZoneController.setText(pharmacy.value(QStringLiteral("zone")).toString());
  update();
}

// Stores, ids and number fields are parallel lists: entry i of each belongs to the same store.
// Choosing stores with ids 7 and 9 leaves two blank number fields and the ids "7", "9". The old
// text controllers are destroyed here, so the version must grow for the screen to bind its fields
// to the new ones.
void DurgStoreFormCon::chooseDrugStores(const QList<QVariantMap>& stores) {
  selectedDrugStores = stores;
  invoiceNumberControllers.clear();
  selectedDrugStoreIds.clear();
  for (const QVariantMap& store : stores) {
    invoiceNumberControllers.push_back(std::make_unique<TextEditingController>());
    selectedDrugStoreIds << store.value(QStringLiteral("id")).toString();
  }
  ++invoiceNumbersVersion;
  update();
}

void DurgStoreFormCon::chooseListDrugStore(const QVariantMap& store) {
  selectedListDrugStore = store;
  drugStoreNameController.setText(store.value(QStringLiteral("name")).toString());
  drugStoreIdController.setText(store.value(QStringLiteral("id")).toString());
  update();
}

void DurgStoreFormCon::setDateRange(const QString& start, const QString& end) {
  if (start.isEmpty() || end.isEmpty()) {
    return;
  }
  dateRangeController.setText(start + QStringLiteral(" To ") + end);
  update();
}

void DurgStoreFormCon::generalBounceChanged() {
  // Each row capped by its stock raises its own dialog, so one edit of the percentage can show
  // several.
  for (int i = 0; i < itemCount(); ++i) {
    updateBounce(i);
  }
}

void DurgStoreFormCon::increment() {
  // Each row has its own heap allocation: when the vector grows only the pointers move, and a
  // view's pointer to its row stays valid.
  rows.push_back(std::make_unique<InvoiceRow>());
  update();
}

void DurgStoreFormCon::decrement() {
  if (rows.empty()) {
    return;
  }
  // Destroys the last row with its text controllers, so no view may use that row afterwards.
  rows.pop_back();
  update();
}

void DurgStoreFormCon::chooseItem(int index, const QString& name) {
  // row() goes through at(), so an index outside the rows throws std::out_of_range.
  InvoiceRow& chosen = row(index);
  if (products.stock(name) > 0) {
    chosen.alternativeFlag = false;
    chosen.alternativeEnabled = true;
  } else {
    // The alternative is then required and its box locked on.
    chosen.alternativeFlag = true;
    chosen.alternativeEnabled = false;
    showStockDialog(name);
  }
  // The name must be in the row before updateBounce, which reads it from there to look up the
  // stock.
  chosen.itemName = name;
  updateBounce(index);
}

void DurgStoreFormCon::chooseAlternative(int index, const QString& name) {
  // A warning only: an alternative without stock is still taken into the row.
  if (products.stock(name) < 1) {
    showStockDialog(name);
  }
  row(index).alternativeName = name;
  updateBounce(index);
}

void DurgStoreFormCon::setAlternativeFlag(int index, bool on) {
  InvoiceRow& changed = row(index);
  // A locked box ignores the change, so the alternative that chooseItem requires for an item
  // without stock cannot be switched off.
  if (!changed.alternativeEnabled || changed.alternativeFlag == on) {
    return;
  }
  changed.alternativeFlag = on;
  // Switching on leaves the bounce text as it stands; the next updateBounce, for instance from
  // chooseAlternative, takes the flag into account.
  if (on) {
    update();
    return;
  }
  // Cleared before the recomputation, so that the bounce is not worked out with an alternative
  // that no longer applies.
  changed.alternativeName.clear();
  updateBounce(index);
}

void DurgStoreFormCon::updateBounce(int index) {
  InvoiceRow& changed = row(index);
  const BounceOutcome outcome = computeBounce(
      {changed.qty.text(), generalBounceController.text(), changed.customBounce.text(),
       changed.itemName, changed.alternativeFlag, changed.alternativeName},
      products);
  // `capped` holds the stock that limited the bounce and is empty when nothing did. The limited
  // value is written to the row either way.
  if (outcome.capped) {
    showStockExceededDialog(*outcome.capped);
  }
  changed.bounce.setText(outcome.bounce);
  update();
}

void DurgStoreFormCon::showStockExceededDialog(qint64 stock) {
  if (isLive()) {
    dialogWithOneBtn(DialogType::warning, QStringLiteral("Stock Limit Exceeded"),
                     stockLimitText(stock), QStringLiteral("OK"));
  }
}

void DurgStoreFormCon::showStockDialog(const QString& name) {
  if (isLive()) {
    dialogWithOneBtn(DialogType::warning, QStringLiteral("Out of Stock"), outOfStockText(name),
                     QStringLiteral("OK"));
  }
}

void DurgStoreFormCon::storeInput() {
  // Rebuilt from nothing on each submission; otherwise a Retry, which runs the upload again, would
  // send every line twice.
  itemsTexts.clear();
  for (const auto& each : rows) {
    itemsTexts << itemLine(each->itemName, each->qty.text(), each->bounce.text(),
                           each->alternativeFlag, each->alternativeName);
  }
  update();
}

std::optional<QString> DurgStoreFormCon::checkPharmacy() const {
  // Either a name in the field or a chosen pharmacy is enough; the check fails only when both are
  // empty.
  if (pharmacyNameController.text().isEmpty() && selectedPharmacy.isEmpty()) {
    return QStringLiteral("Please Select The Pharmacy");
  }
  return std::nullopt;
}

std::optional<QString> DurgStoreFormCon::checkDrugStores() const {
  if (selectedDrugStores.isEmpty()) {
    return QStringLiteral("Please Select The Drug Store Name");
  }
  return std::nullopt;
}

std::optional<QString> DurgStoreFormCon::checkListDrugStore() const {
  if (selectedListDrugStore.isEmpty()) {
    return QStringLiteral("Please Select The Drug Store Name");
  }
  return std::nullopt;
}

std::optional<QString> DurgStoreFormCon::checkInvoiceNumber(const QString& number) {
  if (number.isEmpty()) {
    return QStringLiteral("Please enter the invoice number");
  }
  return std::nullopt;
}

std::optional<QString> DurgStoreFormCon::checkGeneralBounce() const {
  if (generalBounceController.text().isEmpty()) {
    return QStringLiteral("Please Enter The Bounce Percentage");
  }
  return std::nullopt;
}

std::optional<QString> DurgStoreFormCon::checkItem(int index) const {
  if (rows.at(static_cast<size_t>(index))->itemName.isEmpty()) {
    return QStringLiteral("Please select an item");
  }
  return std::nullopt;
}

std::optional<QString> DurgStoreFormCon::checkAlternative(int index) const {
  const InvoiceRow& checked = *rows.at(static_cast<size_t>(index));
  // chooseItem sets the flag for an item without stock, so such a row stays invalid until an
  // alternative is named.
  if (checked.alternativeFlag && checked.alternativeName.isEmpty()) {
    return QStringLiteral("Please select an alternative item");
  }
  return std::nullopt;
}

std::optional<QString> DurgStoreFormCon::checkQty(int index) const {
  if (rows.at(static_cast<size_t>(index))->qty.text().isEmpty()) {
    return QStringLiteral("Please Enter The Qty");
  }
  return std::nullopt;
}

// Holds for a form without rows too, which is why uploadBounce asks for empty rows separately.
bool DurgStoreFormCon::validateRows() {
  bool valid = true;
  for (int i = 0; i < itemCount(); ++i) {
    // Every row's fields show their errors; the checks hold without a screen too.
    const bool shown = row(i).form.validate();
    // The trailing `valid` carries an earlier failure along: when row 0 fails and row 1 passes,
    // the result is still false.
    valid = shown && !checkItem(i) && !checkAlternative(i) && !checkQty(i) && valid;
  }
  return valid;
}

bool DurgStoreFormCon::validateMainForm() {
  // Run first and unconditionally, so the fields show their errors even when a later check decides
  // the result.
  const bool shown = formKey.validate();
  bool valid = shown && !checkPharmacy() && !checkGeneralBounce();
  // The list modes need the one store and no invoice numbers, so fields left over from invoice
  // mode are not looked at.
  if (isList) {
    return valid && !checkListDrugStore();
  }
  valid = valid && !checkDrugStores();
  // There is one field for each chosen store, so a single blank number rejects the form.
  for (const auto& number : invoiceNumberControllers) {
    valid = valid && !checkInvoiceNumber(number->text());
  }
  return valid;
}
