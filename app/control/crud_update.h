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
  // The answer object whatever its status; nothing after a transport failure
  // or an answer that is no JSON object (or too large), which show their
  // snackbar.
  QCoro::Task<std::optional<QJsonValue>> postData(const QString& endpoint,
                                                  const FormFields& fields,
                                                  const std::optional<QString>& dbName = {});

  // The rows of `data` as records. Throws RequestError "No Data" (kind `fail`)
  // when the status is not "success", and after a transport failure or an
  // unreadable answer (no JSON object, `data` no list, a row the record
  // rejects) once its snackbar is shown, with the failure's kind.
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
  // of a transport failure otherwise; an unreadable answer (no JSON object,
  // `data` no list, a row the record rejects) is `unreadableAs`, as a rule
  // `unknownError`. Shows nothing.
  template <class T>
  QCoro::Task<RequestResult<QList<T>>> newfetchDataWithModelAndList(
      const QString& endpoint,
      const FormFields& fields,
      FromJson<T> fromJson,
      const std::optional<QString>& dbName = {},
      StatusRequest unreadableAs = StatusRequest::unknownError) {
    return fetchResult<T>(endpoint, dbName.value_or(defaultDb()), fields, std::move(fromJson),
                          unreadableAs);
  }

  // newfetchDataWithModelAndList, with `build` making the records into what the
  // screen shows. Decoding the answer, reading its rows and `build` run off the
  // UI thread (offUiThread; the rows on a few threads at once), so that a long
  // list holds up no frame: `fromJson` and `build` run there and touch nothing
  // of the UI thread (give them copies). Fails as newfetchDataWithModelAndList
  // does; shows nothing.
  template <class T, class Built>
  QCoro::Task<RequestResult<Built>> newfetchBuiltOffUiThread(
      const QString& endpoint,
      const FormFields& fields,
      FromJson<T> fromJson,
      std::function<Built(QList<T>)> build,
      const std::optional<QString>& dbName = {},
      StatusRequest unreadableAs = StatusRequest::unknownError) {
    return fetchBuilt<T, Built>(endpoint, dbName.value_or(defaultDb()), fields, std::move(fromJson),
                                std::move(build), unreadableAs);
  }

  // On status "success" shows the dialog "Success" with `successText` and
  // gives the answer object. Another status throws RequestError "Unknown
  // error" and shows nothing. A transport failure or an answer that is no JSON
  // object shows its snackbar and gives its kind: callers stop there. When
  // `mayShow` is given and says no once the answer is in (its screen has
  // gone), the dialog is left out.
  QCoro::Task<RequestResult<QJsonObject>> functionWithDialog(
      const QString& endpoint,
      const FormFields& fields,
      const QString& successText,
      const std::optional<QString>& dbName = {},
      std::function<bool()> mayShow = {});

  // The notifications of the topics since a time: posts dbName, then `fields`
  // (topic, time) to /API/notification/fetch_notifications.php. A status other
  // than "success" or no `data` give an empty list; so do a transport failure
  // and an unreadable answer, once their snackbar is shown.
  template <class T>
  QCoro::Task<QList<T>> fetchNotification(const FormFields& fields, FromJson<T> fromJson) {
    return fetchNotificationRecords<T>(withDbName(defaultDb(), fields), std::move(fromJson));
  }

  // Multipart uploads. Each first probes the backend (checkNet); when it is
  // unreachable it shows "No Internet" and throws an empty RequestError.
  // Field values must be texts. An answer 200 gives the answer object, any
  // other status nothing. A field that is not a text, a file without a stream
  // or a transport failure shows a snackbar with the error's text, an answer
  // 200 that is no JSON object (or too large) the unexpected-error text; each
  // then throws an empty RequestError. When `stillWanted` is given and says
  // no once the probe has ended (its form has gone), nothing is sent nor
  // shown and nothing comes back.
  QCoro::Task<std::optional<QJsonValue>> uploadImageOnly(const QString& endpoint,
                                                         const FormFields& fields,
                                                         const PickedFile& image,
                                                         const std::optional<QString>& dbName = {},
                                                         std::function<bool()> stillWanted = {});
  // Parts "file" then "image"; dbName is always userdb().
  QCoro::Task<std::optional<QJsonValue>> uploadFile(const QString& endpoint,
                                                    const FormFields& fields,
                                                    const PickedFile& file,
                                                    const PickedFile& image,
                                                    std::function<bool()> stillWanted = {});
  // To /API/gallery/galleryupdate.php, part "file"; dbName is always userdb().
  QCoro::Task<std::optional<QJsonValue>> uploadFileOnly(const FormFields& fields,
                                                        const PickedFile& file,
                                                        std::function<bool()> stillWanted = {});

  // The snackbar of a transport failure of this kind (any other kind gets
  // the unexpected-error text).
  static void showFailure(StatusRequest kind);

  // The answer's `data` list. When it holds none the answer is unreadable:
  // its snackbar shows, the answer is told on standard output, and nothing
  // comes back.
  static std::optional<QJsonArray> rowsOrTell(const QString& endpoint, const QJsonValue& answer);

  // The text of `key` of every row of the answer's `data`, in order. A row
  // that is no object or lacks `key` (or holds null there) would become the
  // value "null": the answer is then unreadable, told as rowsOrTell tells it
  // (`what` names the missing member), and nothing comes back.
  static std::optional<QStringList> textsOrTell(const QString& endpoint,
                                                const QJsonValue& answer,
                                                const QString& key,
                                                const QString& what);

 private:
  friend class CRUDUpload;

  // Shows the snackbar of a transport failure.
  static void _handleResponse(const TransportFailure& failure);
  // The kind of a transport failure.
  static StatusRequest _onRequestException(const TransportFailure& failure);

  static QString defaultDb();
  // Throws after the snackbar of a failure, with its kind.
  [[noreturn]] static void failList(const TransportFailure& failure);

  static QCoro::Task<std::optional<QJsonObject>> fetchNotificationAnswer(FormFields fields);
  template <class T>
  static QCoro::Task<QList<T>> fetchNotificationRecords(FormFields fields, FromJson<T> fromJson) {
    const std::optional<QJsonObject> answer = co_await fetchNotificationAnswer(std::move(fields));
    if (!answer) {
      co_return QList<T>();
    }
    auto records = readRecords(*answer, fromJson);
    if (const QString* why = std::get_if<QString>(&records)) {
      _handleResponse(
          unreadableAnswer(QStringLiteral("/API/notification/fetch_notifications.php"), *why));
      co_return QList<T>();
    }
    co_return std::get<QList<T>>(std::move(records));
  }

  template <class T>
  static QCoro::Task<QList<T>> fetchRecords(QString endpoint,
                                            FormFields fields,
                                            FromJson<T> fromJson) {
    const FormAnswer exchange = co_await exchangeForm(endpoint, std::move(fields));
    if (exchange.failure) {
      failList(*exchange.failure);
    }
    if (!isSuccess(exchange.answer)) {
      throw RequestError(QStringLiteral("No Data"), StatusRequest::fail);
    }
    auto records = readRecords(exchange.answer, fromJson);
    if (const QString* why = std::get_if<QString>(&records)) {
      failList(unreadableAnswer(endpoint, *why));
    }
    co_return std::get<QList<T>>(std::move(records));
  }

  template <class T>
  static QCoro::Task<RequestResult<QList<T>>> fetchResult(QString endpoint,
                                                          QString db,
                                                          FormFields fields,
                                                          FromJson<T> fromJson,
                                                          StatusRequest unreadableAs) {
    if (db.isEmpty()) {
      co_return StatusRequest::fail;
    }
    const FormAnswer exchange = co_await exchangeForm(endpoint, withDbName(db, fields));
    if (exchange.failure) {
      co_return exchange.failure->kind == TransportFailure::Kind::unreadable
          ? unreadableAs
          : _onRequestException(*exchange.failure);
    }
    if (!isSuccess(exchange.answer)) {
      co_return StatusRequest::fail;
    }
    auto records = readRecords(exchange.answer, fromJson);
    if (std::get_if<QString>(&records)) {
      unreadableAnswer(endpoint, std::get<QString>(records));
      co_return unreadableAs;
    }
    co_return std::get<QList<T>>(std::move(records));
  }

  // What the work off the UI thread made of an answer.
  template <class Built>
  struct BuiltAnswer {
    std::optional<Built> built;  // nothing: the status was not "success", or the answer unreadable
    QString unreadable;          // why it cannot be read
    bool wholeAnswer = false;    // the body itself is no JSON object, not one of its rows
  };

  template <class T, class Built>
  static QCoro::Task<RequestResult<Built>> fetchBuilt(QString endpoint,
                                                      QString db,
                                                      FormFields fields,
                                                      FromJson<T> fromJson,
                                                      std::function<Built(QList<T>)> build,
                                                      StatusRequest unreadableAs) {
    if (db.isEmpty()) {
      co_return StatusRequest::fail;
    }
    const HttpAnswer http = co_await postFields(endpoint, withDbName(db, fields));
    if (http.failure) {
      if (http.failure->kind == TransportFailure::Kind::unreadable) {
        unreadableAnswer(endpoint, http.failure->description);
        co_return unreadableAs;
      }
      co_return _onRequestException(*http.failure);
    }
    auto work = [body = http.body, fromJson = std::move(fromJson),
                 build = std::move(build)]() -> BuiltAnswer<Built> {
      const std::optional<QJsonValue> decoded = decodeJson(body);
      if (!decoded) {
        return {std::nullopt, QStringLiteral("not JSON"), true};
      }
      if (!decoded->isObject()) {
        return {std::nullopt, QStringLiteral("expected a map but got ") + jsonKindName(*decoded),
                true};
      }
      const QJsonObject answer = decoded->toObject();
      if (!isSuccess(answer)) {
        return {};
      }
      try {
        return {build(mapRowsInParts(dataRows(answer), fromJson)), {}};
      } catch (const std::exception& error) {
        return {std::nullopt, QString::fromUtf8(error.what()), false};
      }
    };
    BuiltAnswer<Built> outcome = co_await offUiThread(std::move(work));
    if (!outcome.unreadable.isEmpty()) {
      // Told as the other clients tell it: with the start of an answer that is no JSON object.
      unreadableAnswer(endpoint, outcome.unreadable,
                       outcome.wholeAnswer ? http.body : QByteArray());
      co_return unreadableAs;
    }
    if (!outcome.built) {
      co_return StatusRequest::fail;
    }
    co_return std::move(*outcome.built);
  }
};
