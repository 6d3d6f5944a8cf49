#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "control/crud_rows.h"
#include "control/crud_transport.h"
#include "control/form_encoder.h"
#include "control/request_result.h"
#include "state/off_ui_thread.h"
#include "state/picked_file.h"

// The main request client. It has no state: make one for each use, e.g.
//   auto answer = co_await CrudUpdate().postData("/API/users/profile.php",
//                                                {{"id", id}, {"zone", zone}}, "users");
// Form posts carry dbName first (the caller's, else userdb()) and have the send
// and receive limits of TimeLimits; the uploads first probe the backend and
// have no overall limit, only one on a transfer that stalls. An operation may
// outlive the object it was called on. UI thread only.
class CrudUpdate {
 public:
  // The decoded answer whatever its status; nothing after a transport failure,
  // which shows its snackbar. Throws when the answer is not JSON.
  QCoro::Task<std::optional<QJsonValue>> postData(const QString& endpoint,
                                                  const FormFields& fields,
                                                  const std::optional<QString>& dbName = {});

  // The rows of `data` as records. Throws RequestError "No Data" (kind `fail`)
  // when the status is not "success", and after a transport failure once its
  // snackbar is shown (with the failure's kind); throws when the answer is not
  // JSON or `data` not a list (no kind).
  template <class T>
  QCoro::Task<QList<T>> fetchDataWithModelAndList(const QString& endpoint,
                                                  const FormFields& fields,
                                                  FromJson<T> fromJson,
                                                  const std::optional<QString>& dbName = {}) {
    return fetchRecords<T>(endpoint, withDbName(dbName.value_or(defaultDb()), fields),
                           std::move(fromJson));
  }

  // The rows of `data` as records, or a failure kind: `fail` for an empty
  // database name (nothing is sent) or a status other than "success", the kind
  // of a transport failure otherwise. Shows nothing. Throws when the answer is
  // not JSON, `data` is not a list or a row is rejected.
  template <class T>
  QCoro::Task<RequestResult<QList<T>>> newfetchDataWithModelAndList(
      const QString& endpoint,
      const FormFields& fields,
      FromJson<T> fromJson,
      const std::optional<QString>& dbName = {}) {
    return fetchResult<T>(endpoint, dbName.value_or(defaultDb()), fields, std::move(fromJson));
  }

  // newfetchDataWithModelAndList, with `build` making the records into what the
  // screen shows. Decoding the answer, reading its rows and `build` run off the
  // UI thread (offUiThread; the rows on a few threads at once), so that a long
  // list holds up no frame: `fromJson` and `build` run there and touch nothing
  // of the UI thread (give them copies). Throws as newfetchDataWithModelAndList
  // does.
  template <class T, class Built>
  QCoro::Task<RequestResult<Built>> newfetchBuiltOffUiThread(
      const QString& endpoint,
      const FormFields& fields,
      FromJson<T> fromJson,
      std::function<Built(QList<T>)> build,
      const std::optional<QString>& dbName = {}) {
    return fetchBuilt<T, Built>(endpoint, dbName.value_or(defaultDb()), fields, std::move(fromJson),
                                std::move(build));
  }

  // On status "success" shows the dialog "Success" with `successText` and
  // gives the answer object. Another status throws RequestError "Unknown
  // error" and shows nothing. A transport failure shows its snackbar and gives
  // its kind: callers stop there. Throws when the answer is not a JSON object.
  QCoro::Task<RequestResult<QJsonObject>> functionWithDialog(
      const QString& endpoint,
      const FormFields& fields,
      const QString& successText,
      const std::optional<QString>& dbName = {});

  // The notifications of the topics since a time: posts dbName, then `fields`
  // (topic, time) to /API/notification/fetch_notifications.php. A status other
  // than "success" or no `data` give an empty list; so does a transport
  // failure, once its snackbar is shown. Throws when the answer is not JSON or
  // a row is rejected.
  template <class T>
  QCoro::Task<QList<T>> fetchNotification(const FormFields& fields, FromJson<T> fromJson) {
    return fetchNotificationRecords<T>(withDbName(defaultDb(), fields), std::move(fromJson));
  }

  // Multipart uploads. Each first probes the backend (checkNet); when it is
  // unreachable it shows "No Internet" and throws an empty RequestError.
  // Field values must be texts. An answer 200 gives the decoded answer, any
  // other status nothing. A field that is not a text, a file without a stream,
  // a transport failure or an answer that is not JSON shows a snackbar with the
  // error's text and throws an empty RequestError.
  QCoro::Task<std::optional<QJsonValue>> uploadImageOnly(const QString& endpoint,
                                                         const FormFields& fields,
                                                         const PickedFile& image,
                                                         const std::optional<QString>& dbName = {});
  // Parts "file" then "image"; dbName is always userdb().
  QCoro::Task<std::optional<QJsonValue>> uploadFile(const QString& endpoint,
                                                    const FormFields& fields,
                                                    const PickedFile& file,
                                                    const PickedFile& image);
  // To /API/gallery/galleryupdate.php, part "file"; dbName is always userdb().
  QCoro::Task<std::optional<QJsonValue>> uploadFileOnly(const FormFields& fields,
                                                        const PickedFile& file);

  // The snackbar of a transport failure of this kind (any other kind gets
  // the unexpected-error text).
  static void showFailure(StatusRequest kind);

 private:
  friend class CRUDUpload;

  // Shows the snackbar of a transport failure.
  static void _handleResponse(const TransportFailure& failure);
  // The kind of a transport failure.
  static StatusRequest _onRequestException(const TransportFailure& failure);

  static QString defaultDb();
  static QCoro::Task<QJsonArray> fetchRows(QString endpoint, FormFields fields);

  static QCoro::Task<QJsonArray> fetchNotificationRows(FormFields fields);
  template <class T>
  static QCoro::Task<QList<T>> fetchNotificationRecords(FormFields fields, FromJson<T> fromJson) {
    const QJsonArray rows = co_await fetchNotificationRows(std::move(fields));
    co_return mapRows(rows, fromJson);
  }

  template <class T>
  static QCoro::Task<QList<T>> fetchRecords(QString endpoint,
                                            FormFields fields,
                                            FromJson<T> fromJson) {
    const QJsonArray rows = co_await fetchRows(std::move(endpoint), std::move(fields));
    co_return mapRows(rows, fromJson);
  }

  template <class T>
  static QCoro::Task<RequestResult<QList<T>>> fetchResult(QString endpoint,
                                                          QString db,
                                                          FormFields fields,
                                                          FromJson<T> fromJson) {
    if (db.isEmpty()) {
      co_return StatusRequest::fail;
    }
    const FormAnswer exchange = co_await exchangeForm(std::move(endpoint), withDbName(db, fields));
    if (exchange.failure) {
      co_return _onRequestException(*exchange.failure);
    }
    if (!isSuccess(exchange.answer)) {
      co_return StatusRequest::fail;
    }
    co_return mapRows(dataRows(exchange.answer), fromJson);
  }

  template <class T, class Built>
  static QCoro::Task<RequestResult<Built>> fetchBuilt(QString endpoint,
                                                      QString db,
                                                      FormFields fields,
                                                      FromJson<T> fromJson,
                                                      std::function<Built(QList<T>)> build) {
    if (db.isEmpty()) {
      co_return StatusRequest::fail;
    }
    const HttpAnswer http = co_await postFields(std::move(endpoint), withDbName(db, fields));
    if (http.failure) {
      co_return _onRequestException(*http.failure);
    }
    // Nothing when the status is not "success".
    auto work = [body = http.body, fromJson = std::move(fromJson),
                 build = std::move(build)]() -> std::optional<Built> {
      const QJsonValue answer = decodeJson(body);
      if (!isSuccess(answer)) {
        return std::nullopt;
      }
      return build(mapRowsInParts(dataRows(answer), fromJson));
    };
    std::optional<Built> built = co_await offUiThread(std::move(work));
    if (!built) {
      co_return StatusRequest::fail;
    }
    co_return std::move(*built);
  }
};
