/*
 * Assembles the body of the rejection dialog and hands it to dialogWithBtn() with the actions of
 * both buttons. The typed reason is not among the values "Ok" passes on: the field edits the
 * controller's reasonController and joins its reasonFormKey, so rejectInvoice() is given only the
 * details of the invoice.
 */
#include "view/drug_store/invoice_rejection_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "control/drug_store/invoices_con.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/dialogs.h"
#include "model/theme/apptextstyle.h"
#include "state/async.h"
#include "state/overlay.h"
#include "widgets/plain_text.h"

namespace {

// The label starts without a parent; adding it to the column, which already sits on the body,
// makes it the body's child.
QLabel* rejectionText(const QString& text, const TextStyle& style, const char* name) {
  auto* label = new PlainLabel(text);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  style.applyTo(label);
  return label;
}

}  // namespace

void showInvoiceRejectionDialog(std::shared_ptr<InvoicesCon> controller,
                                const InvoicesModel& invoice) {
  InvoicesCon* con = controller.get();
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("rejectionForm"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(
      rejectionText(QStringLiteral("Attention !!"), fontStyleDefaultBold(), "dialogTitle"));
  column->addWidget(
      rejectionText(QStringLiteral("Rejecting this invoice will result in its deletion, and the "
                                   "user will be notified to re-upload it."),
                    fontStyle15(), "dialogDesc"));
  CustomTextFormFieldArgs reason;
  reason.controller = &con->reasonController;
  reason.labelText = QStringLiteral("Reason for refuse");
  reason.maxLines = 1;
  // A returned text is the message for the field, and nullopt means the reason is accepted.
  reason.validator = [](const QString& text) -> std::optional<QString> {
    if (text.isEmpty()) {
      return QStringLiteral("Please enter a reason for refuse");
    }
    return std::nullopt;
  };
  reason.autovalidateMode = AutovalidateMode::onUserInteraction;
  reason.form = &con->reasonFormKey;
  reason.spacing = QMargins(0, 10, 0, 4);
  auto* field = new CustomTextFormField(reason, body);
  field->lineEdit()->setObjectName(QStringLiteral("rejectReason"));
  column->addWidget(field);

  // The dialog stays open after this function has returned, so "Ok" holds the controller weakly
  // and does nothing once it is gone. The invoice's fields are copied for the same reason: the
  // reference may point into a list card, which is refilled with another invoice as the list
  // scrolls.
  const std::weak_ptr<InvoicesCon> weak = controller;
  const QString id = invoice.idText();
  const QString image = invoice.invoiceImage.value_or(QString());
  // An absent uploader becomes an empty text, not "0"; an id of 42 becomes "42".
  const QString uploader = invoice.invoiceById ? QString::number(*invoice.invoiceById) : QString();
  const QString stores = invoice.invoiceDrugstoreName.value_or(QString());
  const QString pharmacy = invoice.pharmacyName.value_or(QString());
  DialogWithBtnExtras extras;
  extras.body = body;
  dialogWithBtn(
      DialogType::warning, QStringLiteral("Attention !!"), QStringLiteral("Cancel"),
      [] { OverlayHost::instance().closeAll(); }, QStringLiteral("Ok"),
      [weak, id, image, uploader, stores, pharmacy] {
        if (auto controller = weak.lock()) {
          // The rejection is a task that goes on by itself; the button's handler does not wait for
          // its end.
          detach(controller->rejectInvoice(id, image, uploader, stores, pharmacy));
        }
      },
      extras);
}
