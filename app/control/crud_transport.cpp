#include "control/crud_transport.h"

#include <qcoro/qcorosignal.h>

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>
#include <iostream>
#include <memory>

#include "control/crud_error.h"
#include "control/crud_read.h"
#include "control/text_of.h"
#include "services/answer_limits.h"
#include "services/bounded_body.h"
#include "services/deployment_settings.h"
#include "services/time_limits.h"
#include "state/off_ui_thread.h"
#include "state/session.h"

namespace {

using Kind = TransportFailure::Kind;

// Bounds how long each phase of one reply may move no byte, and aborts the
// reply when one overruns. Every progress of the phase re-arms its limit.
class PhaseWatch : public QObject {
 public:
  PhaseWatch(QNetworkReply* reply, ExchangeLimits limits) : reply_(reply), limits_(limits) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PhaseWatch::expire);
    connect(reply, &QNetworkReply::uploadProgress, this, &PhaseWatch::onUpload);
    // An answer may start before the body is out (the server need not read it).
    connect(reply, &QNetworkReply::metaDataChanged, this, &PhaseWatch::onAnswer);
    connect(reply, &QNetworkReply::downloadProgress, this, &PhaseWatch::onAnswer);
    enter(Kind::connectTimeout);
  }

  std::optional<Kind> timedOut() const { return timedOut_; }

 private:
  void onUpload(qint64 sent, qint64 total) {
    if (phase_ == Kind::receiveTimeout || reply_->isFinished()) {
      return;
    }
    if (total > 0 && sent >= total) {
      enter(Kind::receiveTimeout);
    } else {
      enter(Kind::sendTimeout);
    }
  }

  void onAnswer() {
    if (!reply_->isFinished()) {
      enter(Kind::receiveTimeout);
    }
  }

  // Starts (or re-arms) the limit of `phase`.
  void enter(Kind phase) {
    phase_ = phase;
    const int limit = phase == Kind::connectTimeout ? limits_.connectMs
                      : phase == Kind::sendTimeout  ? limits_.sendMs
                                                    : limits_.receiveMs;
    if (limit > 0) {
      timer_.start(limit);
    } else {
      timer_.stop();
    }
  }

  void expire() {
    if (timedOut_ || reply_->isFinished()) {
      return;
    }
    timedOut_ = phase_;
    reply_->abort();
  }

  QNetworkReply* reply_;
  ExchangeLimits limits_;
  QTimer timer_;
  Kind phase_ = Kind::connectTimeout;
  std::optional<Kind> timedOut_;
};

QNetworkRequest requestFor(const QUrl& url) {
  QNetworkRequest request(url);
  // A redirect is an answer outside 200 to 299 like any other.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  return request;
}

// The status and failure of a finished reply whose body, `received` bytes
// long, has been read (into `body`, or elsewhere as it came).
HttpAnswer finishedAnswer(QNetworkReply& reply,
                          QByteArray body,
                          qint64 received,
                          std::optional<TransportFailure::Kind> timedOut) {
  HttpAnswer answer;
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  answer.status = status.isValid() && !timedOut ? status.toInt() : 0;
  answer.body = std::move(body);
  QNetworkReply::NetworkError error = reply.error();
  // A connection closed mid-body is not always reported by Qt (the close can
  // arrive with the last bytes): a body shorter than its declared length is
  // a broken connection too.
  const QVariant declared = reply.header(QNetworkRequest::ContentLengthHeader);
  if (error == QNetworkReply::NoError && !timedOut && declared.isValid() &&
      received < declared.toLongLong()) {
    error = QNetworkReply::RemoteHostClosedError;
  }
  answer.failure = sortNetworkFailure(error, answer.status, reply.errorString(), timedOut);
  return answer;
}

HttpAnswer answerOf(QNetworkReply& reply,
                    BoundedBody& reader,
                    std::optional<TransportFailure::Kind> timedOut) {
  QByteArray body = reader.take();
  const qint64 received = body.size();
  HttpAnswer answer = finishedAnswer(reply, std::move(body), received, timedOut);
  if (reader.tooLarge() && !timedOut &&
      (answer.status == 0 || (answer.status >= 200 && answer.status <= 299))) {
    answer.failure =
        TransportFailure{Kind::unreadable, 0,
                         QStringLiteral("The answer is larger than %1 bytes").arg(reader.limit())};
  }
  return answer;
}

}  // namespace

QUrl endpointUrl(const QString& path) {
  return QUrl(DeploymentSettings::instance().apiBase() + path);
}

NetworkClient newNetworkClient() {
  return NetworkClient(new QNetworkAccessManager);
}

QCoro::Task<> awaitFinished(QNetworkReply* reply) {
  if (!reply->isFinished()) {
    co_await qCoro(reply, &QNetworkReply::finished);
  }
}

QCoro::Task<HttpAnswer> postForm(QUrl url, QByteArray body, ExchangeLimits limits) {
  const quint64 session = Session::current();
  NetworkClient manager = newNetworkClient();
  QNetworkRequest request = requestFor(url);
  request.setHeader(QNetworkRequest::ContentTypeHeader,
                    QByteArrayLiteral("application/x-www-form-urlencoded"));
  QNetworkReply* reply = manager->post(request, body);
  auto* reader = new BoundedBody(reply, AnswerLimits::current().formPostBytes);
  PhaseWatch phases(reply, limits);
  co_await awaitFinished(reply);
  // An answer for a user who has signed out goes nowhere.
  Session::require(session);
  co_return answerOf(*reply, *reader, phases.timedOut());
}

QCoro::Task<HttpAnswer> postFields(QString endpoint, FormFields fields) {
  const TimeLimits& limits = TimeLimits::current();
  co_return co_await postForm(
      endpointUrl(endpoint), encodeForm(fields),
      {limits.requestConnectMs, limits.requestSendMs, limits.requestReceiveMs});
}

QCoro::Task<FormAnswer> exchangeForm(QString endpoint, FormFields fields) {
  const AnswerRead<QJsonObject> read = [](const JsonView& answer) {
    return std::optional<QJsonObject>(answer.toObject().toJsonObject());
  };
  // Made apart from its wait: g++ 12 destroys the temporaries of a co_await expression twice.
  QCoro::Task<ReadAnswer<QJsonObject>> posting =
      postAndRead<QJsonObject>(std::move(endpoint), std::move(fields), read);
  ReadAnswer<QJsonObject> answer = co_await std::move(posting);
  co_return FormAnswer{std::move(answer.failure), std::move(answer.built).value_or(QJsonObject())};
}

QCoro::Task<HttpAnswer> postMultipart(QUrl url,
                                      std::unique_ptr<QHttpMultiPart> body,
                                      ProgressCallback onUpload,
                                      ProgressCallback onDownload) {
  const quint64 session = Session::current();
  NetworkClient manager = newNetworkClient();
  QNetworkReply* reply = manager->post(requestFor(url), body.get());
  // The reply reads the parts until it is gone; they go with it.
  body.release()->setParent(reply);
  if (onUpload) {
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, onUpload);
  }
  if (onDownload) {
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, onDownload);
  }
  auto* reader = new BoundedBody(reply, AnswerLimits::current().formPostBytes);
  const int stall = TimeLimits::current().transferStallMs;
  PhaseWatch watch(reply, {stall, stall, stall});
  co_await awaitFinished(reply);
  Session::require(session);
  co_return answerOf(*reply, *reader, watch.timedOut());
}

QCoro::Task<HttpAnswer> getStreamed(QUrl url,
                                    std::function<bool(const QByteArray&)> onBody,
                                    ProgressCallback onDownload,
                                    qint64 maxBytes) {
  const quint64 session = Session::current();
  NetworkClient manager = newNetworkClient();
  QNetworkReply* reply = manager->get(requestFor(url));
  // Without a bound Qt's network thread takes the body in as fast as the
  // server sends it, however slowly the pieces are written out here.
  reply->setReadBufferSize(kStreamReadBufferBytes);
  // Shared with the handlers, which may outlive this frame until the reply goes.
  struct Stream {
    qint64 received = 0;
    std::optional<QString> ended;  // why the transfer was ended here
  };
  auto stream = std::make_shared<Stream>();
  const auto end = [reply, stream](const QString& why) {
    if (!stream->ended) {
      stream->ended = why;
      reply->abort();
    }
  };
  const auto tooLarge = [maxBytes](qint64 bytes) { return maxBytes > 0 && bytes > maxBytes; };
  const auto declared = [reply] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : qint64{-1};
  };
  const QString overLimit = QStringLiteral("The answer is larger than %1 bytes").arg(maxBytes);
  // A length past the limit ends the transfer before its body is read.
  const auto checkDeclared = [declared, tooLarge, end, overLimit] {
    if (tooLarge(declared())) {
      end(overLimit);
    }
  };
  // One buffer serves every piece: a new megabyte for each would cost the UI
  // thread its pages anew, a few hundred page faults a piece.
  auto buffer = std::make_shared<QByteArray>(kStreamReadBufferBytes, Qt::Uninitialized);
  // Progress is told with every piece: Qt's own signal holds back the
  // reports that come soon after one another.
  const auto drain = [reply, stream, buffer, onBody, onDownload, declared, tooLarge, end,
                      overLimit] {
    while (!stream->ended) {
      if (tooLarge(declared())) {
        end(overLimit);
        return;
      }
      const qint64 read = reply->read(buffer->data(), buffer->size());
      if (read <= 0) {
        return;
      }
      if (tooLarge(stream->received + read)) {
        end(overLimit);
        return;
      }
      stream->received += read;
      if (onBody && !onBody(QByteArray::fromRawData(buffer->constData(), read))) {
        end(QStringLiteral("The body was refused by its reader"));
        return;
      }
      if (onDownload) {
        onDownload(stream->received, declared());
      }
    }
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, checkDeclared);
  QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
  const int stall = TimeLimits::current().transferStallMs;
  PhaseWatch watch(reply, {stall, stall, stall});
  co_await awaitFinished(reply);
  QObject::disconnect(reply, nullptr, nullptr, nullptr);
  Session::require(session);
  if (reply->isOpen()) {
    drain();
  }
  HttpAnswer answer = finishedAnswer(*reply, {}, stream->received, watch.timedOut());
  if (stream->ended && !watch.timedOut()) {
    answer.failure = TransportFailure{Kind::unreadable, 0, *stream->ended};
  }
  co_return answer;
}

namespace {

// Errors that Qt derives from the answer's HTTP status rather than from the
// connection.
bool isStatusError(QNetworkReply::NetworkError error) {
  return (error >= QNetworkReply::ContentAccessDenied &&
          error <= QNetworkReply::UnknownContentError) ||
         (error >= QNetworkReply::InternalServerError &&
          error <= QNetworkReply::UnknownServerError);
}

TransportFailure failureOfError(QNetworkReply::NetworkError error, const QString& errorString) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
      return {Kind::connectionError, 0, errorString};
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
      return {Kind::connectTimeout, 0, timeoutMessage()};
    case QNetworkReply::SslHandshakeFailedError:
      return {Kind::badCertificate, 0, errorString};
    case QNetworkReply::OperationCanceledError:
      return {Kind::cancelled, 0, errorString};
    default:
      return {Kind::other, 0, errorString};
  }
}

}  // namespace

std::optional<TransportFailure> sortNetworkFailure(QNetworkReply::NetworkError error,
                                                   int httpStatus,
                                                   const QString& errorString,
                                                   std::optional<TransportFailure::Kind> timedOut) {
  if (timedOut) {
    return TransportFailure{*timedOut, 0, timeoutMessage()};
  }
  if (error != QNetworkReply::NoError && !isStatusError(error)) {
    return failureOfError(error, errorString);
  }
  if (httpStatus != 0) {
    if (httpStatus >= 200 && httpStatus <= 299) {
      return std::nullopt;
    }
    return TransportFailure{
        Kind::badResponse, httpStatus,
        QStringLiteral("The server answered with the status %1").arg(httpStatus)};
  }
  if (error == QNetworkReply::NoError) {
    // No status and no error: nothing usable came back.
    return TransportFailure{Kind::other, 0, QStringLiteral("No answer")};
  }
  return failureOfError(error, errorString);
}

QString answerExcerpt(const QByteArray& body) {
  constexpr int kLimit = 200;
  QString text = QString::fromUtf8(body.left(kLimit * 4));
  // One line of plain text: no control characters (terminal escapes) pass.
  for (QChar& c : text) {
    if (!c.isPrint()) {
      c = QLatin1Char(' ');
    }
  }
  text = text.simplified();
  if (text.size() > kLimit) {
    text = text.left(kLimit) + QStringLiteral("...");
  }
  return text;
}

TransportFailure unreadableAnswer(const QString& endpoint,
                                  const QString& why,
                                  const QByteArray& body) {
  std::cout << "Unreadable answer of " << endpoint.toStdString() << ": " << why.toStdString();
  if (!body.isEmpty()) {
    std::cout << ": " << answerExcerpt(body).toStdString();
  }
  std::cout << std::endl;
  return {Kind::unreadable, 0, why};
}

std::optional<QString> whyNoAnswerObject(const ParsedJson& parsed) {
  if (!parsed.isValid()) {
    return QStringLiteral("not JSON");
  }
  const JsonView answer = parsed.root();
  if (!answer.isObject()) {
    return QStringLiteral("expected a map but got ") + jsonKindName(answer);
  }
  return std::nullopt;
}

std::variant<QJsonObject, QString> readAnswerObject(const QByteArray& body) {
  const ParsedJson parsed(body);
  if (std::optional<QString> why = whyNoAnswerObject(parsed)) {
    return *why;
  }
  return parsed.root().toObject().toJsonObject();
}

std::variant<QJsonObject, TransportFailure> answerObject(const QString& endpoint,
                                                         const HttpAnswer& answer) {
  auto object = readAnswerObject(answer.body);
  if (const QString* why = std::get_if<QString>(&object)) {
    return unreadableAnswer(endpoint, *why, answer.body);
  }
  return std::get<QJsonObject>(std::move(object));
}
