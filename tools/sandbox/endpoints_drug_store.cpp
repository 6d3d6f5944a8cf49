// /API/drug_store/: the drug stores, the pharmacies of the user's zones, the
// products of a company (under the company's own database) and the invoice
// uploads, whose PDF is kept in "drug_store" of the upload folder under a
// name of the sandbox's making. An invoice whose "<store>-<number>" is held
// already is refused unless the uploader asks to bypass the check.
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QSaveFile>
#include <QSet>

#include "endpoint_answers.h"
#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"
#include "seed_drug_store.h"

namespace {

const QString kUploadedPrefix =
    QStringLiteral("The following invoices have already been uploaded: ");

bool isDrugStoreDatabase(const SandboxRequest& request) {
  return request.value("dbName") == QLatin1String("drug_store");
}

// A "fail" with its reason, unlike the bare status given for a wrong database.
QJsonObject refusal(const QString& message) {
  return QJsonObject{{"status", "fail"}, {"message", message}};
}

QJsonObject drugStoreRows(const QList<QVariantMap>& rows) {
  QJsonArray list;
  for (const QVariantMap& row : rows) {
    list.append(toJson(row));
  }
  return QJsonObject{{"status", "success"}, {"data", list}};
}

QStringList invoiceEntries(const QString& text) {
  QStringList entries;
  // Splits at a comma followed by a blank, not at the comma alone: "A-1, B-2" gives two entries,
  // but "A-1,B-2" stays one. The uploads and the stored rows go through this same split, so their
  // entries compare equal.
  for (const QString& entry : text.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
    entries << entry.trimmed();
  }
  return entries;
}

// The "<store>-<number>" entries of `wanted` that an invoice holds already.
QStringList heldInvoices(Database& db, const QStringList& wanted) {
  QSet<QString> held;
  // One invoice can hold several entries in its text, so the texts are split and gathered here
  // instead of being compared in SQL. Rows from the list upload have `invoice_list` 1 and don't
  // count as held.
  for (const QVariantMap& row : db.query("SELECT invoice_drugstore_name FROM invoices"
                                         " WHERE invoice_list = 0")) {
    for (const QString& entry : invoiceEntries(row["invoice_drugstore_name"].toString())) {
      held.insert(entry);
    }
  }
  QStringList found;
  // Keeps the order of the request and names each entry once: for "B-2, A-1, B-2" with only B-2
  // held, the result is just "B-2".
  for (const QString& entry : wanted) {
    if (held.contains(entry) && !found.contains(entry)) {
      found << entry;
    }
  }
  return found;
}

// Keeps the PDF in the upload folder; gives its new name, empty when it is no PDF.
QString storeInvoicePdf(SandboxData& data, const SandboxFile& file) {
  // Goes by the first bytes of the content, not by the file's name or declared type. The empty
  // result is the caller's sign to refuse the upload.
  if (!file.data.startsWith("%PDF-")) {
    return {};
  }
  const QString folder = QDir(data.uploadDir()).filePath(QStringLiteral("drug_store"));
  // mkpath also succeeds when the folder is already there, so it can run for each upload.
  if (!QDir().mkpath(folder)) {
    throw std::runtime_error("Cannot create the invoice folder");
  }
  // The time is in UTC to the second, and twelve hex digits, six bytes of a fresh salt, keep apart
  // two uploads of the same second. The name the uploader gave has no part in it.
  const QString name = QStringLiteral("invoice_%1_%2.pdf")
                           .arg(QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss"),
                                QString::fromLatin1(SandboxData::newSalt().toHex().left(12)));
  // QSaveFile writes to a temporary file and puts it in place at commit, so a write that fails
  // midway leaves no half PDF under the final name.
  QSaveFile out(QDir(folder).filePath(name));
  if (!out.open(QIODevice::WriteOnly) || out.write(file.data) != file.data.size() ||
      !out.commit()) {
    throw std::runtime_error("Cannot store the invoice " + name.toStdString());
  }
  return name;
}

// What both uploads need; an empty text when the request holds it all.
QString missingInvoiceField(const SandboxRequest& request) {
  // Stops at the first empty field, so the message names one at a time, in this order.
  // `dateRange`, `general_bounce` and `addNotes` are not asked for here: an invoice may come
  // without them.
  for (const char* field : {"timestamp", "pharmacyID", "pharmacy", "drugstore_name", "drugstoreID",
                            "items", "invoice_by", "invoice_by_id"}) {
    if (request.value(QLatin1String(field)).isEmpty()) {
      return QStringLiteral("The invoice lacks its %1").arg(QLatin1String(field));
    }
  }
  if (!request.file("file")) {
    return QStringLiteral("The invoice lacks its file");
  }
  return {};
}

// Both uploads run through here, and `list` tells them apart. All checks come before the first
// write, so a refusal leaves neither a file nor a row behind.
QJsonObject insertDrugStoreInvoice(SandboxData& data, const SandboxRequest& request, bool list) {
  if (!isDrugStoreDatabase(request)) {
    return status("fail");
  }
  if (const QString missing = missingInvoiceField(request); !missing.isEmpty()) {
    return refusal(missing);
  }
  // Only the single upload is checked for invoices already held, and only the exact text "1" in
  // `bypass_check` skips that.
  if (!list && request.value("bypass_check") != QLatin1String("1")) {
    const QStringList held =
        heldInvoices(data.db(), invoiceEntries(request.value("drugstore_name")));
    if (!held.isEmpty()) {
      return refusal(kUploadedPrefix + held.join(QStringLiteral(", ")));
    }
  }
  // The file is known to be present, as missingInvoiceField has looked for it. It is stored before
  // the row is written, and a failure to store throws, so no row is added for a PDF that was never
  // kept.
  const QString pdf = storeInvoicePdf(data, *request.file("file"));
  if (pdf.isEmpty()) {
    return refusal(QStringLiteral("The invoice file is no PDF document"));
  }
  // The date range is stored only for a list and is NULL otherwise. An absent `general_bounce`
  // becomes 0. `invoice_image` holds just the file's name, without its folder, and the arrival is
  // the sandbox's own clock, unlike the posted timestamp.
  data.db().query(
      "INSERT INTO invoices (invoice_timestamp, invoice_pharmacy_id, invoice_pharmacy,"
      " invoice_drugstore_name, invoice_date_range, invoice_drugstore_id, invoice_general_bounce,"
      " invoice_items, invoice_by, invoice_by_id, invoice_notes, invoice_image,"
      " invoice_image_arrival, invoice_list) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {request.value("timestamp"), request.value("pharmacyID").toLongLong(),
       request.value("pharmacy"), request.value("drugstore_name"),
       list ? QVariant(request.value("dateRange")) : QVariant(), request.value("drugstoreID"),
       request.value("general_bounce").toLongLong(), request.value("items"),
       request.value("invoice_by"), request.value("invoice_by_id").toLongLong(),
       request.value("addNotes"), pdf,
       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), list ? 1 : 0});
  return status("success");
}

}  // namespace

void addDrugStoreEndpoints(SandboxServer& server, SandboxData& data) {
  // Comes before the endpoints, whose queries need the tables and seed rows.
  prepareDrugStore(data.db());

  server.addEndpoint(
      "/API/drug_store/get_drugstore_name.php", [&data](const SandboxRequest& request) {
        if (!isDrugStoreDatabase(request)) {
          return status("fail");
        }
        return drugStoreRows(
            data.db().query("SELECT drugstore_id, drugstore_name, drugstore_zone FROM drugstores"
                            " ORDER BY drugstore_name"));
      });

  // `zone` holds the user's zones separated by commas.
  server.addEndpoint("/API/drug_store/pharmacy_data.php", [&data](const SandboxRequest& request) {
    if (!isDrugStoreDatabase(request)) {
      return status("fail");
    }
    QStringList marks;
    QVariantList zones;
    for (const QString& zone : request.value("zone").split(',', Qt::SkipEmptyParts)) {
      marks << "?";
      zones << zone.trimmed();
    }
    // Without this, an empty `zone` would give a condition with no marks at all. "Karkh,,Rusafa"
    // skips the empty part and gives two marks and two zones.
    if (zones.isEmpty()) {
      return status("fail");
    }
    return drugStoreRows(data.db().query(
        "SELECT pharmacy_id, pharmacy_name, pharmacy_zone, pharmacy_region FROM pharmacies"
        " WHERE pharmacy_zone IN (" +
            marks.join(", ") + ") ORDER BY pharmacy_name",
        zones));
  });

  // Under the company's own database.
  server.addEndpoint("/API/drug_store/get_items.php", [&data](const SandboxRequest& request) {
    const auto rows = data.db().query(
        "SELECT pro_merg, pro_price, pro_stock FROM drug_products WHERE pro_db = ? ORDER BY pro_id",
        {request.value("dbName")});
    // A company without products gets "fail" here, while the other lists answer "success" with no
    // rows.
    return rows.isEmpty() ? status("fail") : drugStoreRows(rows);
  });

  server.addEndpoint("/API/drug_store/insert_invoice.php", [&data](const SandboxRequest& request) {
    return insertDrugStoreInvoice(data, request, false);
  });
  // Differs from the upload above only in the flag: the date range is kept, the check for held
  // invoices is skipped, and the row is marked as a list.
  server.addEndpoint("/API/drug_store/insert_invoice_list.php",
                     [&data](const SandboxRequest& request) {
                       return insertDrugStoreInvoice(data, request, true);
                     });
}
