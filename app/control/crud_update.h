#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

#include "control/crud_read.h"
#include "control/crud_rows.h"
#include "control/crud_transport.h"
#include "control/form_encoder.h"
#include "control/json_reading.h"
#include "control/json_view.h"
#include "control/request_result.h"
#include "state/controller.h"
#include "state/live_token.h"
#include "state/off_ui_thread.h"
#include "state/picked_file.h"
#include "state/session.h"

// The main request client. Make one for each use, e.g.
//   auto answer = co_await CrudUpdate().postData("/API/users/profile.php",
//                                                {{"id", id}, {"zone", zone}}, "users");
// Form posts carry dbName first (the caller's, else userdb()) and have the send
// and receive limits of TimeLimits; the uploads first probe the backend and
// have no overall limit, only one on a transfer that stalls. Every answer is
// parsed once, off the UI thread (ParsedJson), and the records of the list
// operations are made from its values there. An operation may outlive the
// object it was called on. UI thread only.
//
// The rows of a list are read only while what they are for is there: the
// session always; made for a controller, also that controller (its screen), so
// that `CrudUpdate(*this)` in a controller stops reading a long answer once
// its screen has gone. A reading given up ends its operation quietly, with
// ReadingGivenUp (a SessionEnded), and changes nothing.
class CrudUpdate {
 public:
  CrudUpdate() = default;
  explicit CrudUpdate(const Controller& owner) : live_(owner.liveToken()) {}

  // The answer object whatever its status; nothing after a transport failure
  // or an answer that is no JSON object (or too large), which show their
  // snackbar.
  QCoro::Task<std::optional<QJsonValue>> postData(const QString& endpoint,
                                                  const FormFields& fields,
                                                  const std::optional<QString>& dbName = {});

  // postData, with the answer object (whatever its status) read by `build` off
  // the UI thread, where it is parsed: for a long answer that is not a list of
  // records. `build` touches nothing of the UI thread (give it copies) and may
  // throw to call the answer unreadable. Nothing after a transport failure or
  // an unreadable answer, which show their snackbar.
  template <class Built>
  QCoro::Task<std::optional<Built>> postDataBuilt(const QString& endpoint,
                                                  const FormFields& fields,
                                                  std::function<Built(const JsonView&)> build,
                                                  const std::optional<QString>& dbName = {}) {
    return answerBuilt<Built>(endpoint, withDbName(dbName.value_or(defaultDb()), fields),
                              std::move(build), live_);
  }

  // The rows of `data` as records. Throws RequestError "No Data" (kind `fail`)
  // when the status is not "success", and after a transport failure or an
  // unreadable answer (no JSON object, `data` no list, a row the record
  // rejects) once its snackbar is shown, with the failure's kind.
  template <class T>
  QCoro::Task<QList<T>> fetchDataWithModelAndList(const QString& endpoint,
                                                  const FormFields& fields,
                                                  FromJson<T> fromJson,
                                                  const std::optional<QString>& dbName = {}) {
    return fetchRecordsBuilt<T, QList<T>>(endpoint,
                                          withDbName(dbName.value_or(defaultDb()), fields),
                                          std::move(fromJson), asRead<T>(), live_);
  }

  // fetchDataWithModelAndList, with `build` making the records into what the
  // screen shows; decoding, reading and `build` run off the UI thread as for
  // newfetchBuiltOffUiThread. Throws as fetchDataWithModelAndList does.
  template <class T, class Built>
  QCoro::Task<Built> fetchBuiltWithModelAndList(const QString& endpoint,
                                                const FormFields& fields,
                                                FromJson<T> fromJson,
                                                std::function<Built(QList<T>)> build,
                                                const std::optional<QString>& dbName = {}) {
    return fetchRecordsBuilt<T, Built>(endpoint, withDbName(dbName.value_or(defaultDb()), fields),
                                       std::move(fromJson), std::move(build), live_);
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
    return fetchBuilt<T, QList<T>>(endpoint, dbName.value_or(defaultDb()), fields,
                                   std::move(fromJson), asRead<T>(), unreadableAs, live_);
  }

  // newfetchDataWithModelAndList, with `build` making the records into what the
  // screen shows. Decoding the answer, reading its rows and `build` run off the
  // UI thread (offUiThread), so that a long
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
                                std::move(build), unreadableAs, live_);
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
    return fetchNotificationRecords<T>(withDbName(defaultDb(), fields), std::move(fromJson), live_);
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

  // While the reading of a list's rows is still wanted.
  LiveToken live_ = Session::liveToken();

  // Shows the snackbar of a transport failure.
  static void _handleResponse(const TransportFailure& failure);
  // The kind of a transport failure.
  static StatusRequest _onRequestException(const TransportFailure& failure);

  static QString defaultDb();
  // Throws after the snackbar of a failure, with its kind.
  [[noreturn]] static void failList(const TransportFailure& failure);

  // The rows of a "success" answer through `fromJson`, then `build`; nothing for another status.
  // The rows are read while `live` is.
  template <class T, class Built>
  static AnswerRead<Built> successRows(FromJson<T> fromJson,
                                       std::function<Built(QList<T>)> build,
                                       LiveToken live) {
    return [fromJson = std::move(fromJson), build = std::move(build),
            live = std::move(live)](const JsonView& answer) -> std::optional<Built> {
      if (!isSuccess(answer)) {
        return std::nullopt;
      }
      return build(mapRows(dataRows(answer), fromJson, &live));
    };
  }
  template <class Built>
  static QCoro::Task<std::optional<Built>> answerBuilt(QString endpoint,
                                                       FormFields fields,
                                                       std::function<Built(const JsonView&)> build,
                                                       LiveToken live) {
    const AnswerRead<Built> read = [build = std::move(build)](const JsonView& answer) {
      return std::optional<Built>(build(answer));
    };
    QCoro::Task<ReadAnswer<Built>> posting =
        postAndRead<Built>(std::move(endpoint), std::move(fields), read, std::move(live));
    ReadAnswer<Built> answer = co_await std::move(posting);
    if (answer.failure) {
      _handleResponse(*answer.failure);
      co_return std::nullopt;
    }
    co_return std::move(answer.built);
  }

  template <class T>
  static std::function<QList<T>(QList<T>)> asRead() {
    return [](QList<T> records) { return records; };
  }

  template <class T>
  static QCoro::Task<QList<T>> fetchNotificationRecords(FormFields fields,
                                                        FromJson<T> fromJson,
                                                        LiveToken live) {
    const AnswerRead<QList<T>> read = [fromJson = std::move(fromJson),
                                       live](const JsonView& answer) -> std::optional<QList<T>> {
      const JsonView data = answer[QLatin1String("data")];
      if (!isSuccess(answer) || data.isNull() || data.isUndefined()) {
        return std::nullopt;
      }
      return mapRows(dataRows(answer), fromJson, &live);
    };
    QCoro::Task<ReadAnswer<QList<T>>> posting =
        postAndRead<QList<T>>(QStringLiteral("/API/notification/fetch_notifications.php"),
                              std::move(fields), read, std::move(live));
    ReadAnswer<QList<T>> answer = co_await std::move(posting);
    if (answer.failure) {
      _handleResponse(*answer.failure);
    }
    co_return std::move(answer.built).value_or(QList<T>());
  }

  template <class T, class Built>
  static QCoro::Task<Built> fetchRecordsBuilt(QString endpoint,
                                              FormFields fields,
                                              FromJson<T> fromJson,
                                              std::function<Built(QList<T>)> build,
                                              LiveToken live) {
    QCoro::Task<ReadAnswer<Built>> posting = postAndRead<Built>(
        std::move(endpoint), std::move(fields),
        successRows<T, Built>(std::move(fromJson), std::move(build), live), live);
    ReadAnswer<Built> answer = co_await std::move(posting);
    if (answer.failure) {
      failList(*answer.failure);
    }
    if (!answer.built) {
      throw RequestError(QStringLiteral("No Data"), StatusRequest::fail);
    }
    co_return std::move(*answer.built);
  }

  template <class T, class Built>
  static QCoro::Task<RequestResult<Built>> fetchBuilt(QString endpoint,
                                                      QString db,
                                                      FormFields fields,
                                                      FromJson<T> fromJson,
                                                      std::function<Built(QList<T>)> build,
                                                      StatusRequest unreadableAs,
                                                      LiveToken live) {
    if (db.isEmpty()) {
      co_return StatusRequest::fail;
    }
    QCoro::Task<ReadAnswer<Built>> posting = postAndRead<Built>(
        std::move(endpoint), withDbName(db, fields),
        successRows<T, Built>(std::move(fromJson), std::move(build), live), live);
    ReadAnswer<Built> answer = co_await std::move(posting);
    if (answer.failure) {
      co_return answer.failure->kind == TransportFailure::Kind::unreadable
          ? unreadableAs
          : _onRequestException(*answer.failure);
    }
    if (!answer.built) {
      co_return StatusRequest::fail;
    }
    co_return std::move(*answer.built);
  }
};
