#include "control/drug_store/invoice_upload_fields.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// The longest file name the file systems in use take, in bytes of UTF-8.
constexpr qsizetype kFileNameBytes = 255;

qsizetype utf8Size(QStringView text) {
  return text.toUtf8().size();
}

// `text` cut at its end to at most `bytes` bytes of UTF-8, between two
// letters (a letter keeps its marks), so that no letter is left half.
QString cutToBytes(const QString& text, qsizetype bytes) {
  if (utf8Size(text) <= bytes) {
    return text;
  }
  QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
  qsizetype kept = 0;
  qsizetype size = 0;
  for (qsizetype at = letters.toNextBoundary(); at > 0; at = letters.toNextBoundary()) {
    size += utf8Size(QStringView(text).mid(kept, at - kept));
    if (size > bytes) {
      break;
    }
    kept = at;
  }
  return text.left(kept);
}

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
  // A name longer than a file name can be makes no file at all. The end that
  // tells the pharmacy by its identifier stays; the name and the zone share
  // the rest, the zone keeping at least half of it when both are long.
  const QString end = cutToBytes(QLatin1Char('-') + safeForFileName(id), kFileNameBytes - 4) +
                      QStringLiteral(".pdf");
  const qsizetype room = kFileNameBytes - utf8Size(end);
  const QString name = safeForFileName(pharmacy);
  const QString zonePart = cutToBytes(QLatin1Char('-') + safeForFileName(zone),
                                      std::max(room / 2, room - utf8Size(name)));
  return cutToBytes(name, room - utf8Size(zonePart)) + zonePart + end;
}
