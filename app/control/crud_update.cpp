/*
 * Sends form posts and multipart uploads to the backend and turns what goes wrong into a
 * StatusRequest kind, a snackbar or a RequestError. The form posts go through exchangeForm; a
 * failure there is sorted by _onRequestException and worded by showFailure. The uploads share
 * another path: upload probes the network, sendUpload builds the body, posts it and reads the
 * answer by throwing on trouble, and upload turns those exceptions into snackbars. The list
 * readers work on an answer already received and report a wrong shape through _handleResponse, as
 * the form posts do.
 */
#include "control/crud_update.h"

#include <QHttpMultiPart>

#include "control/crud_error.h"
#include "control/crud_multipart.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/design/dialogs.h"
#include "model/function/check_net.h"
#include "model/function/snack_exception.h"
#include "state/async.h"
#include "state/session.h"

namespace {

using Kind = TransportFailure::Kind;

const QString kUnexpected = QStringLiteral("An unexpected error occurred. Please try again later.");

// One file of an upload with the name of its part. The files are added in list order, after the
// text fields.
struct FilePart {
  QString partName;
  PickedFile file;
};

// An upload's answer that cannot be read; its text is never the message.
struct UnreadableUpload : RequestError {
  // A type of its own lets upload tell this error from other RequestErrors and replace its text;
  // the description is kept for whoever reads the exception.
  explicit UnreadableUpload(const TransportFailure& failure) : RequestError(failure.description) {}
};

// The text fields of an upload; throws for a value that is not a text.
QList<QPair<QString, QString>> textFieldsOf(const FormFields& fields) {
  QList<QPair<QString, QString>> texts;
  for (const auto& field : fields) {
    // The type is checked because toString would quietly convert other values: a number 5 would go
    // out as "5" instead of being refused here.
    if (field.second.typeId() != QMetaType::QString) {
      throw RequestError(QStringLiteral("The field \"%1\" is not a text").arg(field.first));
    }
    texts.append({field.first, field.second.toString()});
  }
  return texts;
}

// Steps after the probe; every error here ends in the caller's snackbar.
QCoro::Task<std::optional<QJsonValue>> sendUpload(QString endpoint,
                                                  FormFields fields,
                                                  QList<FilePart> files) {
  // The fields are checked while the body is built, so a bad one throws before anything is sent.
  std::unique_ptr<QHttpMultiPart> body = multipartBody(textFieldsOf(fields));
  for (const FilePart& part : files) {
    QIODevice* stream = part.file.readStream.get();
    if (!stream || !stream->isOpen() || !stream->isReadable()) {
      throw RequestError(QStringLiteral("The file \"%1\" has no byte stream").arg(part.file.name));
    }
    // From the first byte, also when an earlier try read the stream.
    if (!stream->isSequential()) {
      // A sequential device cannot seek, so it is sent from where it stands.
      stream->seek(0);
    }
    addFilePart(*body, part.partName, part.file.name, stream);
  }
  const HttpAnswer answer = co_await postMultipart(endpointUrl(endpoint), std::move(body), {});
  // Must come before the general check below, which would put the description into a plain
  // RequestError and so into the snackbar.
  if (answer.failure && answer.failure->kind == Kind::unreadable) {
    throw UnreadableUpload(unreadableAnswer(endpoint, answer.failure->description));
  }
  // A badResponse passes on to the status check: a 404 ends there as an empty result, not as an
  // error.
  if (answer.failure && answer.failure->kind != Kind::badResponse) {
    throw RequestError(answer.failure->description);
  }
  // Stricter than the transport, which accepts 200 to 299: a 204 also gives nothing, and no
  // snackbar.
  if (answer.status != 200) {
    co_return std::nullopt;
  }
  // answerObject has already told standard output, so its failure is thrown on without another
  // call of unreadableAnswer.
  auto object = answerObject(endpoint, answer);
  if (auto* failure = std::get_if<TransportFailure>(&object)) {
    throw UnreadableUpload(*failure);
  }
  co_return QJsonValue(std::get<QJsonObject>(std::move(object)));
}

QCoro::Task<std::optional<QJsonValue>> upload(QString endpoint,
                                              FormFields fields,
                                              QList<FilePart> files,
                                              std::function<bool()> stillWanted) {
  const bool reachable = co_await checkNet();
  // A form that went during the probe sends nothing and is told nothing.
  if (stillWanted && !stillWanted()) {
    // The caller gets the same empty result as for a status other than 200 and cannot tell the two
    // apart.
    co_return std::nullopt;
  }
  if (!reachable) {
    noInernet();
    throw RequestError();
  }
  // Success leaves from inside the try and an ended session is rethrown, so whoever reaches the
  // snackbar below has this set by one of the handlers.
  std::optional<QString> failure;
  try {
    // The streams stay alive in `files` until the upload has ended.
    co_return co_await sendUpload(std::move(endpoint), std::move(fields), files);
  } catch (const UnreadableUpload&) {
    // This handler has to stand before the catch-all, which would otherwise take the exception and
    // show its description.
    failure = kUnexpected;
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      throw;  // nobody is left to tell
    }
    failure = errorText(std::current_exception());
  }
  snackException(*failure);
  // Empty because the user has just been told; it only lets the caller know that the upload
  // failed.
  throw RequestError();
}

}  // namespace

// Callers use it through value_or, which replaces only an absent name: a dbName that is given but
// empty is kept as it is.
QString CrudUpdate::defaultDb() {
  return userdb();
}

QCoro::Task<std::optional<QJsonValue>> CrudUpdate::postData(const QString& endpoint,
                                                            const FormFields& fields,
                                                            const std::optional<QString>& dbName) {
  // The coroutine is a lambda without captures that takes its arguments by value. They live in its
  // frame, so it may outlast the caller's references and a temporary CrudUpdate; captures would
  // die with the lambda object at the end of this statement.
  return [](QString endpoint, FormFields fields) -> QCoro::Task<std::optional<QJsonValue>> {
    const FormAnswer exchange = co_await exchangeForm(std::move(endpoint), std::move(fields));
    if (exchange.failure) {
      _handleResponse(*exchange.failure);
      co_return std::nullopt;
    }
    co_return QJsonValue(exchange.answer);
  }(endpoint, withDbName(dbName.value_or(defaultDb()), fields));
}

// Declared [[noreturn]], so it has to end in the throw; fetchRecordsBuilt relies on that and goes
// on to read the built value.
void CrudUpdate::failList(const TransportFailure& failure) {
  _handleResponse(failure);
  throw RequestError(failure.description, _onRequestException(failure));
}

QCoro::Task<RequestResult<QJsonObject>> CrudUpdate::functionWithDialog(
    const QString& endpoint,
    const FormFields& fields,
    const QString& successText,
    const std::optional<QString>& dbName,
    std::function<bool()> mayShow) {
  return [](QString endpoint, FormFields fields, QString successText,
            std::function<bool()> mayShow) -> QCoro::Task<RequestResult<QJsonObject>> {
    const FormAnswer exchange = co_await exchangeForm(std::move(endpoint), std::move(fields));
    if (exchange.failure) {
      // Shown, so that a failed save is never taken for a success.
      _handleResponse(*exchange.failure);
      // The kind is returned rather than thrown, unlike the status check below, so callers have
      // both a result and an exception to handle.
      co_return _onRequestException(*exchange.failure);
    }
    if (!isSuccess(exchange.answer)) {
      throw RequestError(QStringLiteral("Unknown error"));
    }
    // Only the dialog depends on mayShow; the answer is returned either way.
    if (!mayShow || mayShow()) {
      dialogWithoutBtn(QStringLiteral("Success"), successText, DialogType::success);
    }
    co_return exchange.answer;
  }(endpoint, withDbName(dbName.value_or(defaultDb()), fields), successText, std::move(mayShow));
}

QCoro::Task<std::optional<QJsonValue>> CrudUpdate::uploadImageOnly(
    const QString& endpoint,
    const FormFields& fields,
    const PickedFile& image,
    const std::optional<QString>& dbName,
    std::function<bool()> stillWanted) {
  // upload takes its parameters by value, so the references are copied before this returns and
  // need not outlive the call.
  return upload(endpoint, withDbName(dbName.value_or(defaultDb()), fields),
                {{QStringLiteral("image"), image}}, std::move(stillWanted));
}

QCoro::Task<std::optional<QJsonValue>> CrudUpdate::uploadFile(const QString& endpoint,
                                                              const FormFields& fields,
                                                              const PickedFile& file,
                                                              const PickedFile& image,
                                                              std::function<bool()> stillWanted) {
  return upload(endpoint, withDbName(defaultDb(), fields),
                {{QStringLiteral("file"), file}, {QStringLiteral("image"), image}},
                std::move(stillWanted));
}

QCoro::Task<std::optional<QJsonValue>> CrudUpdate::uploadFileOnly(
    const FormFields& fields,
    const PickedFile& file,
    std::function<bool()> stillWanted) {
  return upload(QStringLiteral("/API/gallery/galleryupdate.php"), withDbName(defaultDb(), fields),
                {{QStringLiteral("file"), file}}, std::move(stillWanted));
}

void CrudUpdate::_handleResponse(const TransportFailure& failure) {
  showFailure(_onRequestException(failure));
}

std::optional<QJsonArray> CrudUpdate::rowsOrTell(const QString& endpoint,
                                                 const QJsonValue& answer) {
  // Indexing a value that is no object gives undefined, so such an answer fails the list test too.
  // An empty list passes and comes back as an empty array, not as nothing.
  const QJsonValue data = answer[QLatin1String("data")];
  if (data.isArray()) {
    return data.toArray();
  }
  _handleResponse(
      unreadableAnswer(endpoint, QStringLiteral("Expected list but got ") + jsonKindName(data)));
  return std::nullopt;
}

std::optional<QStringList> CrudUpdate::textsOrTell(const QString& endpoint,
                                                   const QJsonValue& answer,
                                                   const QString& key,
                                                   const QString& what) {
  const std::optional<QJsonArray> rows = rowsOrTell(endpoint, answer);
  if (!rows) {
    return std::nullopt;
  }
  QStringList texts;
  for (const QJsonValue& row : *rows) {
    const QJsonValue value = row[key];
    // One bad row gives up the whole list, including texts already read: with three rows and the
    // second lacking the key, nothing comes back and one snackbar shows.
    if (!row.isObject() || value.isNull() || value.isUndefined()) {
      _handleResponse(unreadableAnswer(endpoint, what));
      return std::nullopt;
    }
    texts << textOf(value);
  }
  return texts;
}

// Kinds without a case of their own, such as `fail`, fall to the default text.
void CrudUpdate::showFailure(StatusRequest kind) {
  switch (kind) {
    case StatusRequest::timeout:
      snackException(timeoutMessage());
      break;
    case StatusRequest::offlinefailure:
      snackException(
          QStringLiteral("No internet connection. Please check your connection and try again."));
      break;
    case StatusRequest::serverException:
      snackException(QStringLiteral("Server error. Please try again later."));
      break;
    default:
      snackException(kUnexpected);
      break;
  }
}

StatusRequest CrudUpdate::_onRequestException(const TransportFailure& failure) {
  switch (failure.kind) {
    case Kind::sendTimeout:
    case Kind::receiveTimeout:
    case Kind::connectTimeout:
      return StatusRequest::timeout;
    case Kind::connectionError:
      return StatusRequest::offlinefailure;
    default:
      // Only status 500 counts as a server error: a 503 or 404 becomes unknownError, as do a bad
      // certificate, a cancelled request and an unreadable answer.
      return failure.kind == Kind::badResponse && failure.httpStatus == 500
                 ? StatusRequest::serverException
                 : StatusRequest::unknownError;
  }
}
