#include "model/class/invoices_model.h"

#include <QJsonValue>
#include <QRegularExpression>

#include "control/text_of.h"
#include "model/class/json_members.h"

namespace {

std::optional<qint64> invoiceInteger(const QJsonObject& json, const char* key) {
  const QJsonValue value = json.value(QLatin1String(key));
  if (value.isDouble()) {
    const double number = value.toDouble();
    // Beyond this a double holds no exact integer that fits.
    if (!(number > -9.0e18 && number < 9.0e18)) {
      return std::nullopt;
    }
    const auto whole = static_cast<qint64>(number);
    if (static_cast<double>(whole) == number) {
      return whole;
    }
    return std::nullopt;
  }
  if (value.isString()) {
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    const QString text = value.toString();
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (ok && digits.match(text).hasMatch()) {
      return number;
    }
  }
  return std::nullopt;
}

std::optional<QString> invoiceText(const QJsonObject& json, const char* key) {
  const QJsonValue value = json.value(QLatin1String(key));
  if (value.isString()) {
    return value.toString();
  }
  if (value.isDouble()) {
    return textOf(value);
  }
  return std::nullopt;
}

}  // namespace

InvoicesModel InvoicesModel::fromJson(const QJsonObject& json) {
  InvoicesModel invoice;
  invoice.invoiceId = invoiceInteger(json, "invoice_id");
  invoice.invoiceTimestamp = invoiceText(json, "invoice_timestamp");
  invoice.invoicePharmacyId = invoiceInteger(json, "invoice_pharmacy_id");
  invoice.invoicePharmacy = invoiceText(json, "invoice_pharmacy");
  invoice.invoiceDrugstoreName = invoiceText(json, "invoice_drugstore_name");
  invoice.invoiceDateRange = invoiceText(json, "invoice_date_range");
  invoice.invoiceDrugstoreId = invoiceText(json, "invoice_drugstore_id");
  invoice.invoiceGeneralBounce = invoiceInteger(json, "invoice_general_bounce");
  invoice.invoiceItems = invoiceText(json, "invoice_items");
  invoice.invoiceBy = invoiceText(json, "invoice_by");
  invoice.invoiceById = invoiceInteger(json, "invoice_by_id");
  invoice.invoiceNotes = invoiceText(json, "invoice_notes");
  invoice.invoiceApprove1 = invoiceText(json, "invoice_approve1");
  invoice.invoiceApprove2 = invoiceText(json, "invoice_approve2");
  invoice.invoiceImage = invoiceText(json, "invoice_image");
  invoice.invoiceImageArrival = invoiceText(json, "invoice_image_arrival");
  invoice.pharmacyZone = invoiceText(json, "pharmacy_zone");
  invoice.pharmacyRegion = invoiceText(json, "pharmacy_region");
  invoice.pharmacyName = invoiceText(json, "pharmacy_name");
  invoice.pharmacyNo = invoiceText(json, "pharmacy_no");
  invoice.pharmacyAdress = invoiceText(json, "pharmacy_adress");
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

QString InvoicesModel::idText() const {
  return invoiceId ? QString::number(*invoiceId) : QString();
}

QString InvoicesModel::cardKey() const {
  return QStringLiteral("invoice_") + idText();
}
