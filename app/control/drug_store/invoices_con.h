#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

#include "control/status_request.h"
#include "model/class/invoices_model.h"
#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

// The invoice list ("/InvoicesView"): the invoices the user may see, 50 a
// page, filtered on the device, with the two-level decision. A supervisor
// (position "Supervisor") decides the first level, a user of rule "2" the
// second; an approval writes "Approved By - <name>", a rejection has the
// backend delete the invoice, notifies its uploader and marks "Rejection".
//
// The filtered view holds positions in the one list of loaded invoices, so a
// decision shows in it at once. A rejection deletes the invoice on the
// backend, so each one of a loaded invoice moves the next page back by one,
// and a page row already loaded is passed over: "Load More" neither skips nor
// repeats because of the user's own rejections.
//
// Registered by its screen and removed with its route; its coroutines keep it
// alive until they end and after an await change only its own fields unless
// it is live. UI thread only.
class InvoicesCon : public Controller {
  Q_OBJECT

 public:
  // Reads the user's zone, rule, position and name, then loads the first page.
  void onInit() override;

  // The first page, or the next one for `isLoadMore`.
  QCoro::Task<> fetchInvoices(bool isLoadMore = false);

  // Every invoice for an empty text, else those matching it (invoice_filter.h).
  void filterInvoices(const QString& text, const QString& kind);
  // A new kind, filtering the current search text again.
  void updateSelectedFilter(const QString& kind);

  // Whether the user may approve, and reject, `invoice` now.
  bool visibleApprov(const InvoicesModel& invoice) const;
  bool visibleRejections(const InvoicesModel& invoice) const;

  // Approves the invoice of that identifier at the user's level.
  QCoro::Task<> approveFunction(QString id);
  // Rejects it with the reason typed, then notifies its uploader.
  QCoro::Task<> rejectInvoice(QString id,
                              QString imageName,
                              QString uploaderId,
                              QString drugStores,
                              QString pharmacyName);

  // The download and open of a card's stored PDF from the backend's `folder`.
  QCoro::Task<> downloadAndOpenFile(QString folder, QString fileName);

  // The invoices on screen, in order.
  int shownCount() const;
  const InvoicesModel& shownAt(int index) const;
  // The position in allInvoices of the index-th invoice on screen.
  int shownSource(int index) const;

  QString userZone;
  QString userRule;
  QString userPosition;
  QString userName;
  StatusRequest statusRequest = StatusRequest::loading;
  QList<InvoicesModel> allInvoices;
  // Positions in allInvoices while a filter is on; none: every invoice.
  std::optional<QList<int>> filteredRows;
  int offset = 0;
  static constexpr int pageSize = 50;
  Rx<bool> isLoadingMore{false};
  // PDF file names being fetched or opened, and invoice identifiers being approved.
  QMap<QString, bool> isLoading;
  // Invoice identifiers being rejected.
  QMap<QString, bool> isRejecting;
  Rx<double> downloadProgress{0.0};
  TextEditingController searchController;
  TextEditingController reasonController;
  FormKey reasonFormKey;
  QString filterKind = QStringLiteral("ID");

 private:
  // The rows of an answer not among `known`, in order, with `known` and their ids.
  struct NewRows {
    QList<InvoicesModel> rows;
    QSet<qint64> ids;
    qsizetype answered = 0;
  };
  static NewRows newRows(QList<InvoicesModel> rows, QSet<qint64> known);
  // Appends the rows not loaded yet.
  void appendNew(const QList<InvoicesModel>& rows);
  // The first loaded invoice of that identifier, or null.
  InvoicesModel* loaded(const QString& id);
  // The level the user's decisions write.
  std::optional<QString> InvoicesModel::*decidedLevel() const;

  QSet<qint64> loadedIds_;
  // Loaded invoices rejected here, each counted once against the offset.
  QSet<QString> rejectedIds_;
};
