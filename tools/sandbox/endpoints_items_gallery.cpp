// /API/items/: the product catalogue, each product with a picture in
// "products" of the upload folder. /API/gallery/: the gallery's items by
// category, each with a picture and a document in "gallery". Both seeded
// with painted files.
#include <QJsonArray>
#include <QStringList>

#include "endpoint_answers.h"
#include "endpoints.h"
#include "painted_files.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

namespace {

// Both tables hold the rows of several companies, told apart by pro_db and gallery_db. The image
// and file columns keep stored names within an upload area, not paths. The product columns are all
// texts, the price with its currency included.
const char* const kCatalogueTables = R"(
CREATE TABLE IF NOT EXISTS products (
  pro_id INTEGER PRIMARY KEY AUTOINCREMENT,
  pro_db TEXT NOT NULL,
  pro_trade TEXT, pro_price TEXT, pro_scien TEXT, pro_dose TEXT, pro_quan TEXT,
  pro_dosage TEXT, pro_box TEXT, pro_image TEXT, pro_benefit TEXT
);
CREATE TABLE IF NOT EXISTS gallery (
  gallery_id INTEGER PRIMARY KEY AUTOINCREMENT,
  gallery_db TEXT NOT NULL,
  gallery_name TEXT NOT NULL, gallery_sci TEXT NOT NULL, gallery_categories TEXT NOT NULL,
  gallery_description TEXT NOT NULL, gallery_image TEXT NOT NULL, gallery_file TEXT NOT NULL,
  gallery_by TEXT NOT NULL, gallery_date TEXT NOT NULL
);
)";

// The area used to remove a file has to be the one it was stored in; products and gallery items
// keep theirs apart.
const QString kProductsArea = QStringLiteral("products");
const QString kGalleryArea = QStringLiteral("gallery");

// The texts of one product row, in the order of the table's columns, except that the picture's
// name is only known after storing. `top` and `bottom` go to paintedPng and aren't stored in the
// table.
struct SeedProduct {
  const char* trade;
  const char* price;
  const char* scien;
  const char* dose;
  const char* quan;
  const char* dosage;
  const char* box;
  const char* benefit;
  quint32 top;
  quint32 bottom;
};

const SeedProduct kSeedProducts[] = {
    {"Amoxiclav", "12,500 IQD", "Amoxicillin / Clavulanic acid", "625 mg", "2 x 7 tablets",
     "Film-coated tablet", "14", "Bacterial infections of the chest, ear and skin.", 0xF1CCB3,
     0xC0392B},
    {"Gastrolin", "9,000 IQD", "Omeprazole", "20 mg", "28 capsules", "Capsule", "28",
     "Heartburn and stomach ulcers.", 0xAED6F1, 0x1F618D},
    {"Cardiomax", "18,000 IQD", "Bisoprolol", "5 mg", "3 x 10 tablets", "Tablet", "30",
     "High blood pressure and heart failure.", 0xD5F5E3, 0x1E8449},
    {"Dermacalm", "7,250 IQD", "Hydrocortisone", "1 %", "30 g tube", "Cream", "1",
     "Itching and inflammation of the skin.", 0xFCF3CF, 0xB7950B},
};

// Runs a query and answers its rows without the column `hidden`, which the callers use to keep the
// company's key out of the answer. No rows still make a success, with an empty list. The values
// belong in `parameters`, as `sql` is run as given.
QJsonObject rowsAnswer(Database& db,
                       const QString& sql,
                       const QVariantList& parameters,
                       const char* hidden) {
  QJsonArray rows;
  for (QVariantMap row : db.query(sql, parameters)) {
    // Removing a key that the row doesn't have changes nothing, so a query without the hidden
    // column works too.
    row.remove(QLatin1String(hidden));
    rows.append(toJson(row));
  }
  return QJsonObject{{"status", "success"}, {"data", rows}};
}

// Creates the tables and then checks each one by itself, so an emptied gallery is filled again at
// the next start even if the products are still there.
void seedCatalogue(SandboxData& data) {
  Database& db = data.db();
  db.execute(kCatalogueTables);
  if (db.query("SELECT pro_id FROM products LIMIT 1").isEmpty()) {
    for (const SeedProduct& p : kSeedProducts) {
      // The picture is painted and stored before the insert because the row needs the name that
      // storeUpload returns. The trade name is read as Latin-1 here, so a seed with other letters
      // would get a garbled file name.
      const QString image =
          storeUpload(data.uploadDir(), kProductsArea, QString::fromLatin1(p.trade) + ".png",
                      paintedPng(320, 240, p.top, p.bottom));
      // The values follow the order of the columns: the picture's name stands before the benefit,
      // although it is not part of the seed.
      db.query(
          "INSERT INTO products (pro_db, pro_trade, pro_price, pro_scien, pro_dose, pro_quan,"
          " pro_dosage, pro_box, pro_image, pro_benefit)"
          " VALUES ('DemoPharma', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {p.trade, p.price, p.scien, p.dose, p.quan, p.dosage, p.box, image, p.benefit});
    }
  }
  // One item is enough to leave the gallery alone, whichever company it belongs to.
  if (db.query("SELECT gallery_id FROM gallery LIMIT 1").isEmpty()) {
    const QString image = storeUpload(data.uploadDir(), kGalleryArea, "cardiomax.png",
                                      paintedPng(480, 200, 0xD5F5E3, 0x1E8449));
    // The document of the same item. Picture and document share one area, so the row has to name
    // both for them to be found and removed later.
    const QString file = storeUpload(
        data.uploadDir(), kGalleryArea, "cardiomax.pdf",
        paintedPdf("Cardiomax 5 mg",
                   {"Bisoprolol for high blood pressure.", "Dosing, studies and the detail aid."}));
    db.query(
        "INSERT INTO gallery (gallery_db, gallery_name, gallery_sci, gallery_categories,"
        " gallery_description, gallery_image, gallery_file, gallery_by, gallery_date)"
        " VALUES ('DemoPharma', ?, ?, ?, ?, ?, ?, ?, ?)",
        {"Cardiomax", "Bisoprolol", "Cardiovascular Medications", "The detail aid of the 5 mg tablet.", image,
         file, "كريم جواد عزيز", "2026-10-05 10:30:00"});
  }
}

// The stored name of the request's file part `part`, when it came.
QString storedPart(SandboxData& data, const SandboxRequest& request, const char* part) {
  const SandboxFile* file = request.file(QLatin1String(part));
  // Stores into the gallery's area whatever the part is called, so it suits the gallery endpoints
  // only. A missing part gives an empty name, which is why the callers check for the part first.
  return file ? storeUpload(data.uploadDir(), kGalleryArea, file->fileName, file->data) : QString();
}

// Shared by insert and update, so an item can't lose a required text by being edited. These are
// the field names of the request, not of the table: "category" ends up in gallery_categories.
bool hasGalleryTexts(const SandboxRequest& request) {
  for (const char* name : {"name", "sci", "category", "description", "by", "date"}) {
    if (request.value(QLatin1String(name)).isEmpty()) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Tables and seeds come first, so every handler finds them. The handlers keep `data` by reference
// and use it at each request, so it has to stay alive as long as the server calls them.
void addItemsAndGalleryEndpoints(SandboxServer& server, SandboxData& data) {
  seedCatalogue(data);

  server.addEndpoint("/API/items/items.php", [&data](const SandboxRequest& request) {
    return rowsAnswer(data.db(), "SELECT * FROM products WHERE pro_db = ? ORDER BY pro_id",
                      {request.value("dbName")}, "pro_db");
  });
  // Id and company must both match. An unknown id, or a product of another company, is answered
  // with a success and an empty list, not with a failure.
  server.addEndpoint("/API/items/itemdetails.php", [&data](const SandboxRequest& request) {
    return rowsAnswer(data.db(), "SELECT * FROM products WHERE pro_db = ? AND pro_id = ?",
                      {request.value("dbName"), request.value("id")}, "pro_db");
  });

  // DISTINCT gives each category once, however many items it has, so the list follows the stored
  // items and a category disappears with its last one.
  server.addEndpoint("/API/gallery/galleryviewbycategories.php",
                     [&data](const SandboxRequest& request) {
                       return rowsAnswer(data.db(),
                                         "SELECT DISTINCT gallery_categories FROM gallery"
                                         " WHERE gallery_db = ? ORDER BY gallery_categories",
                                         {request.value("dbName")}, "");
                     });
  // The category is compared as a whole text, so the request has to send it just as
  // galleryviewbycategories answered it.
  server.addEndpoint("/API/gallery/galleryitemview.php", [&data](const SandboxRequest& request) {
    return rowsAnswer(data.db(),
                      "SELECT * FROM gallery WHERE gallery_db = ? AND gallery_categories = ?"
                      " ORDER BY gallery_id",
                      {request.value("dbName"), request.value("category")}, "gallery_db");
  });
  server.addEndpoint("/API/gallery/gallerydelete.php", [&data](const SandboxRequest& request) {
    // Ties the id to the company and reads both file names while the row is still there; the
    // DELETE below then needs the id only.
    const QList<QVariantMap> rows = data.db().query(
        "SELECT gallery_image, gallery_file FROM gallery"
        " WHERE gallery_id = ? AND gallery_db = ?",
        {request.value("id"), request.value("dbName")});
    if (rows.isEmpty()) {
      return status("fail");
    }
    data.db().query("DELETE FROM gallery WHERE gallery_id = ?", {request.value("id")});
    // The item's own files go, whatever names the request gives.
    removeUpload(data.uploadDir(), kGalleryArea, rows[0]["gallery_image"].toString());
    // Picture and document were stored as two files, so each needs a removal of its own.
    removeUpload(data.uploadDir(), kGalleryArea, rows[0]["gallery_file"].toString());
    return status("success");
  });
  server.addEndpoint("/API/gallery/galleryinsert.php", [&data](const SandboxRequest& request) {
    // All checks come before the first file is stored, so a refused request leaves no files
    // behind. A new item needs both files, while an update may come without them.
    if (!hasGalleryTexts(request) || !request.file("file") || !request.file("image")) {
      return status("fail");
    }
    const QString file = storedPart(data, request, "file");
    const QString image = storedPart(data, request, "image");
    // The values follow the columns, with the picture before the document, although the document
    // was stored first. Swapping them would raise no error, as both are texts.
    data.db().query(
        "INSERT INTO gallery (gallery_db, gallery_name, gallery_sci, gallery_categories,"
        " gallery_description, gallery_image, gallery_file, gallery_by, gallery_date)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {request.value("dbName"), request.value("name"), request.value("sci"),
         request.value("category"), request.value("description"), image, file, request.value("by"),
         request.value("date")});
    return status("success");
  });
  // Replaces the texts and, if sent, either file or both. The company of the item is checked but
  // never changed.
  server.addEndpoint("/API/gallery/galleryupdate.php", [&data](const SandboxRequest& request) {
    const QList<QVariantMap> rows = data.db().query(
        "SELECT gallery_image, gallery_file FROM gallery"
        " WHERE gallery_id = ? AND gallery_db = ?",
        {request.value("id"), request.value("dbName")});
    // Checked before any file is touched, so a request that fails here leaves the old picture and
    // document in place.
    if (rows.isEmpty() || !hasGalleryTexts(request)) {
      return status("fail");
    }
    // Both names start with the stored ones, so the single UPDATE below can write both columns in
    // any case: a file that wasn't sent keeps its old name.
    QString image = rows[0]["gallery_image"].toString();
    QString file = rows[0]["gallery_file"].toString();
    // At the removal `image` still holds the old name; only then does it take the new one.
    // Assigning first would remove the picture just stored.
    if (request.file("image")) {
      removeUpload(data.uploadDir(), kGalleryArea, image);
      image = storedPart(data, request, "image");
    }
    // Independent of the picture, so a new document alone leaves the picture as it is.
    if (request.file("file")) {
      removeUpload(data.uploadDir(), kGalleryArea, file);
      file = storedPart(data, request, "file");
    }
    // Runs after the files are dealt with, because it writes their final names. The id alone picks
    // the row, as the query above has already found it within the company.
    data.db().query(
        "UPDATE gallery SET gallery_name = ?, gallery_sci = ?, gallery_categories = ?,"
        " gallery_description = ?, gallery_image = ?, gallery_file = ?, gallery_by = ?,"
        " gallery_date = ? WHERE gallery_id = ?",
        {request.value("name"), request.value("sci"), request.value("category"),
         request.value("description"), image, file, request.value("by"), request.value("date"),
         request.value("id")});
    return status("success");
  });
}
