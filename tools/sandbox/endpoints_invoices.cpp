// /API/drug_store/: the invoice check, the pages of invoices (of the user's
// zones, or all for a manager), newest first, with their registered
// pharmacy, and the two levels of decision. A rejection deletes the invoice
// and its stored PDF, found by the invoice's own record, never by a name the
// client sends.
#include <QDir>
#include <QFile>

#include "endpoint_answers.h"
#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"
#include "seed_invoices.h"

namespace {

// The common start of the invoice queries that answer whole rows. It ends without a WHERE, so what
// callers append begins with a blank and uses the aliases i and p. The LEFT JOIN keeps invoices
// whose pharmacy isn't registered, with null pharmacy columns.
const char* const kInvoiceColumns =
    "SELECT i.invoice_id, i.invoice_timestamp, i.invoice_pharmacy_id, i.invoice_pharmacy,"
    " i.invoice_drugstore_name, i.invoice_date_range, i.invoice_drugstore_id,"
    " i.invoice_general_bounce, i.invoice_items, i.invoice_by, i.invoice_by_id, i.invoice_notes,"
    " i.invoice_approve1, i.invoice_approve2, i.invoice_image, i.invoice_image_arrival,"
    " p.pharmacy_zone, p.pharmacy_region, p.pharmacy_name, p.pharmacy_no, p.pharmacy_adress"
    " FROM invoices i LEFT JOIN pharmacies p ON p.pharmacy_id = i.invoice_pharmacy_id";

// A whole number of the request, or `fallback` when it holds none.
qint64 wholeNumber(const SandboxRequest& request, const char* name, qint64 fallback) {
  bool ok = false;
  const qint64 value = request.value(QLatin1String(name)).toLongLong(&ok);
  // Text, an empty value and a number too large for 64 bits all leave ok false. Negative numbers
  // fall back as well, because SQLite reads a negative LIMIT as "no limit".
  return ok && value >= 0 ? value : fallback;
}

// Answers one page: a limit of 20 with an offset of 40 gives the third page of 20. `where` becomes
// part of the SQL, so it must be fixed text, with its values in `parameters`.
QJsonObject invoicePage(Database& db,
                        const SandboxRequest& request,
                        const QString& where,
                        QVariantList parameters) {
  // Limit and offset are appended because their marks come last in the SQL, after those of
  // `where`. The list was taken by value, so the caller's copy doesn't change.
  parameters << wholeNumber(request, "limit", 50) << wholeNumber(request, "offset", 0);
  return successRows(db.query(
      QString::fromLatin1(kInvoiceColumns) + where + " ORDER BY i.invoice_id DESC LIMIT ? OFFSET ?",
      parameters));
}

// Searches by one of the numbers written on an invoice or, for any other searchBy, by the
// invoice's id.
QJsonObject checkInvoice(Database& db, const SandboxRequest& request) {
  QList<QVariantMap> found;
  if (request.value("searchBy") == QLatin1String("Invoice No.")) {
    const QString wanted = request.value("query");
    // The column holds several entries joined by ", ", so the rows are split and compared here.
    // Only a whole entry counts: "A-12, A-13" is found by "A-13" but not by "A-1".
    for (const QVariantMap& row :
         db.query(QString::fromLatin1(kInvoiceColumns) + " ORDER BY i.invoice_id")) {
      const QStringList entries =
          row["invoice_drugstore_name"].toString().split(QStringLiteral(", "));
      if (entries.contains(wanted)) {
        found << row;
      }
    }
  } else {
    // An id that isn't a number runs no query and ends in the same answer as an unknown one.
    bool ok = false;
    const qint64 id = request.value("invoiceID").toLongLong(&ok);
    if (ok) {
      found = db.query(QString::fromLatin1(kInvoiceColumns) + " WHERE i.invoice_id = ?", {id});
    }
  }
  // No match is answered as a failure with a message, not as a success with an empty list.
  if (found.isEmpty()) {
    return QJsonObject{{"status", "fail"}, {"message", "No invoice matches"}};
  }
  return successRows(found);
}

// Writes one level's decision; "success" when the invoice is there.
QJsonObject decide(Database& db,
                   const SandboxRequest& request,
                   const char* column,
                   const char* field) {
  bool ok = false;
  const qint64 id = request.value("invoiceID").toLongLong(&ok);
  const QString decision = request.value(QLatin1String(field));
  // An empty decision is refused, so this way can't set a level back to blank.
  if (!ok || decision.isEmpty()) {
    return status("fail");
  }
  // A column name can't be bound as a value, so it is put in with arg(); it comes from the fixed
  // texts of the two callers, while decision and id are bound.
  db.query(
      QStringLiteral("UPDATE invoices SET %1 = ? WHERE invoice_id = ?").arg(QLatin1String(column)),
      {decision, id});
  // changes() speaks of the latest statement, so it has to follow the UPDATE directly. SQLite
  // counts matched rows even if the value stays the same, so repeating a decision still succeeds.
  return db.changes() > 0 ? status("success") : status("fail");
}

// Reads the name of the stored file, deletes the row, then removes the file. The name has to be
// fetched first because it is gone with the row.
QJsonObject refuseInvoice(SandboxData& data, const SandboxRequest& request) {
  bool ok = false;
  const qint64 id = request.value("invoiceID").toLongLong(&ok);
  // An id that isn't a number gives an empty list, so it fails in the same place as an unknown id.
  const auto rows =
      ok ? data.db().query("SELECT invoice_image FROM invoices WHERE invoice_id = ?", {id})
         : QList<QVariantMap>();
  if (rows.isEmpty()) {
    return status("fail");
  }
  data.db().query("DELETE FROM invoices WHERE invoice_id = ?", {id});
  const QString stored = rows[0]["invoice_image"].toString();
  // The name becomes part of a path, so only one that passes isPlainStoredName is used for the
  // removal. Otherwise the file is left alone and the answer is still a success, as the row is
  // gone.
  if (isPlainStoredName(stored)) {
    QFile::remove(QDir(data.uploadDir()).filePath(QStringLiteral("drug_store/") + stored));
  }
  return status("success");
}

}  // namespace

// Seeds the invoices with their files before any request can ask for them. The download folder is
// the same "drug_store" folder from which refuseInvoice removes files.
void addInvoiceEndpoints(SandboxServer& server, SandboxData& data) {
  seedInvoices(data.db(), data.uploadDir());
  server.addDownloadFolder(QStringLiteral("/API/upload/drug_store/"),
                           QDir(data.uploadDir()).filePath(QStringLiteral("drug_store")),
                           QStringLiteral(".pdf"));

  server.addEndpoint(
      "/API/drug_store/new_check_invoice.php", [&data](const SandboxRequest& request) {
        return isDrugStoreDatabase(request) ? checkInvoice(data.db(), request) : status("fail");
      });

  // `zone` holds the user's zones separated by commas.
  server.addEndpoint("/API/drug_store/invoices_data.php", [&data](const SandboxRequest& request) {
    if (!isDrugStoreDatabase(request)) {
      return status("fail");
    }
    const ZoneParameters zones = zoneParameters(request.value("zone"));
    // A user without zones gets an empty page. Going on would leave the IN list empty, and
    // dropping the condition would show the invoices of all zones.
    if (zones.zones.isEmpty()) {
      return successRows({});
    }
    // The zone values come first in the parameters; invoicePage adds limit and offset behind them,
    // in the order of the marks.
    return invoicePage(data.db(), request, " WHERE p.pharmacy_zone IN (" + zones.marks + ")",
                       zones.zones);
  });

  // Without a WHERE the page also holds invoices whose pharmacy isn't registered, which the page
  // by zones can't show.
  server.addEndpoint(
      "/API/drug_store/invoices_data_manager.php", [&data](const SandboxRequest& request) {
        return isDrugStoreDatabase(request) ? invoicePage(data.db(), request, QString(), {})
                                            : status("fail");
      });

  // The two levels differ only in the column written and the request field read; each leaves the
  // other's column as it is.
  server.addEndpoint("/API/drug_store/approve_supervisor.php",
                     [&data](const SandboxRequest& request) {
                       return isDrugStoreDatabase(request)
                                  ? decide(data.db(), request, "invoice_approve1", "approve1")
                                  : status("fail");
                     });
  server.addEndpoint("/API/drug_store/approve_manager.php", [&data](const SandboxRequest& request) {
    return isDrugStoreDatabase(request) ? decide(data.db(), request, "invoice_approve2", "approve2")
                                        : status("fail");
  });
  // Takes the whole of `data` rather than just the database, since the upload folder is needed as
  // well.
  server.addEndpoint("/API/drug_store/refuse_invoice.php", [&data](const SandboxRequest& request) {
    return isDrugStoreDatabase(request) ? refuseInvoice(data, request) : status("fail");
  });
}
