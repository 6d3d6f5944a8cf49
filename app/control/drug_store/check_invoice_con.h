#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include "model/class/invoices_model.h"
#include "state/controller.h"
#include "widgets/text_editing_controller.h"

// What the message line of the check shows.
enum class CheckInvoiceIcon { none, processed, notSupported };

// The invoice check ("/CheckInvoiceView"): by drug store and invoice number
// or by invoice identifier, the answer as a message and the matching
// invoices as cards with their stored PDF. Registered by its screen and
// removed with its route; its coroutines keep it alive until they end and
// after an await change only its own fields unless it is live. UI thread only.
class CheckInvoiceCon : public Controller {
  Q_OBJECT

 public:
  // Selects "Invoice No.".
  void onInit() override;

  // "Invoice No." and "Invoice ID".
  static QStringList searchKinds();
  // Another kind: the drug store and both fields are emptied; the message
  // and the cards stay.
  void updateForm(const QString& kind);
  // The drug store chosen for "Invoice No.".
  void chooseDrugStore(const QVariantMap& store);

  // The cached drug stores whose name contains `filter` (case-sensitively).
  QCoro::Task<QList<QVariantMap>> getDrugStoreName(QString filter);

  // Sends the check and shows its outcome: rows (also none) give the green
  // message and the cards; any failure, a time-out included, the red one
  // with the cards hidden.
  QCoro::Task<> checkInvoice();

  // The download and open of a card's stored PDF from the backend's `folder`.
  QCoro::Task<> downloadAndOpenFile(QString folder, QString fileName);

  QString searchBy;
  TextEditingController drugStoreController;
  TextEditingController invoiceNumberController;
  TextEditingController invoiceIdController;
  bool showResults = false;
  Rx<double> downloadProgress{0.0};
  // The PDF file names being fetched or opened.
  QMap<QString, bool> isDownloading;
  QList<InvoicesModel> results;
  QString message;
  QColor messageColor = Qt::white;
  CheckInvoiceIcon responseIcon = CheckInvoiceIcon::none;
  // Grows whenever the fields are emptied, so the screen rebuilds the choice.
  int formVersion = 0;
};
