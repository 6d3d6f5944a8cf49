#include "control/drug_store/invoice_upload_fields.h"

namespace {

QString safeForFileName(QString text) {
  for (const QChar c : QStringView(u" /\\<>:\"|?*")) {
    text.replace(c, QLatin1Char('-'));
  }
  return text;
}

}  // namespace

QString additionalSupportNote() {
  return QString::fromUtf16(u" :\u062F\u0639\u0645 \u0627\u0636\u0627\u0641\u064A");
}

QString drugStoreListNote() {
  return QString::fromUtf16(u"\u0643\u0634\u0641 \u0645\u0630\u062E\u0631");
}

QString invoiceEndpoint(bool isList) {
  return isList ? QStringLiteral("/API/drug_store/insert_invoice_list.php")
                : QStringLiteral("/API/drug_store/insert_invoice.php");
}

QString invoiceDrugStoresText(const QList<QVariantMap>& drugStores, const QStringList& numbers) {
  QStringList entries;
  for (qsizetype i = 0; i < drugStores.size(); ++i) {
    entries << drugStores[i].value(QStringLiteral("name")).toString() + QLatin1Char('-') +
                   numbers.value(i);
  }
  return entries.join(QStringLiteral(", "));
}

FormFields invoiceUploadFields(const InvoiceUpload& upload) {
  FormFields fields{{QStringLiteral("timestamp"), upload.timestamp},
                    {QStringLiteral("pharmacyID"), upload.pharmacyId},
                    {QStringLiteral("pharmacy"), upload.pharmacyName}};
  if (upload.isList) {
    fields << qMakePair(QStringLiteral("drugstore_name"), QVariant(upload.drugStoreName))
           << qMakePair(QStringLiteral("drugstoreID"), QVariant(upload.drugStoreId))
           << qMakePair(QStringLiteral("dateRange"), QVariant(upload.dateRange));
  } else {
    fields << qMakePair(QStringLiteral("drugstore_name"), QVariant(upload.drugStoresText))
           << qMakePair(QStringLiteral("drugstoreID"),
                        QVariant(upload.drugStoreIds.join(QLatin1Char(','))));
  }
  fields << qMakePair(QStringLiteral("general_bounce"), QVariant(upload.generalBounce))
         << qMakePair(QStringLiteral("items"),
                      QVariant(upload.itemsTexts.join(QStringLiteral(", "))))
         << qMakePair(QStringLiteral("invoice_by"), QVariant(upload.userName))
         << qMakePair(QStringLiteral("invoice_by_id"), QVariant(upload.userId));
  if (upload.isList) {
    fields << qMakePair(QStringLiteral("addNotes"), QVariant(drugStoreListNote()));
  } else {
    fields << qMakePair(QStringLiteral("bypass_check"),
                        QVariant(upload.bypassCheck ? QStringLiteral("1") : QStringLiteral("0")))
           << qMakePair(
                  QStringLiteral("addNotes"),
                  QVariant(upload.addNote ? upload.note + additionalSupportNote() : QString()));
  }
  return fields;
}

QString invoicePdfName(const QString& pharmacy, const QString& zone, const QString& id) {
  if (pharmacy.isEmpty()) {
    return QStringLiteral("combined_images.pdf");
  }
  return QStringLiteral("%1-%2-%3.pdf")
      .arg(safeForFileName(pharmacy), safeForFileName(zone), safeForFileName(id));
}
