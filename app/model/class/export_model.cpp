/*
 * Turns the rows of the export answer into value records and back to JSON. Both fromJson functions
 * read through the small helpers below, which hand back an absent member where a value does not
 * fit, so one bad cell empties that member and leaves the rest of the row intact. The two toJson
 * functions write every key even when its member is absent. The way through is not lossless: a
 * time stamp comes in with its time of day and leaves as a day only.
 */
#include "model/class/export_model.h"

#include <QJsonValue>

#include "model/class/json_members.h"

namespace {

// Read as the invoice record reads its rows: a member the workbook may not
// even write must not cost the export a line.
std::optional<QString> exportText(const JsonObjectView& json, const char* key) {
  return JsonMembers::lenientText(json, key);
}

// Takes 12 and "12" alike as 12. A fraction is not rounded: 12.5 and "12.5" are both absent.
std::optional<qint64> exportInteger(const JsonObjectView& json, const char* key) {
  return JsonMembers::lenientInteger(json, key);
}

// The backend writes "yyyy-MM-dd HH:mm:ss"; ISO texts are taken as well. A
// text that is no moment ("0000-00-00 00:00:00") is absent.
std::optional<QDateTime> exportMoment(const JsonObjectView& json, const char* key) {
  const std::optional<QString> text = exportText(json, key);
  if (!text) {
    return std::nullopt;
  }
  // The format has to match the whole text, so "2024-01-05T09:30:00" fails here on its "T" and
  // goes on to the ISO reader below.
  QDateTime moment = QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!moment.isValid()) {
    moment = QDateTime::fromString(*text, Qt::ISODateWithMs);
  }
  // Keeps the rule that a present time stamp is a valid one, so toJson can take its date without
  // checking again.
  if (!moment.isValid()) {
    return std::nullopt;
  }
  return moment;
}

}  // namespace

// Each member is assigned by name and read on its own, so the order of these lines does not
// matter. A mistyped key raises no error; it only leaves its member absent.
ExportModel ExportModel::fromJson(const JsonObjectView& json) {
  ExportModel line;
  line.invoiceId = exportInteger(json, "invoice_id");
  line.invoiceUuid = exportText(json, "invoice_uuid");
  line.invoiceTimestamp = exportMoment(json, "invoice_timestamp");
  line.invoicePharmacyId = exportInteger(json, "invoice_pharmacy_id");
  line.invoicePharmacy = exportText(json, "invoice_pharmacy");
  line.invoiceDrugstoreName = exportText(json, "invoice_drugstore_name");
  line.invoiceDateRange = exportText(json, "invoice_date_range");
  // Read as text, unlike the other pharmacy and invoice identifiers: the integer reader would drop
  // a value that is not one whole number.
  line.invoiceDrugstoreId = exportText(json, "invoice_drugstore_id");
  line.invoiceGeneralBounce = exportInteger(json, "invoice_general_bounce");
  line.invoiceItems = exportText(json, "invoice_items");
  line.invoiceBy = exportText(json, "invoice_by");
  line.invoiceById = exportInteger(json, "invoice_by_id");
  line.invoiceNotes = exportText(json, "invoice_notes");
  line.invoiceApprove1 = exportText(json, "invoice_approve1");
  line.invoiceApprove2 = exportText(json, "invoice_approve2");
  line.invoiceImage = exportText(json, "invoice_image");
  line.invoiceImageArrival = exportText(json, "invoice_image_arrival");
  line.pharmacyId = exportInteger(json, "pharmacy_id");
  line.pharmacyName = exportText(json, "pharmacy_name");
  line.pharmacyRegion = exportText(json, "pharmacy_region");
  line.pharmacyZone = exportText(json, "pharmacy_zone");
  line.pharmacyNo = exportText(json, "pharmacy_no");
  // The key is spelled with a single "d" here and in toJson. Another spelling would look up
  // another key and quietly lose the address.
  line.pharmacyAdress = exportText(json, "pharmacy_adress");
  line.id = exportInteger(json, "id");
  line.name = exportText(json, "name");
  line.quantity = exportInteger(json, "quantity");
  line.bounce = exportInteger(json, "bounce");
  line.alternative = exportText(json, "alternative");
  line.byName = exportText(json, "by_name");
  return line;
}

QJsonObject ExportModel::toJson() const {
  using JsonMembers::orNull;
  // The workbook never reads the date; a row without one still converts.
  const QString day = invoiceTimestamp
                          ? invoiceTimestamp->date().toString(QStringLiteral("yyyy-MM-dd"))
                          : QString();
  // A row stamped "2024-01-05 14:30:00" goes out as "2024-01-05". QJsonObject keeps its keys
  // sorted, so the order of this list does not shape the result.
  return {{"invoice_id", orNull(invoiceId)},
          {"invoice_uuid", orNull(invoiceUuid)},
          {"invoice_timestamp", day},
          {"invoice_pharmacy_id", orNull(invoicePharmacyId)},
          {"invoice_pharmacy", orNull(invoicePharmacy)},
          {"invoice_drugstore_name", orNull(invoiceDrugstoreName)},
          {"invoice_date_range", orNull(invoiceDateRange)},
          {"invoice_drugstore_id", orNull(invoiceDrugstoreId)},
          {"invoice_general_bounce", orNull(invoiceGeneralBounce)},
          {"invoice_items", orNull(invoiceItems)},
          {"invoice_by", orNull(invoiceBy)},
          {"invoice_by_id", orNull(invoiceById)},
          {"invoice_notes", orNull(invoiceNotes)},
          {"invoice_approve1", orNull(invoiceApprove1)},
          {"invoice_approve2", orNull(invoiceApprove2)},
          {"invoice_image", orNull(invoiceImage)},
          {"invoice_image_arrival", orNull(invoiceImageArrival)},
          {"pharmacy_id", orNull(pharmacyId)},
          {"pharmacy_name", orNull(pharmacyName)},
          {"pharmacy_region", orNull(pharmacyRegion)},
          {"pharmacy_zone", orNull(pharmacyZone)},
          {"pharmacy_no", orNull(pharmacyNo)},
          {"pharmacy_adress", orNull(pharmacyAdress)},
          {"id", orNull(id)},
          {"name", orNull(name)},
          {"quantity", orNull(quantity)},
          {"bounce", orNull(bounce)},
          {"alternative", orNull(alternative)},
          {"by_name", orNull(byName)}};
}

// Filled by position, so the order must follow the declaration in the struct. All three members
// have the same type, and a swapped pair would still compile.
SummaryExportModel SummaryExportModel::fromJson(const JsonObjectView& json) {
  return {exportText(json, "name"), exportText(json, "total_quantity"),
          exportText(json, "total_bounce")};
}

QJsonObject SummaryExportModel::toJson() const {
  using JsonMembers::orNull;
  // The totals leave as texts: a total_quantity that came as the number 12 is written as "12".
  return {{"name", orNull(name)},
          {"total_quantity", orNull(totalQuantity)},
          {"total_bounce", orNull(totalBounce)}};
}
