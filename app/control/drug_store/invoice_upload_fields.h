#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "control/form_encoder.h"

// What an invoice upload sends, built from the form's texts: pure functions.

// The note of a resubmission that asks for additional support, after the
// duplicates: " :دعم اضافي".
QString additionalSupportNote();
// The note of every list upload: "كشف مذخر".
QString drugStoreListNote();

// The endpoints of the invoice mode and of the list modes.
QString invoiceEndpoint(bool isList);

// "<name>-<number>" for each chosen drug store in order, joined with ", ".
QString invoiceDrugStoresText(const QList<QVariantMap>& drugStores, const QStringList& numbers);

struct InvoiceUpload {
  bool isList = false;
  QString timestamp;
  QString pharmacyId;
  QString pharmacyName;
  // The invoice mode: the "<name>-<number>" text and the chosen stores' ids.
  QString drugStoresText;
  QStringList drugStoreIds;
  // The list modes: the one chosen store and the period.
  QString drugStoreName;
  QString drugStoreId;
  QString dateRange;
  QString generalBounce;
  QStringList itemsTexts;
  QString userName;
  QString userId;
  // A resubmission.
  bool addNote = false;
  bool bypassCheck = false;
  QString note;
};

// The text fields of the upload, in the order they are sent (the client puts
// dbName first and the file last).
FormFields invoiceUploadFields(const InvoiceUpload& upload);

// The base name of the invoice PDF: "combined_images.pdf" without a pharmacy
// name, else "<pharmacy>-<zone>-<id>.pdf". Blanks and the characters that
// name folders or are refused in file names on some platform
// ("/", "\", "<", ">", ":", """, "|", "?", "*") become "-".
// The name stays within 255 bytes of UTF-8: "-<id>.pdf" stays whole, and
// past it the pharmacy's name and the zone are cut between two letters.
QString invoicePdfName(const QString& pharmacy, const QString& zone, const QString& id);
