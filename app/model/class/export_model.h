#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "control/json_view.h"

// One item line of an exported invoice, as the export answer gives it: the
// invoice, its registered pharmacy and the line's item. Every member is
// optional and read as InvoicesModel reads its members (JsonMembers'
// lenient readers); a time stamp that does not read as a date and time is
// absent. A row is never refused. A plain value type.
struct ExportModel {
  std::optional<qint64> invoiceId;
  std::optional<QString> invoiceUuid;
  std::optional<QDateTime> invoiceTimestamp;
  std::optional<qint64> invoicePharmacyId;
  std::optional<QString> invoicePharmacy;
  std::optional<QString> invoiceDrugstoreName;
  std::optional<QString> invoiceDateRange;
  std::optional<QString> invoiceDrugstoreId;
  std::optional<qint64> invoiceGeneralBounce;
  std::optional<QString> invoiceItems;
  std::optional<QString> invoiceBy;
  std::optional<qint64> invoiceById;
  std::optional<QString> invoiceNotes;
  std::optional<QString> invoiceApprove1;
  std::optional<QString> invoiceApprove2;
  std::optional<QString> invoiceImage;
  std::optional<QString> invoiceImageArrival;
  std::optional<qint64> pharmacyId;
  std::optional<QString> pharmacyName;
  std::optional<QString> pharmacyRegion;
  std::optional<QString> pharmacyZone;
  std::optional<QString> pharmacyNo;
  std::optional<QString> pharmacyAdress;
  std::optional<qint64> id;
  // The item of the line, its quantity and bounce, and its alternative.
  std::optional<QString> name;
  std::optional<qint64> quantity;
  std::optional<qint64> bounce;
  std::optional<QString> alternative;
  std::optional<QString> byName;

  static ExportModel fromJson(const JsonObjectView& json);
  // The 29 keys; the time stamp as its date "yyyy-MM-dd" ("" without one),
  // another absent member as JSON null.
  QJsonObject toJson() const;

  bool operator==(const ExportModel&) const = default;
};

// The totals of one item over the exported invoices, all texts as the
// answer gives them (a number as its text). A row is never refused.
struct SummaryExportModel {
  std::optional<QString> name;
  std::optional<QString> totalQuantity;
  std::optional<QString> totalBounce;

  static SummaryExportModel fromJson(const JsonObjectView& json);
  QJsonObject toJson() const;

  bool operator==(const SummaryExportModel&) const = default;
};
