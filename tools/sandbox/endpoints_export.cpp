// /API/drug_store/: the export of the invoices of a period: one row per item
// line of their "items" text ("<item>: <qty>+<bounce>", an alternative in
// brackets), narrowed by zones, regions and items, or the totals per item;
// and the regions and items that the period's invoices hold.
#include <QMap>
#include <QRegularExpression>

#include "endpoint_answers.h"
#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

namespace {

// One entry of an invoice's "items" text after parsing. "A: 10+2 (Alternative: B)" gives name "A",
// quantity 10, bounce 2 and alternative "B"; without the brackets the alternative stays empty.
struct ItemLine {
  QString name;
  qint64 quantity = 0;
  qint64 bounce = 0;
  QString alternative;
};

// Splits the text into entries and parses each one by itself. An entry that doesn't fit the
// pattern is dropped without a sign, so the result can be shorter than the text, and callers that
// count lines count the parsed ones only.
QList<ItemLine> itemLines(const QString& items) {
  // Static, so the pattern is compiled once. The first group is greedy and runs to the last ": "
  // that is followed by the numbers: "X: forte: 3+1" gives the name "X: forte".
  static const QRegularExpression line(
      QStringLiteral("^(.*): (\\d+)\\+(\\d+)(?: \\(Alternative: (.*)\\))?$"));
  QList<ItemLine> lines;
  for (const QString& entry : items.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch match = line.match(entry.trimmed());
    if (match.hasMatch()) {
      // toLongLong gives 0 for digits that don't fit in 64 bits, and captured(4) is an empty text
      // when the entry has no brackets.
      lines << ItemLine{match.captured(1), match.captured(2).toLongLong(),
                        match.captured(3).toLongLong(), match.captured(4)};
    }
  }
  return lines;
}

// The texts of a comma-separated field, without their blanks.
QStringList listOf(const QString& text) {
  QStringList parts;
  for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    // SkipEmptyParts drops the gap in "a,,b" but not the blank in "a, ,b"; this test catches that
    // one, so both give "a" and "b".
    if (!part.trimmed().isEmpty()) {
      parts << part.trimmed();
    }
  }
  return parts;
}

// The invoices of the period with their pharmacy, in the zones (all when none).
QList<QVariantMap> periodInvoices(Database& db,
                                  const SandboxRequest& request,
                                  const QStringList& zones) {
  // Cutting the timestamp to its first 10 characters keeps invoices from any hour of the end date,
  // as BETWEEN includes both ends. The comparison is one of text, so it follows the calendar only
  // for dates written yyyy-MM-dd. The LEFT JOIN keeps invoices without a registered pharmacy, with
  // null pharmacy columns.
  QString sql = QStringLiteral(
      "SELECT i.*, p.pharmacy_id, p.pharmacy_name, p.pharmacy_region, p.pharmacy_zone,"
      " p.pharmacy_no, p.pharmacy_adress FROM invoices i"
      " LEFT JOIN pharmacies p ON p.pharmacy_id = i.invoice_pharmacy_id"
      " WHERE substr(i.invoice_timestamp, 1, 10) BETWEEN ? AND ?");
  // Values are bound by position: the two dates come first because their marks stand before those
  // of the zones.
  QVariantList parameters{request.value("startDate"), request.value("endDate")};
  // With zones given, an invoice without a registered pharmacy drops out too, since its null zone
  // is in no list.
  if (!zones.isEmpty()) {
    QStringList marks;
    for (const QString& zone : zones) {
      // One mark for each zone, so two zones give "IN (?, ?)" and their texts never become part of
      // the SQL.
      marks << QStringLiteral("?");
      parameters << zone;
    }
    sql += " AND p.pharmacy_zone IN (" + marks.join(QStringLiteral(", ")) + ")";
  }
  return db.query(sql + " ORDER BY i.invoice_id", parameters);
}

// Builds the rows and the totals in one pass, so the region and item filters shape both in the
// same way; sumOnly just picks which of the two is answered.
QJsonObject exportRows(Database& db, const SandboxRequest& request) {
  const QStringList regions = listOf(request.value("region"));
  const QStringList items = listOf(request.value("items"));
  QList<QVariantMap> rows;
  // Quantity first, bounce second, by item name. QMap keeps its keys sorted, so the totals come
  // out in the order of the names.
  QMap<QString, std::pair<qint64, qint64>> totals;
  for (const QVariantMap& invoice : periodInvoices(db, request, listOf(request.value("zone")))) {
    // No region in the request lets every invoice through. Once regions are named, an invoice
    // without a registered pharmacy falls out, its region being empty.
    if (!regions.isEmpty() && !regions.contains(invoice["pharmacy_region"].toString())) {
      continue;
    }
    int position = 0;
    for (const ItemLine& line : itemLines(invoice["invoice_items"].toString())) {
      // Counted before the item filter, so a line keeps its place in the invoice: if only the
      // second line is wanted, its id is 2. The count starts anew with each invoice, so ids repeat
      // within an export.
      ++position;
      if (!items.isEmpty() && !items.contains(line.name)) {
        continue;
      }
      // operator[] starts an unseen name at zero. Lines of 10+2 and 5+1 for the same item add up
      // to 15 and 3, also across invoices.
      auto& total = totals[line.name];
      total.first += line.quantity;
      total.second += line.bounce;
      // Each row repeats all columns of its invoice and pharmacy; the fields of the line are then
      // added to this copy.
      QVariantMap row = invoice;
      row.remove(QStringLiteral("invoice_list"));
      row["id"] = position;
      row["name"] = line.name;
      row["quantity"] = line.quantity;
      row["bounce"] = line.bounce;
      // A missing alternative goes out as an invalid QVariant rather than as an empty text.
      row["alternative"] = line.alternative.isEmpty() ? QVariant() : QVariant(line.alternative);
      row["by_name"] = invoice["invoice_by"];
      rows << row;
    }
  }
  // Only the exact text "true" selects the totals; any other value, or none, gives the rows.
  if (request.value("sumOnly") == QLatin1String("true")) {
    QList<QVariantMap> sums;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
      // The sums are sent as text, while quantity and bounce in the single rows stay numbers.
      sums << QVariantMap{{"name", it.key()},
                          {"total_quantity", QString::number(it->first)},
                          {"total_bounce", QString::number(it->second)}};
    }
    return successRows(sums);
  }
  return successRows(rows);
}

}  // namespace

void addExportEndpoints(SandboxServer& server, SandboxData& data) {
  server.addEndpoint(
      "/API/drug_store/export/export_by_all.php", [&data](const SandboxRequest& request) {
        return isDrugStoreDatabase(request) ? exportRows(data.db(), request) : status("fail");
      });

  // The regions of the period's invoices in the zones; none without a zone.
  server.addEndpoint(
      "/API/drug_store/get_region_according_zone.php", [&data](const SandboxRequest& request) {
        const QStringList zones = listOf(request.value("zone"));
        if (!isDrugStoreDatabase(request)) {
          return status("fail");
        }
        QList<QVariantMap> regions;
        QStringList seen;
        // periodInvoices takes an empty zone list as "all zones", so the loop gets an empty list
        // of invoices instead when the request names none.
        for (const QVariantMap& invoice :
             zones.isEmpty() ? QList<QVariantMap>() : periodInvoices(data.db(), request, zones)) {
          // The line break keeps the two parts apart, so "a" with "bc" and "ab" with "c" remain
          // different keys. A region name found in two zones gives two rows.
          const QString key =
              invoice["pharmacy_region"].toString() + '\n' + invoice["pharmacy_zone"].toString();
          if (!seen.contains(key)) {
            seen << key;
            regions << QVariantMap{{"pharmacy_region", invoice["pharmacy_region"]},
                                   {"pharmacy_zone", invoice["pharmacy_zone"]}};
          }
        }
        return successRows(regions);
      });

  // The items of the period's invoices, in the order first met.
  server.addEndpoint(
      "/API/drug_store/get_items_according_zone.php", [&data](const SandboxRequest& request) {
        if (!isDrugStoreDatabase(request)) {
          return status("fail");
        }
        QStringList names;
        // The empty zone list adds no zone condition, so invoices without a registered pharmacy
        // contribute their items too.
        for (const QVariantMap& invoice : periodInvoices(data.db(), request, {})) {
          for (const ItemLine& line : itemLines(invoice["invoice_items"].toString())) {
            if (!names.contains(line.name)) {
              names << line.name;
            }
          }
        }
        QList<QVariantMap> rows;
        for (const QString& name : names) {
          rows << QVariantMap{{"name", name}};
        }
        return successRows(rows);
      });
}
