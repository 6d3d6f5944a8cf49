// The two-level decision of the invoice list: approvals and rejections.
#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/drug_store/invoices_con.h"
#include "model/function/send_notification_class.h"
#include "model/function/snack_exception.h"
#include "state/session.h"

namespace {

const QString kDecisionDatabase = QStringLiteral("drug_store");

// The answer object of a decision; nothing after a transport failure or an
// answer that is no JSON object, whose snackbar the client has shown.
QCoro::Task<std::optional<QJsonObject>> postDecision(QString endpoint, FormFields fields) {
  // Named before the await (g++ 12 and the temporaries of an awaited call).
  const std::optional<QString> database = kDecisionDatabase;
  CrudUpdate client;
  const std::optional<QJsonValue> answer = co_await client.postData(endpoint, fields, database);
  if (!answer) {
    co_return std::nullopt;
  }
  co_return answer->toObject();
}

}  // namespace

QCoro::Task<> InvoicesCon::approveFunction(QString id) {
  auto self = this->self<InvoicesCon>();
  isLoading[id] = true;
  update();
  const bool manager = userRule == QLatin1String("2");
  const QString decision = QStringLiteral("Approved By - ") + userName;
  const FormFields fields{
      {QStringLiteral("invoiceID"), id},
      {manager ? QStringLiteral("approve2") : QStringLiteral("approve1"), decision}};
  const QString endpoint = manager ? QStringLiteral("/API/drug_store/approve_manager.php")
                                   : QStringLiteral("/API/drug_store/approve_supervisor.php");
  std::optional<QJsonObject> answer;
  try {
    answer = co_await postDecision(endpoint, fields);
  } catch (...) {
    isLoading.remove(id);
    throw;
  }
  if (answer && isSuccess(*answer)) {
    if (InvoicesModel* invoice = loaded(id)) {
      invoice->*decidedLevel() = decision;
    }
  }
  isLoading.remove(id);
  update();
}

QCoro::Task<> InvoicesCon::rejectInvoice(QString id,
                                         QString imageName,
                                         QString uploaderId,
                                         QString drugStores,
                                         QString pharmacyName) {
  auto self = this->self<InvoicesCon>();
  // The reason as it stands now goes into the notice, whatever is typed later.
  const QString reason = reasonController.text();
  if (reason.isEmpty()) {
    snackException(QStringLiteral("Please fill in the reason for rejecting the invoice"));
    co_return;
  }
  isRejecting[id] = true;
  update();
  const FormFields fields{{QStringLiteral("invoiceID"), id},
                          {QStringLiteral("imagename"), imageName}};
  std::optional<QJsonObject> answer;
  const QString endpoint = QStringLiteral("/API/drug_store/refuse_invoice.php");
  try {
    answer = co_await postDecision(endpoint, fields);
  } catch (...) {
    isRejecting.remove(id);
    throw;
  }
  isRejecting.remove(id);
  if (!answer) {
    update();
    co_return;
  }
  if (!isSuccess(*answer)) {
    update();
    if (isLive()) {
      snackException(
          QStringLiteral("The invoice was not rejected because of an error. Please try again "
                         "later."));
    }
    co_return;
  }
  // The rejection has happened: it shows before the notice, which may fail.
  if (InvoicesModel* invoice = loaded(id)) {
    invoice->*decidedLevel() = QStringLiteral("Rejection");
    // The backend no longer has it: the next page starts one row earlier.
    if (!rejectedIds_.contains(id)) {
      rejectedIds_.insert(id);
      offset = std::max(0, offset - 1);
    }
  }
  update();
  if (isLive()) {
    snackException(QStringLiteral("Invoice rejected successfully"), QStringLiteral("Success"),
                   true);
  }
  const QString content =
      QStringLiteral("The invoice ") + drugStores + QStringLiteral(" related to ") + pharmacyName +
      QStringLiteral(" has been rejected by ") + userName + QStringLiteral(" for this reason:\n") +
      reason + QStringLiteral(".\nPlease correct the issue and re-upload the invoice.");
  const QString title = QStringLiteral("Invoice Rejected");
  const QString body = QStringLiteral("The invoice has been rejected");
  SendNotificationService sender;
  try {
    co_await sender.sendForByUserID(title, body, uploaderId, content);
  } catch (...) {
    // The sender has said what it had to say; the rejection stands.
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
  }
}
