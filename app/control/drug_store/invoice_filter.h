#pragma once

#include <QList>
#include <QString>

#include "model/class/invoices_model.h"

// The local filter of the invoice list: the positions in `invoices`, in
// order, of those that match `text` for the filter kind. "ID": the
// identifier in decimal contains the text; "Invoice No.": the drug-store
// entries contain it, case-sensitively; "Pharmacy Name": the pharmacy
// contains it, both lower-cased; any other kind: none. An absent member
// matches nothing. The caller shows every invoice for an empty text.
QList<int> filterInvoiceRows(const QList<InvoicesModel>& invoices,
                             const QString& text,
                             const QString& kind);

// The filter kinds: "ID", "Invoice No.", "Pharmacy Name".
QStringList invoiceFilterKinds();
