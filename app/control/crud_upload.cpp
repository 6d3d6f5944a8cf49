/*
 * Posts forms as multipart bodies, either to upload a file or to fetch the invoice export. An
 * upload passes from uploadFileOnly, which settles the database name, to sendFile, which owns the
 * body until the transport takes it. The export runs in three steps, driven by exportRecords in
 * the header: exportAnswer gets the raw answer, readExport parses it off the UI thread, and
 * finishExport turns the outcome into a snackbar or an exception back on the UI thread. The steps
 * share no members and hand everything on by value or through ExportOutcome.
 */
#include "control/crud_upload.h"

#include <QFile>
#include <QHttpMultiPart>
#include <memory>

#include "control/crud_multipart.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/function/snack_exception.h"
#include "state/session.h"

namespace {

// Keeps the order of the fields and any repeated name; an invalid value becomes an empty text, so
// its name is still sent.
QList<QPair<QString, QString>> textsOf(const FormFields& fields) {
  QList<QPair<QString, QString>> texts;
  for (const auto& field : fields) {
    texts.append({field.first, field.second.isValid() ? textOf(field.second) : QString()});
  }
  return texts;
}

// Progress as callers draw it: known totals only, never going down (Qt may
// report a restarted body or a closing (0, 0)).
ProgressCallback rising(ProgressCallback callback) {
  // An empty callback stays empty; a wrapper around it would look callable and throw on the first
  // report.
  if (!callback) {
    return {};
  }
  // Shared because copies of a std::function must go on from the same mark; it starts at -1 so
  // that a first report of 0 bytes passes.
  auto last = std::make_shared<qint64>(-1);
  return [callback = std::move(callback), last](qint64 done, qint64 total) {
    // After (50, 100), a restart at (0, 100) and a closing (0, 0) are dropped, while a second (50,
    // 100) still passes.
    if (total <= 0 || done < *last) {
      return;
    }
    *last = done;
    callback(done, total);
  };
}

const QString kExportEndpoint = QStringLiteral("/API/drug_store/export/export_by_all.php");

}  // namespace

QCoro::Task<std::optional<QJsonValue>> CRUDUpload::uploadFileOnly(
    const QString& endpoint,
    const FormFields& fields,
    const PickedFile& file,
    const std::optional<QString>& dbName,
    ProgressCallback onSendProgress) {
  // No coroutine itself: the references are copied into sendFile's value parameters before this
  // returns, so the caller's arguments need not outlive the call.
  return sendFile(endpoint, withDbName(dbName.value_or(userdb()), fields), file,
                  std::move(onSendProgress));
}

QCoro::Task<std::optional<QJsonValue>> CRUDUpload::sendFile(QString endpoint,
                                                            FormFields fields,
                                                            PickedFile file,
                                                            ProgressCallback onSendProgress) {
  std::unique_ptr<QHttpMultiPart> body = multipartBody(textsOf(fields));
  // The body is the parent of the file, so both are deleted together, also when opening fails and
  // the exception unwinds. The file has to stay open while the body is being sent, which a local
  // QFile would not guarantee.
  auto* stream = new QFile(file.path, body.get());
  if (!stream->open(QIODevice::ReadOnly)) {
    throw RequestError(QStringLiteral("Cannot read the file \"%1\"").arg(file.name));
  }
  addFilePart(*body, QStringLiteral("file"), file.name, stream);
  const HttpAnswer answer = co_await postMultipart(endpointUrl(endpoint), std::move(body),
                                                   rising(std::move(onSendProgress)));
  if (answer.failure) {
    // An unreadable answer is reported together with its endpoint first; after that every failure
    // kind ends alike, in _handleResponse and an empty result.
    if (answer.failure->kind == TransportFailure::Kind::unreadable) {
      unreadableAnswer(endpoint, answer.failure->description);
    }
    CrudUpdate::_handleResponse(*answer.failure);
    co_return std::nullopt;
  }
  // Stricter than the export, which takes 201 as well: here a 201 throws.
  if (answer.status != 200) {
    throw RequestError(QStringLiteral("Failed to upload file"));
  }
  auto object = answerObject(endpoint, answer);
  if (const auto* failure = std::get_if<TransportFailure>(&object)) {
    CrudUpdate::_handleResponse(*failure);
    co_return std::nullopt;
  }
  co_return QJsonValue(std::get<QJsonObject>(std::move(object)));
}

// Gives the answer only for status 200 or 201. What is thrown inside the try, its own
// RequestErrors included, is caught below and thrown again with the prefix, so "Something went
// wrong" leaves as "Error: Something went wrong".
QCoro::Task<HttpAnswer> CRUDUpload::exportAnswer(FormFields fields, ProgressCallback onProgress) {
  std::optional<QString> failure;
  try {
    const FormFields all = withDbName(QStringLiteral("drug_store"), fields);
    ProgressCallback known;
    if (onProgress) {
      // Does not use rising() because one callback serves both directions: after 500 of 500 bytes
      // sent, a first 100 of 2000 received would count as a step back and be dropped.
      known = [onProgress](qint64 done, qint64 total) {
        if (total > 0) {
          onProgress(done, total);
        }
      };
    }
    const HttpAnswer answer = co_await postMultipart(endpointUrl(kExportEndpoint),
                                                     multipartBody(textsOf(all)), known, known);
    if (answer.failure && answer.failure->kind == TransportFailure::Kind::unreadable) {
      throw RequestError(
          unreadableAnswer(kExportEndpoint, answer.failure->description).description);
    }
    // A badResponse goes on to the status check, which also shows a snackbar; the other kinds end
    // here with their own description.
    if (answer.failure && answer.failure->kind != TransportFailure::Kind::badResponse) {
      throw RequestError(answer.failure->description);
    }
    if (answer.status != 200 && answer.status != 201) {
      snackException(QStringLiteral("Something went wrong"));
      throw RequestError(QStringLiteral("Something went wrong"));
    }
    co_return answer;
  } catch (...) {
    // The end of a session passes unchanged, since wrapping it in a RequestError would hide from
    // callers what it is.
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
    failure = errorText(std::current_exception());
  }
  throw RequestError(QStringLiteral("Error: ") + *failure);
}

// Runs off the UI thread, so it shows nothing and reports through its result. The rows reach
// `take` while `parsed` is still alive; `take` must convert them rather than keep the views.
CRUDUpload::ExportOutcome CRUDUpload::readExport(
    const QByteArray& body,
    const std::function<void(const JsonListView&)>& take) {
  const ParsedJson parsed(body);
  if (!parsed.isValid()) {
    return {ExportRead::notJson, {}};
  }
  const JsonView decoded = parsed.root();
  if (!decoded.isObject()) {
    return {ExportRead::notObject, jsonKindName(decoded)};
  }
  if (!isSuccess(decoded)) {
    return {ExportRead::notSuccess, {}};
  }
  // A row that cannot be converted spoils the whole export: the caller assigns its records only
  // once all rows are mapped, so no partial list comes out.
  try {
    take(dataRows(decoded));
  } catch (const std::exception& error) {
    return {ExportRead::broken, QString::fromUtf8(error.what())};
  }
  return {};
}

void CRUDUpload::finishExport(const QByteArray& body, const ExportOutcome& outcome) {
  switch (outcome.read) {
    case ExportRead::rows:
      return;
    case ExportRead::notJson:
      // The answer's text goes to standard output only, never into a message.
      unreadableAnswer(kExportEndpoint, QStringLiteral("not JSON"), body);
      throw RequestError(QStringLiteral("Error: Failed to parse JSON from String"));
    case ExportRead::notObject:
      throw RequestError(QStringLiteral("Error: Unexpected response format: ") + outcome.why);
    case ExportRead::notSuccess:
      snackException(QStringLiteral("The file could not be uploaded"));
      throw RequestError(QStringLiteral("Error: The file could not be uploaded"));
    case ExportRead::broken:
      throw RequestError(QStringLiteral("Error: ") + outcome.why);
  }
}
