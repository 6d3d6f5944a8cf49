/*
 * Reads invoice rows leniently, writes them back, and derives the texts that identify an invoice
 * on screen. A value that does not fit leaves its member absent and never throws, so callers have
 * to expect gaps in any member, the identifier included. Writing normalises what was read: an
 * identifier that came as the text "17" leaves as the number 17.
 */
#include "model/class/invoices_model.h"

#include <QJsonValue>

#include "model/class/json_members.h"

InvoicesModel InvoicesModel::fromJson(const JsonObjectView& json) {
  using JsonMembers::lenientInteger;
  using JsonMembers::lenientText;
  InvoicesModel invoice;
  invoice.invoiceId = lenientInteger(json, "invoice_id");
  // Kept as the text that came, without parsing, so "0000-00-00 00:00:00" survives here, whereas
  // ExportModel makes it absent.
  invoice.invoiceTimestamp = lenientText(json, "invoice_timestamp");
  invoice.invoicePharmacyId = lenientInteger(json, "invoice_pharmacy_id");
  invoice.invoicePharmacy = lenientText(json, "invoice_pharmacy");
  invoice.invoiceDrugstoreName = lenientText(json, "invoice_drugstore_name");
  invoice.invoiceDateRange = lenientText(json, "invoice_date_range");
  // A text member despite its name: a numeric value is kept as its text, and one that is no whole
  // number is not lost.
  invoice.invoiceDrugstoreId = lenientText(json, "invoice_drugstore_id");
  // 5 and "5" both give 5; 5.5 is absent rather than rounded.
  invoice.invoiceGeneralBounce = lenientInteger(json, "invoice_general_bounce");
  invoice.invoiceItems = lenientText(json, "invoice_items");
  invoice.invoiceBy = lenientText(json, "invoice_by");
  invoice.invoiceById = lenientInteger(json, "invoice_by_id");
  invoice.invoiceNotes = lenientText(json, "invoice_notes");
  invoice.invoiceApprove1 = lenientText(json, "invoice_approve1");
  invoice.invoiceApprove2 = lenientText(json, "invoice_approve2");
  invoice.invoiceImage = lenientText(json, "invoice_image");
  invoice.invoiceImageArrival = lenientText(json, "invoice_image_arrival");
  invoice.pharmacyZone = lenientText(json, "pharmacy_zone");
  invoice.pharmacyRegion = lenientText(json, "pharmacy_region");
  invoice.pharmacyName = lenientText(json, "pharmacy_name");
  invoice.pharmacyNo = lenientText(json, "pharmacy_no");
  // The spelling with one "d" is the key that is looked up; toJson must use the same one.
  invoice.pharmacyAdress = lenientText(json, "pharmacy_adress");
  return invoice;
}

QJsonObject InvoicesModel::toJson() const {
  using JsonMembers::orNull;
  return {{"invoice_id", orNull(invoiceId)},
          {"invoice_timestamp", orNull(invoiceTimestamp)},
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
          {"pharmacy_zone", orNull(pharmacyZone)},
          {"pharmacy_region", orNull(pharmacyRegion)},
          {"pharmacy_name", orNull(pharmacyName)},
          {"pharmacy_no", orNull(pharmacyNo)},
          {"pharmacy_adress", orNull(pharmacyAdress)}};
}

// Zero is a real identifier and gives "0"; only an absent one gives the empty text.
QString InvoicesModel::idText() const {
  return invoiceId ? QString::number(*invoiceId) : QString();
}

// Identifier 42 gives "invoice_42". Invoices without an identifier all share the key "invoice_",
// so the key is unique only among those that have one.
QString InvoicesModel::cardKey() const {
  return QStringLiteral("invoice_") + idText();
}
