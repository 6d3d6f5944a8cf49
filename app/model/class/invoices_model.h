#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "control/json_view.h"

// One uploaded drug-store invoice with its registered pharmacy, as a row of
// the invoice answers delivers it. Every member is optional: a missing key
// leaves it absent. An integer member takes a JSON integer, or a text of
// digits as its number; a text member takes a JSON text as it is, or a number
// as its text; anything else is absent. A row is never refused. A plain value
// type.
struct InvoicesModel {
  std::optional<qint64> invoiceId;
  std::optional<QString> invoiceTimestamp;
  std::optional<qint64> invoicePharmacyId;
  std::optional<QString> invoicePharmacy;
  // "<drug store>-<number>" entries joined by ", ".
  std::optional<QString> invoiceDrugstoreName;
  std::optional<QString> invoiceDateRange;
  std::optional<QString> invoiceDrugstoreId;
  std::optional<qint64> invoiceGeneralBounce;
  // Item lines joined by ", ".
  std::optional<QString> invoiceItems;
  std::optional<QString> invoiceBy;
  std::optional<qint64> invoiceById;
  std::optional<QString> invoiceNotes;
  // "Pending", "Approved By - <name>" or "Rejection".
  std::optional<QString> invoiceApprove1;
  std::optional<QString> invoiceApprove2;
  // The stored PDF's file name in the backend's drug-store upload area.
  std::optional<QString> invoiceImage;
  std::optional<QString> invoiceImageArrival;
  std::optional<QString> pharmacyZone;
  std::optional<QString> pharmacyRegion;
  std::optional<QString> pharmacyName;
  std::optional<QString> pharmacyNo;
  std::optional<QString> pharmacyAdress;

  static InvoicesModel fromJson(const JsonObjectView& json);
  // The 21 keys, an absent member as JSON null.
  QJsonObject toJson() const;

  // The identifier in decimal, "" when absent: the key of the busy marks.
  QString idText() const;
  // "invoice_<invoice_id>", the key each card is built under.
  QString cardKey() const;

  bool operator==(const InvoicesModel&) const = default;
};
