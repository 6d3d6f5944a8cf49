#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkReply>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "control/form_encoder.h"
#include "control/json_reading.h"

class QHttpMultiPart;
class QNetworkAccessManager;

// The HTTP exchange shared by the request clients: one POST with a network
// client of its own (no connection, cookie or cache is shared between
// requests), TLS verification on, redirects not followed. UI thread only.

// A failed exchange, sorted into the kinds the clients tell apart.
struct TransportFailure {
  enum class Kind {
    sendTimeout,
    receiveTimeout,
    connectTimeout,
    connectionError,  // not established or broke: refused, reset, unreachable, name not resolved
    badResponse,      // an answer with a status outside 200 to 299 (httpStatus)
    badCertificate,
    cancelled,
    other,
    // An answer came but cannot be read: not JSON, not the object or list the
    // caller needs, or past its size limit. Every client sorts it as "anything
    // else"; `description` never holds the answer's text.
    unreadable,
  };
  Kind kind = Kind::other;
  int httpStatus = 0;
  QString description;
};

// What came back. `status` and `body` are those of the answer when one
// arrived, also with the failure badResponse; a body past its limit is not
// kept (the failure unreadable).
struct HttpAnswer {
  std::optional<TransportFailure> failure;
  int status = 0;
  QByteArray body;
};

// Limits of the exchange in milliseconds; 0 means none. Each bounds how long
// its phase may move no byte: connecting (TLS included) until the first body
// bytes are written, sending until the body is out, receiving until the
// answer has been read. Every progress re-arms the limit of its phase, so a
// large transfer on a slow but steady link completes.
struct ExchangeLimits {
  int connectMs = 0;
  int sendMs = 0;
  int receiveMs = 0;
};

using ProgressCallback = std::function<void(qint64 done, qint64 total)>;

// The backend's base address followed by `path`.
QUrl endpointUrl(const QString& path);

// Posts a form-encoded body. Both posts read at most
// AnswerLimits::formPostBytes of the answer.
QCoro::Task<HttpAnswer> postForm(QUrl url, QByteArray body, ExchangeLimits limits);

// Posts a multipart body with no overall limit: only a transfer that moves no
// byte for TimeLimits::transferStallMs ends, as a time-out. `onUpload` and
// `onDownload` (optional) see the raw progress of each direction.
QCoro::Task<HttpAnswer> postMultipart(QUrl url,
                                      std::unique_ptr<QHttpMultiPart> body,
                                      ProgressCallback onUpload,
                                      ProgressCallback onDownload = {});

// Gets `url` with no overall limit: only a transfer that moves no byte for
// TimeLimits::transferStallMs ends, as a time-out. The body is not kept in
// the answer: each piece (at most kStreamReadBufferBytes, which is all the
// reply holds at a time, so memory stays flat whatever the size) goes to
// `onBody` as it arrives, whatever the status, and then `onDownload`
// (optional) is told the bytes so far and the declared length (-1 when none).
// A piece lives only for the call: `onBody` copies what it keeps.
// `onBody` returns false to end the transfer there. With `maxBytes` above 0,
// an answer that declares more, or brings more, ends before `onBody` sees a
// byte past it. Both ends are the failure unreadable. An answer shorter than
// its declared length is a connection error.
QCoro::Task<HttpAnswer> getStreamed(QUrl url,
                                    std::function<bool(const QByteArray&)> onBody,
                                    ProgressCallback onDownload = {},
                                    qint64 maxBytes = 0);

// How much of a streamed answer the reply reads ahead of its reader.
inline constexpr qint64 kStreamReadBufferBytes = 1024 * 1024;

// A form post's outcome: a failure, or the answer, a JSON object.
struct FormAnswer {
  std::optional<TransportFailure> failure;
  QJsonObject answer;
};

// Posts `fields` (dbName already first) to the endpoint path with the current
// TimeLimits, reading at most AnswerLimits::formPostBytes of the answer; the
// answer as it came (an answer too large is the failure unreadable).
QCoro::Task<HttpAnswer> postFields(QString endpoint, FormFields fields);

// postFields, with the answer parsed off the UI thread (postAndRead, crud_read.h) as Qt's
// object. An answer that is no JSON object, or too large, is the failure unreadable (told on
// standard output).
QCoro::Task<FormAnswer> exchangeForm(QString endpoint, FormFields fields);

// Sorts Qt's report of a finished reply into a failure; nothing when the
// answer has a status from 200 to 299 and arrived whole. The network error
// comes first: a 2xx answer whose connection broke mid-body is a connection
// error. `timedOut` is the limit that ended it.
std::optional<TransportFailure> sortNetworkFailure(QNetworkReply::NetworkError error,
                                                   int httpStatus,
                                                   const QString& errorString,
                                                   std::optional<TransportFailure::Kind> timedOut);

// A network client that is deleted from the event loop, never from inside
// one of its replies' signals.
struct LaterDeleter {
  void operator()(QObject* object) const { object->deleteLater(); }
};
using NetworkClient = std::unique_ptr<QNetworkAccessManager, LaterDeleter>;
NetworkClient newNetworkClient();

// Waits until the reply has finished. Resumes from a queued call, so that a
// reply aborted from a timer or a signal handler cannot end its waiter
// (and free what the handler still uses) in the middle of that handler.
QCoro::Task<> awaitFinished(QNetworkReply* reply);

// Why a parsed answer is not the object a caller needs ("not JSON", "expected a
// map but got list"); nothing when it is one.
std::optional<QString> whyNoAnswerObject(const ParsedJson& parsed);

// The answer body, parsed once whatever its declared type, as the object a
// caller needs in Qt's own values, or why it is not one. For small answers; any
// thread.
std::variant<QJsonObject, QString> readAnswerObject(const QByteArray& body);

// The answer as the object a caller needs, or the failure unreadable, which
// is told on standard output with the start of the answer.
std::variant<QJsonObject, TransportFailure> answerObject(const QString& endpoint,
                                                         const HttpAnswer& answer);

// The failure unreadable for `endpoint`, told on standard output with `why`
// and the start of `body` (cut, as plain text); never shown on screen.
TransportFailure unreadableAnswer(const QString& endpoint,
                                  const QString& why,
                                  const QByteArray& body = {});

// The start of an answer body as one line of plain text, cut to about 200
// characters, for standard output.
QString answerExcerpt(const QByteArray& body);
