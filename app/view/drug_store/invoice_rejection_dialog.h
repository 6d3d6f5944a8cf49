#pragma once

#include <memory>

class InvoicesCon;
struct InvoicesModel;

// The rejection of an invoice: "Attention !!", the warning that the invoice
// is deleted and its uploader asked to upload it again, and the field
// "Reason for refuse" over the controller's reason text; "Cancel" closes it
// and every snackbar, "Ok" closes it and rejects the invoice. Shown on the
// root navigator; returns at once.
void showInvoiceRejectionDialog(std::shared_ptr<InvoicesCon> controller,
                                const InvoicesModel& invoice);
