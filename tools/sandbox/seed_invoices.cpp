/*
 * Writes a fixed series of invoices, each a database row with a PDF file built in memory. The
 * accounts, pharmacies and drug stores must be stored first, because every row copies names and
 * ids from them. All variety comes from remainders of the loop index, so a given set of stored
 * data leads to the same invoices. The PDF is saved before its row is inserted, so a row is not
 * added for a file that failed to save.
 */
#include "seed_invoices.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QStringList>
#include <QVariantMap>
#include <stdexcept>

#include "database.h"

namespace {

// Every ninth invoice goes outside the supervisor's zones: 14 of the 130, which leaves 116 inside.
constexpr int kSeedInvoiceCount = 130;

const QString kSeedListNote = QString::fromUtf16(u"\u0643\u0634\u0641 \u0645\u0630\u062E\u0631");

struct SeedItem {
  const char* name;
  int quantity;
  int bounce;
};

const SeedItem kSeedItems[] = {
    {"Cardiolol 50 mg", 40, 4}, {"Talvocef 500 mg", 25, 3}, {"Dermacalm Cream", 12, 1},
    {"Neurotal 75 mg", 6, 0},   {"Respira Syrup", 7, 1},    {"Gastrofin 20 mg", 4, 0},
};

// Invoice numbers far from any a test types.
int seedNumber(int index) {
  return 5001 + index;
}

// Wraps a body as an indirect PDF object of generation 0; the number must match its entry in the
// cross-reference table.
QByteArray pdfObject(int number, const QByteArray& body) {
  return QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
}

}  // namespace

// Builds the PDF by hand: raw RGB pixels, a content stream that places picture and caption, six
// objects, then the cross-reference table with their byte offsets. The shade must not be negative,
// or the remainders could leave the colour range.
QByteArray seedInvoicePdf(const QString& caption, int shade) {
  // A 60 x 80 picture of a ruled page, tinted by `shade`.
  constexpr int width = 60;
  constexpr int height = 80;
  QByteArray pixels;
  pixels.reserve(width * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rules lie at y = 12, 18 and so on to 78, clear of the head band in rows 0 to 7.
      const bool rule = y > 8 && y % 6 == 0 && x > 5 && x < width - 5;
      const bool head = y < 8;
      const int base = rule ? 150 : head ? 90 + shade % 120 : 245;
      // Only the head band is tinted: shade 37 gives red 77 and green and blue 127.
      pixels.append(static_cast<char>(head ? 40 + shade % 200 : base));
      pixels.append(static_cast<char>(base));
      pixels.append(static_cast<char>(rule ? 180 : base));
    }
  }
  // qCompress puts a 4-byte length before the zlib stream.
  const QByteArray image = qCompress(pixels).mid(4);
  QByteArray text = caption.toLatin1();
  // The backslash goes first; done last, it would double the ones just put before the parentheses.
  text.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
  // The matrix stretches the picture to 515 by 687 points, close to its 3:4 shape, with 40 points
  // free on either side of the 595-point page. Q undoes that scaling before the caption is drawn
  // underneath.
  const QByteArray content =
      "q 515 0 0 687 40 110 cm /Im0 Do Q BT /F1 22 Tf 40 60 Td (" + text + ") Tj ET";
  // An object's number is its position here plus one, and references such as "4 0 R" rely on it,
  // so reordering the list breaks them.
  QList<QByteArray> objects{
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /XObject << /Im0 4 0 R "
      ">> /Font << /F1 6 0 R >> >> /Contents 5 0 R >>",
      "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(width) + " /Height " +
          QByteArray::number(height) +
          " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length " +
          QByteArray::number(image.size()) + " >>\nstream\n" + image + "\nendstream",
      "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
          "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  };
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  for (int i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so it marks the object's first byte; the first one is
    // 9, the length of the header line.
    offsets << pdf.size();
    pdf += pdfObject(i + 1, objects[i]);
  }
  const qsizetype xref = pdf.size();
  // The table has seven entries, as entry 0 heads the free list.
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const qsizetype offset : offsets) {
    // An entry must be exactly 20 bytes, which is why a space precedes the line break.
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

void seedInvoices(Database& db, const QString& uploadDir) {
  if (!db.query("SELECT 1 FROM invoices LIMIT 1").isEmpty()) {
    return;
  }
  const auto uploader = db.query("SELECT users_id, users_name FROM users WHERE users_email = ?",
                                 {QStringLiteral("talvor@kestalon.demo")});
  if (uploader.isEmpty()) {
    return;
  }
  const qint64 uploaderId = uploader[0]["users_id"].toLongLong();
  const QString uploaderName = uploader[0]["users_name"].toString();
  const auto pharmacies = db.query(
      "SELECT pharmacy_id, pharmacy_name, pharmacy_zone FROM pharmacies ORDER BY "
      "pharmacy_id");
  const auto stores = db.query(
      "SELECT drugstore_id, drugstore_name, drugstore_zone FROM drugstores ORDER BY drugstore_id");
  QList<QVariantMap> near;  // the pharmacies of the supervisor's zones
  QList<QVariantMap> far;
  for (const QVariantMap& pharmacy : pharmacies) {
    const QString zone = pharmacy["pharmacy_zone"].toString();
    (zone == QStringLiteral("البصرة") || zone == QStringLiteral("ميسان") ? near : far) << pharmacy;
  }
  // The loop takes remainders by these sizes, so an empty list would mean a division by zero.
  if (near.isEmpty() || far.isEmpty() || stores.size() < 2) {
    return;
  }
  const QString folder = QDir(uploadDir).filePath(QStringLiteral("drug_store"));
  if (!QDir().mkpath(folder)) {
    throw std::runtime_error("Cannot create the invoice folder");
  }
  const QDateTime first(QDate(2025, 9, 1), QTime(8, 30));
  // The decisions read as the demo supervisor's and manager's own.
  const auto nameOf = [&db](const char* email) {
    const auto rows = db.query("SELECT users_name FROM users WHERE users_email = ?",
                               {QString::fromLatin1(email)});
    // An account that is not found leaves just the "Approved By - " prefix.
    return rows.isEmpty() ? QString() : rows[0]["users_name"].toString();
  };
  const QString approver1 =
      QStringLiteral("Approved By - ") + nameOf("talvor.supervisor@kestalon.demo");
  const QString approver2 =
      QStringLiteral("Approved By - ") + nameOf("talvor.manager@kestalon.demo");
  for (int i = 0; i < kSeedInvoiceCount; ++i) {
    const QVariantMap& pharmacy = i % 9 == 4 ? far[i % far.size()] : near[i % near.size()];
    // The stores of the pharmacy's zone, else the first ones.
    QList<QVariantMap> zoneStores;
    for (const QVariantMap& store : stores) {
      if (store["drugstore_zone"] == pharmacy["pharmacy_zone"]) {
        zoneStores << store;
      }
    }
    // A zone without drug stores borrows one from the full list, so every invoice has a store.
    if (zoneStores.isEmpty()) {
      zoneStores = {stores[i % stores.size()]};
    }
    const bool list = i % 5 == 2;
    // The size check keeps the second store from being the first one again.
    const bool twoStores = !list && i % 3 == 0 && zoneStores.size() > 1;
    QStringList entries;
    QStringList ids;
    for (int s = 0; s < (twoStores ? 2 : 1); ++s) {
      const QVariantMap& store = zoneStores[(i + s) % zoneStores.size()];
      // Invoice 0 in a zone of several stores reads "name-5001" for the first and "name-10002" for
      // the second.
      entries << store["drugstore_name"].toString() + QLatin1Char('-') +
                     QString::number(seedNumber(i) * (s + 1));
      ids << store["drugstore_id"].toString();
    }
    // The id gathered above still fits, because a list passes the loop once with s = 0 and so
    // picks this same store.
    if (list) {
      // A list names its one store without a number.
      entries = {zoneStores[i % zoneStores.size()]["drugstore_name"].toString()};
    }
    QStringList items;
    // One to three neighbouring items; index 2 gives three, starting with "Dermacalm Cream: 14+1".
    for (int k = 0; k < 1 + i % 3; ++k) {
      const SeedItem& item = kSeedItems[(i + k) % std::size(kSeedItems)];
      items << QStringLiteral("%1: %2+%3")
                   .arg(QLatin1String(item.name))
                   .arg(item.quantity + i % 7)
                   .arg(item.bounce);
    }
    const QDateTime at = first.addSecs(static_cast<qint64>(i) * 9 * 3600);
    // A list covers the whole month before its date: index 2 falls on 2 September 2025 and gets
    // "2025-08-01 To 2025-08-31".
    const QDate month = at.date().addMonths(-1);
    const QVariant range =
        list ? QVariant(QStringLiteral("%1 To %2")
                            .arg(QDate(month.year(), month.month(), 1).toString("yyyy-MM-dd"),
                                 QDate(month.year(), month.month(), month.daysInMonth())
                                     .toString("yyyy-MM-dd")))
             : QVariant();
    // The newest are undecided, older ones approved on one or both levels.
    const int age = kSeedInvoiceCount - i;
    // Indexes from 100 up are undecided, and so is every fourth one below that.
    const QString first1 = age <= 30 || i % 4 == 1 ? QStringLiteral("Pending") : approver1;
    // The second level needs the first: below 100, even indexes get both approvals, while 3, 7, 11
    // and so on get only the first.
    const QString second =
        first1 == approver1 && i % 2 == 0 ? approver2 : QStringLiteral("Pending");
    // Fixed names let a new seeding replace old files instead of adding more.
    const QString image = QStringLiteral("invoice_seed_%1.pdf").arg(i + 1, 3, 10, QLatin1Char('0'));
    QSaveFile pdf(QDir(folder).filePath(image));
    const QByteArray bytes = seedInvoicePdf(
        QStringLiteral("Invoice %1 - %2").arg(seedNumber(i)).arg(pharmacy["pharmacy_id"].toInt()),
        i * 37);
    // QSaveFile puts the file in place only on commit, so a failed write leaves no half-written
    // PDF under this name.
    if (!pdf.open(QIODevice::WriteOnly) || pdf.write(bytes) != bytes.size() || !pdf.commit()) {
      throw std::runtime_error("Cannot store the invoice " + image.toStdString());
    }
    db.query(
        "INSERT INTO invoices (invoice_timestamp, invoice_pharmacy_id, invoice_pharmacy,"
        " invoice_drugstore_name, invoice_date_range, invoice_drugstore_id, invoice_general_bounce,"
        " invoice_items, invoice_by, invoice_by_id, invoice_notes, invoice_approve1,"
        " invoice_approve2, invoice_image, invoice_image_arrival, invoice_list)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), pharmacy["pharmacy_id"],
         pharmacy["pharmacy_name"], entries.join(QStringLiteral(", ")), range,
         ids.join(QLatin1Char(',')), 5 + i % 4 * 5, items.join(QStringLiteral(", ")), uploaderName,
         uploaderId, list ? kSeedListNote : QString(), first1, second, image,
         at.addSecs(60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), list ? 1 : 0});
  }
}
