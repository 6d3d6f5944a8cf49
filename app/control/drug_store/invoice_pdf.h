#pragma once

#include <qcoro/qcorotask.h>

#include <QMap>
#include <QString>
#include <memory>

#include "state/controller.h"

// The backend's folder of the stored invoice PDFs.
inline const QString kInvoicePdfFolder = QStringLiteral("/API/upload/drug_store/");

// What a failed download or opening of an invoice PDF says.
inline const QString kInvoicePdfFailed =
    QStringLiteral("Failed to open file, Please try again later");

// The download and open of a stored invoice PDF for `owner`, which keeps the
// marks and the progress (both live as long as the owner, which this task
// keeps alive): marks `fileName` busy and refreshes; every report with a
// known total sets `progress` to its fraction; every refusal and failure
// shows kInvoicePdfFailed while the owner is live; at the end, whatever
// happened, the mark is cleared, the progress is 0 and the owner refreshes.
QCoro::Task<> openInvoicePdf(std::shared_ptr<Controller> owner,
                             QMap<QString, bool>* marks,
                             Rx<double>* progress,
                             QString folder,
                             QString fileName);
