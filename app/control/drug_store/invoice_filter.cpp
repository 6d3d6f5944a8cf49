/*
 * Picks a predicate by filter kind, runs it over the whole list in one pass and returns row
 * positions, which hold only as long as that list keeps its order.
 */
#include "control/drug_store/invoice_filter.h"

#include <QStringList>

namespace {

template <class Match>
QList<int> invoiceRowsWhere(const QList<InvoicesModel>& invoices, Match match) {
  QList<int> rows;
  for (int i = 0; i < invoices.size(); ++i) {
    if (match(invoices[i])) {
      rows << i;
    }
  }
  return rows;
}

}  // namespace

QList<int> filterInvoiceRows(const QList<InvoicesModel>& invoices,
                             const QString& text,
                             const QString& kind) {
  if (kind == QLatin1String("ID")) {
    // With the text 12, the identifiers 12, 112 and 3125 match.
    return invoiceRowsWhere(invoices, [&text](const InvoicesModel& invoice) {
      return invoice.invoiceId && QString::number(*invoice.invoiceId).contains(text);
    });
  }
  if (kind == QLatin1String("Invoice No.")) {
    return invoiceRowsWhere(invoices, [&text](const InvoicesModel& invoice) {
      return invoice.invoiceDrugstoreName && invoice.invoiceDrugstoreName->contains(text);
    });
  }
  if (kind == QLatin1String("Pharmacy Name")) {
    // Lowered once here, so that only the pharmacy name is converted per row.
    const QString lower = text.toLower();
    return invoiceRowsWhere(invoices, [&lower](const InvoicesModel& invoice) {
      return invoice.invoicePharmacy && invoice.invoicePharmacy->toLower().contains(lower);
    });
  }
  return {};
}

// These literals must equal the ones filterInvoiceRows compares; a kind spelled differently would
// match nothing.
QStringList invoiceFilterKinds() {
  return {QStringLiteral("ID"), QStringLiteral("Invoice No."), QStringLiteral("Pharmacy Name")};
}
