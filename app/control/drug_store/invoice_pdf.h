#pragma once

#include <QString>

#include "control/open_stored_file.h"

// The backend's folder of the stored invoice PDFs.
inline const QString kInvoicePdfFolder = QStringLiteral("/API/upload/drug_store/");

// What a failed download or opening of an invoice PDF says.
inline const QString& kInvoicePdfFailed = kStoredFileFailed;
