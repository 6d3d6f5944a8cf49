#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "control/crud_error.h"
#include "control/crud_rows.h"
#include "control/crud_transport.h"
#include "control/form_encoder.h"
#include "control/json_view.h"
#include "state/async.h"
#include "state/off_ui_thread.h"
#include "state/picked_file.h"
#include "state/session.h"

// The request client for multipart uploads with progress and for the invoice
// export list. No state and no overall limit (a transfer that moves no byte
// for TimeLimits::transferStallMs ends as a time-out): make one for each use; an
// operation may outlive the object. Progress callbacks run on the UI thread as
// data moves. UI thread only.
class CRUDUpload {
 public:
  // Posts dbName (the caller's, else userdb()), the fields as texts (an absent
  // value as the empty text) and the part "file" streamed from `file.path`
  // under `file.name`. `onSendProgress` gets (bytes sent, bytes in total),
  // never going down. An answer 200 gives the answer object; 201 to 299
  // throws RequestError "Failed to upload file"; a transport failure (an
  // answer outside 200 to 299 included) or an answer that is no JSON object
  // (or too large) shows its snackbar and gives nothing. Throws when the file
  // cannot be opened.
  QCoro::Task<std::optional<QJsonValue>> uploadFileOnly(const QString& endpoint,
                                                        const FormFields& fields,
                                                        const PickedFile& file,
                                                        const std::optional<QString>& dbName = {},
                                                        ProgressCallback onSendProgress = {});

  // The invoice export: posts dbName "drug_store" and the fields as a
  // multipart form to /API/drug_store/export/export_by_all.php and reads the
  // rows of `data`. `onProgress` gets (done, total) of the sending and the
  // receiving while the total is known. Every failure throws RequestError
  // "Error: " followed by its text; an answer other than 200 and 201 also
  // shows "Something went wrong", a status other than "success" "The file
  // could not be uploaded".
  template <class T>
  QCoro::Task<QList<T>> fetchDataWithModelAndList(const FormFields& fields,
                                                  FromJson<T> fromJson,
                                                  ProgressCallback onProgress) {
    return exportRecords<T>(fields, std::move(fromJson), std::move(onProgress));
  }

 private:
  static QCoro::Task<std::optional<QJsonValue>> sendFile(QString endpoint,
                                                         FormFields fields,
                                                         PickedFile file,
                                                         ProgressCallback onSendProgress);
  // What reading the export's answer came to; why it cannot be read when it cannot.
  enum class ExportRead { rows, notJson, notObject, notSuccess, broken };
  struct ExportOutcome {
    ExportRead read = ExportRead::rows;
    QString why;  // the kind of a body that is no object, or what broke
  };

  // The export's answer, whose status is 200 or 201; throws what the export ends in.
  static QCoro::Task<HttpAnswer> exportAnswer(FormFields fields, ProgressCallback onProgress);
  // Reads the export's answer `body` off the UI thread: the rows of its `data` go to `take`.
  static ExportOutcome readExport(const QByteArray& body,
                                  const std::function<void(const JsonListView&)>& take);
  // Shows and throws what `outcome` ends in, on the UI thread; nothing for rows.
  static void finishExport(const QByteArray& body, const ExportOutcome& outcome);

  template <class T>
  static QCoro::Task<QList<T>> exportRecords(FormFields fields,
                                             FromJson<T> fromJson,
                                             ProgressCallback onProgress) {
    const quint64 session = Session::current();
    QCoro::Task<HttpAnswer> posting = exportAnswer(std::move(fields), std::move(onProgress));
    const HttpAnswer answer = co_await std::move(posting);
    struct Read {
      ExportOutcome outcome;
      QList<T> records;
    };
    auto work = [body = answer.body, fromJson = std::move(fromJson)] {
      Read read;
      read.outcome = readExport(
          body, [&](const JsonListView& rows) { read.records = mapRows(rows, fromJson); });
      return read;
    };
    // Made apart from its wait: g++ 12 destroys the temporaries of a co_await expression twice.
    QCoro::Task<Read> reading = offUiThread(std::move(work));
    Read read = co_await std::move(reading);
    Session::require(session);
    finishExport(answer.body, read.outcome);
    co_return std::move(read.records);
  }
};
