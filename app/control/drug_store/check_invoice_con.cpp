/*
 * Checks an invoice with the backend, by drug store and number or by identifier, and turns the
 * answer into a message, a colour, an icon and cards. searchBy, set in onInit and changed by
 * updateForm, decides which input fields checkInvoice reads. The drug store choices come from
 * readDrugStores, and a card's PDF goes through openStoredFile.
 */
#include "control/drug_store/check_invoice_con.h"

#include "control/crud_update.h"
#include "control/drug_store/drug_store_caches.h"
#include "control/drug_store/invoice_pdf.h"
#include "model/theme/apptheme.h"

namespace {

// These texts are the choices offered, the values of searchBy and, unchanged, what the request
// sends; rewording one changes what the backend receives.
const QString kByNumber = QStringLiteral("Invoice No.");
const QString kById = QStringLiteral("Invoice ID");

}  // namespace

void CheckInvoiceCon::onInit() {
  // Until this runs searchBy is empty, and checkInvoice would take the identifier branch.
  searchBy = kByNumber;
}

QStringList CheckInvoiceCon::searchKinds() {
  return {kByNumber, kById};
}

void CheckInvoiceCon::updateForm(const QString& kind) {
  searchBy = kind;
  drugStoreController.clear();
  invoiceIdController.clear();
  invoiceNumberController.clear();
  ++formVersion;
  update();
}

void CheckInvoiceCon::chooseDrugStore(const QVariantMap& store) {
  drugStoreController.setText(store.value(QStringLiteral("name")).toString());
  update();
}

QCoro::Task<QList<QVariantMap>> CheckInvoiceCon::getDrugStoreName(QString filter) {
  auto self = this->self<CheckInvoiceCon>();
  // The read may first have to fill the cache; once the screen has gone, this keeps that fill from
  // storing or showing anything.
  const StillWanted live = [this] { return isLive(); };
  co_return co_await readDrugStores(std::move(filter), live);
}

QCoro::Task<> CheckInvoiceCon::checkInvoice() {
  auto self = this->self<CheckInvoiceCon>();
  FormFields fields;
  if (searchBy == kByNumber) {
    // Both parts are trimmed before they are joined: "Alpha " and " 12" go out as "Alpha-12", and
    // two empty fields as "-".
    fields = {{QStringLiteral("searchBy"), kByNumber},
              {QStringLiteral("query"), drugStoreController.text().trimmed() + QLatin1Char('-') +
                                            invoiceNumberController.text().trimmed()}};
  } else {
    fields = {{QStringLiteral("searchBy"), searchBy},
              {QStringLiteral("invoiceID"), invoiceIdController.text()}};
  }
  // Stays without a value after a failure answer and after an exception alike, so both reach the
  // red branch; a successful answer with no rows still sets an empty list and reaches the green
  // one.
  std::optional<QList<InvoicesModel>> rows;
  // Named before the await (g++ 12 and the temporaries of an awaited call).
  const QString endpoint = QStringLiteral("/API/drug_store/new_check_invoice.php");
  const FromJson<InvoicesModel> reader = &InvoicesModel::fromJson;
  const std::optional<QString> database = QStringLiteral("drug_store");
  CrudUpdate client;
  try {
    const auto answer = co_await client.newfetchDataWithModelAndList<InvoicesModel>(
        endpoint, fields, reader, database);
    if (answer.hasValue()) {
      rows = answer.value();
    }
  } catch (const std::exception&) {
    // An answer that cannot be read is one more failure of the check.
  }
  if (rows) {
    message = QStringLiteral("This invoice has already been processed.");
    messageColor = AppColor::green;
    responseIcon = CheckInvoiceIcon::processed;
    showResults = true;
    results = *rows;
  } else {
    // The earlier cards stay in the results, hidden.
    message = QStringLiteral("This invoice is not supported");
    messageColor = AppColor::alertRed;
    responseIcon = CheckInvoiceIcon::notSupported;
    showResults = false;
  }
  update();
}

QCoro::Task<> CheckInvoiceCon::downloadAndOpenFile(QString folder, QString fileName) {
  // The pointers lead into this object, so a shared owner goes along with them to keep the map and
  // the progress value in existence while it is held.
  return openStoredFile(shared_from_this(), &isDownloading, &downloadProgress, std::move(folder),
                        std::move(fileName));
}
