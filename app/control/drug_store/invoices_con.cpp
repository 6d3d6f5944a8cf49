/*
 * Loads the invoices page by page, filters them on the device and tells the screen which rows to
 * show and which decisions to offer. fetchInvoices asks the backend, newRows drops repeated rows
 * off the UI thread, and the result replaces or extends allInvoices. loadedIds_ goes along with
 * that list, and filteredRows holds positions in it, so replacing the list must renew both. The
 * user's rule and position, read in onInit, choose the endpoint and the decision level.
 */
#include "control/drug_store/invoices_con.h"

#include "control/crud_update.h"
#include "control/drug_store/invoice_filter.h"
#include "control/drug_store/invoice_pdf.h"
#include "control/my_service.h"
#include "model/function/snack_exception.h"
#include "state/async.h"

namespace {

const QString kInvoicesPending = QStringLiteral("Pending");

}  // namespace

void InvoicesCon::onInit() {
  // These must be filled before the fetch starts, which picks its endpoint by userRule and sends
  // userZone.
  const Preferences& prefs = myService().prefs();
  userZone = prefs.textOrEmpty(QStringLiteral("zone"));
  userRule = prefs.textOrEmpty(QStringLiteral("rule"));
  userPosition = prefs.textOrEmpty(QStringLiteral("position"));
  userName = prefs.textOrEmpty(QStringLiteral("username"));
  detach(fetchInvoices());
}

QCoro::Task<> InvoicesCon::fetchInvoices(bool isLoadMore) {
  auto self = this->self<InvoicesCon>();
  if (isLoadMore) {
    isLoadingMore.set(true);
  } else {
    statusRequest = StatusRequest::loading;
  }
  update();
  // Rule "2" uses the manager endpoint and sends no zone; other users send theirs.
  const bool manager = userRule == QLatin1String("2");
  FormFields fields;
  if (!manager) {
    fields << qMakePair(QStringLiteral("zone"), QVariant(userZone));
  }
  fields << qMakePair(QStringLiteral("offset"), QVariant(QString::number(offset)))
         << qMakePair(QStringLiteral("limit"), QVariant(QString::number(pageSize)));
  const QString endpoint = manager ? QStringLiteral("/API/drug_store/invoices_data_manager.php")
                                   : QStringLiteral("/API/drug_store/invoices_data.php");
  std::optional<RequestResult<NewRows>> answer;
  // Named before the await (g++ 12 and the temporaries of an awaited call).
  const FromJson<InvoicesModel> reader = &InvoicesModel::fromJson;
  const std::optional<QString> database = QStringLiteral("drug_store");
  // The rows not loaded yet are picked out off the UI thread with the answer's reading: a
  // backend that ignores the page's limit can send thousands. A shared copy of the ids.
  const std::function<NewRows(QList<InvoicesModel>)> pick =
      [known = isLoadMore ? loadedIds_ : QSet<qint64>()](QList<InvoicesModel> rows) {
        // newRows takes the set by value, and changing it detaches the copy, so loadedIds_ is not
        // written off the UI thread.
        return newRows(std::move(rows), known);
      };
  CrudUpdate client;
  try {
    answer = co_await client.newfetchBuiltOffUiThread<InvoicesModel, NewRows>(
        endpoint, fields, reader, pick, database);
  } catch (const std::exception&) {
    // An answer that cannot be read: no flag or waiting view stays up.
    answer = RequestResult<NewRows>(StatusRequest::unknownError);
  }
  // A failed "Load More" leaves the list, statusRequest and offset as they are, so the next try
  // asks for the same page.
  if (answer->isFailure()) {
    if (isLoadMore) {
      isLoadingMore.set(false);
    } else {
      statusRequest = answer->failure();
    }
    update();
    co_return;
  }
  NewRows rows = std::move(*answer).value();
  // The old positions and rejected ids belong to the replaced list, so they go with it.
  if (!isLoadMore) {
    allInvoices = std::move(rows.rows);
    loadedIds_ = std::move(rows.ids);
    rejectedIds_.clear();
    filteredRows.reset();
    statusRequest = StatusRequest::success;
    offset = pageSize;
  } else {
    // answered counts the rows before repeats are dropped: a page of 50 known rows adds nothing,
    // yet moves the offset on and is not taken for the end.
    if (rows.answered == 0) {
      if (isLive()) {
        snackException(QStringLiteral("You have reached the end of the list."));
      }
    } else {
      // Checked against loadedIds_ again, since the ids given to the worker were those from before
      // the await.
      appendNew(rows.rows);
      offset += pageSize;
    }
    isLoadingMore.set(false);
  }
  update();
}

// Compacts the list in place. With ids 7, 8, 7, 9 and none known, the second 7 is passed over, 9
// moves from index 3 to 2, and the list is cut to 3 rows. A row without an id cannot be compared,
// so it is kept.
InvoicesCon::NewRows InvoicesCon::newRows(QList<InvoicesModel> rows, QSet<qint64> known) {
  NewRows picked;
  picked.answered = rows.size();
  known.reserve(known.size() + rows.size());
  // Kept in place, in order: a copy of thousands of records is megabytes of fresh memory.
  qsizetype kept = 0;
  for (qsizetype at = 0; at < rows.size(); ++at) {
    InvoicesModel& row = rows[at];
    if (row.invoiceId) {
      if (known.contains(*row.invoiceId)) {
        continue;
      }
      known.insert(*row.invoiceId);
    }
    // Skipped until the first gap, so that no row is moved onto itself.
    if (kept != at) {
      rows[kept] = std::move(row);
    }
    ++kept;
  }
  rows.resize(kept);
  picked.rows = std::move(rows);
  picked.ids = std::move(known);
  return picked;
}

void InvoicesCon::appendNew(const QList<InvoicesModel>& rows) {
  for (const InvoicesModel& row : rows) {
    if (row.invoiceId) {
      if (loadedIds_.contains(*row.invoiceId)) {
        continue;
      }
      loadedIds_.insert(*row.invoiceId);
    }
    allInvoices << row;
  }
}

void InvoicesCon::filterInvoices(const QString& text, const QString& kind) {
  // No value means no filter; an empty list would mean that nothing matches.
  if (text.isEmpty()) {
    filteredRows.reset();
  } else {
    filteredRows = filterInvoiceRows(allInvoices, text, kind);
  }
  update();
}

void InvoicesCon::updateSelectedFilter(const QString& kind) {
  filterKind = kind;
  filterInvoices(searchController.text(), filterKind);
}

int InvoicesCon::shownCount() const {
  return filteredRows ? static_cast<int>(filteredRows->size())
                      : static_cast<int>(allInvoices.size());
}

// The index must lie below shownCount(); a filter holding {4, 9} maps index 1 to 9.
int InvoicesCon::shownSource(int index) const {
  return filteredRows ? filteredRows->at(index) : index;
}

const InvoicesModel& InvoicesCon::shownAt(int index) const {
  return allInvoices.at(shownSource(index));
}

// An absent approval is not equal to "Pending", so it offers no button.
bool InvoicesCon::visibleApprov(const InvoicesModel& invoice) const {
  return (userRule == QLatin1String("2") && invoice.invoiceApprove2 == kInvoicesPending) ||
         (userPosition == QLatin1String("Supervisor") &&
          invoice.invoiceApprove1 == kInvoicesPending);
}

bool InvoicesCon::visibleRejections(const InvoicesModel& invoice) const {
  return userRule == QLatin1String("2") || (userPosition == QLatin1String("Supervisor") &&
                                            invoice.invoiceApprove1 == kInvoicesPending);
}

// Gives a pointer to the member, which a caller applies to an invoice with .* to read or write
// that level.
std::optional<QString> InvoicesModel::*InvoicesCon::decidedLevel() const {
  return userRule == QLatin1String("2") ? &InvoicesModel::invoiceApprove2
                                        : &InvoicesModel::invoiceApprove1;
}

// The pointer holds only until allInvoices grows or is replaced, so look it up again after an
// await.
InvoicesModel* InvoicesCon::loaded(const QString& id) {
  for (InvoicesModel& invoice : allInvoices) {
    if (invoice.invoiceId && QString::number(*invoice.invoiceId) == id) {
      return &invoice;
    }
  }
  return nullptr;
}

QCoro::Task<> InvoicesCon::downloadAndOpenFile(QString folder, QString fileName) {
  return openStoredFile(shared_from_this(), &isLoading, &downloadProgress, std::move(folder),
                        std::move(fileName));
}
