#pragma once

#include <QList>
#include <QString>
#include <variant>

#include "model/class/export_model.h"

// The rows of one export: item lines, or the totals per item of a summary.
using ExportRows = std::variant<QList<ExportModel>, QList<SummaryExportModel>>;

// The most characters a cell holds; a longer text is cut to it.
inline constexpr qsizetype kInvoiceCellLimit = 32767;

// Writes the export's workbook to `path`, replacing what is there: one sheet
// "Sheet1" with "Date From: " and "Date To: " in B1 and C1 (the date text
// split at "To"), the header row and one row per result from row 3, columns
// 1 to 14 fitted to their longest printed text. Every text, empty and absent
// ones too, is a text cell that shows the text as it came (cut to
// kInvoiceCellLimit). Throws RequestError with the
// writer's reason when the date text holds no "To" or the writer fails;
// the file may then be partly written. Reentrant; touches no widget.
void writeInvoiceWorkbook(const QString& path, const QString& dateText, const ExportRows& rows);

// The width (in the sheet's character units) given to a column whose longest
// text has `length` characters, in a header cell when `header`; capped at 255.
double invoiceColumnWidth(qsizetype length, bool header);
