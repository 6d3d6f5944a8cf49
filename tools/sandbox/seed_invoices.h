#pragma once

#include <QByteArray>
#include <QString>

class Database;

// The seeded invoices of the "talvor" representative: more than two pages
// of 50 in the supervisor's zones and some elsewhere, invoices of one or two
// drug stores and inventory and pre-bounce lists of a period (noted "كشف
// مذخر"), undecided, approved by the supervisor, and approved by both; each
// with a stored one-page PDF of a picture in `uploadDir`/drug_store. Seeded
// only while there are no invoices; after prepareDrugStore.
void seedInvoices(Database& db, const QString& uploadDir);

// A one-page PDF document showing a picture and the line `caption`.
QByteArray seedInvoicePdf(const QString& caption, int shade);
