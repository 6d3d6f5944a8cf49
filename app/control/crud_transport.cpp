#include "control/crud_transport.h"

#include <qcoro/qcorosignal.h>

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

#include "control/crud_error.h"
#include "services/deployment_settings.h"
#include "services/time_limits.h"

namespace {

// Times the two phases of one reply and aborts it when a phase overruns.
class PhaseWatch : public QObject {
 public:
  PhaseWatch(QNetworkReply* reply, ExchangeLimits limits) : reply_(reply), limits_(limits) {
    send_.setSingleShot(true);
    receive_.setSingleShot(true);
    connect(&send_, &QTimer::timeout, this,
            [this] { expire(TransportFailure::Kind::sendTimeout); });
    connect(&receive_, &QTimer::timeout, this,
            [this] { expire(TransportFailure::Kind::receiveTimeout); });
    connect(reply, &QNetworkReply::uploadProgress, this, &PhaseWatch::onUpload);
    // An answer may start before the body is out (the server need not read it).
    connect(reply, &QNetworkReply::metaDataChanged, this, &PhaseWatch::startReceiving);
  }

  std::optional<TransportFailure::Kind> timedOut() const { return timedOut_; }

 private:
  void onUpload(qint64 sent, qint64 total) {
    if (!sending_ && !receiving_) {
      sending_ = true;
      if (limits_.sendMs > 0) {
        send_.start(limits_.sendMs);
      }
    }
    if (total > 0 && sent >= total) {
      startReceiving();
    }
  }

  void startReceiving() {
    if (receiving_) {
      return;
    }
    receiving_ = true;
    send_.stop();
    if (limits_.receiveMs > 0) {
      receive_.start(limits_.receiveMs);
    }
  }

  void expire(TransportFailure::Kind kind) {
    if (timedOut_ || reply_->isFinished()) {
      return;
    }
    timedOut_ = kind;
    reply_->abort();
  }

  QNetworkReply* reply_;
  ExchangeLimits limits_;
  QTimer send_;
  QTimer receive_;
  bool sending_ = false;
  bool receiving_ = false;
  std::optional<TransportFailure::Kind> timedOut_;
};

QNetworkRequest requestFor(const QUrl& url) {
  QNetworkRequest request(url);
  // A redirect is an answer outside 200 to 299 like any other.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  return request;
}

HttpAnswer answerOf(QNetworkReply& reply, std::optional<TransportFailure::Kind> timedOut) {
  HttpAnswer answer;
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  answer.status = status.isValid() && !timedOut ? status.toInt() : 0;
  answer.body = reply.isOpen() ? reply.readAll() : QByteArray();
  answer.failure = sortNetworkFailure(reply.error(), answer.status, reply.errorString(), timedOut);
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
  NetworkClient manager = newNetworkClient();
  QNetworkRequest request = requestFor(url);
  request.setHeader(QNetworkRequest::ContentTypeHeader,
                    QByteArrayLiteral("application/x-www-form-urlencoded"));
  QNetworkReply* reply = manager->post(request, body);
  PhaseWatch watch(reply, limits);
  co_await awaitFinished(reply);
  co_return answerOf(*reply, watch.timedOut());
}

QCoro::Task<FormAnswer> exchangeForm(QString endpoint, FormFields fields) {
  const TimeLimits& limits = TimeLimits::current();
  const HttpAnswer http = co_await postForm(endpointUrl(endpoint), encodeForm(fields),
                                            {limits.requestSendMs, limits.requestReceiveMs});
  FormAnswer result;
  result.failure = http.failure;
  if (!result.failure) {
    result.answer = decodeJson(http.body);
  }
  co_return result;
}

QCoro::Task<HttpAnswer> postMultipart(QUrl url,
                                      std::unique_ptr<QHttpMultiPart> body,
                                      ProgressCallback onUpload,
                                      ProgressCallback onDownload) {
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
  co_await awaitFinished(reply);
  co_return answerOf(*reply, std::nullopt);
}

std::optional<TransportFailure> sortNetworkFailure(QNetworkReply::NetworkError error,
                                                   int httpStatus,
                                                   const QString& errorString,
                                                   std::optional<TransportFailure::Kind> timedOut) {
  using Kind = TransportFailure::Kind;
  if (timedOut) {
    return TransportFailure{*timedOut, 0, QStringLiteral("The request took longer than its limit")};
  }
  if (httpStatus != 0) {
    if (httpStatus >= 200 && httpStatus <= 299) {
      return std::nullopt;
    }
    return TransportFailure{
        Kind::badResponse, httpStatus,
        QStringLiteral("The server answered with the status %1").arg(httpStatus)};
  }
  switch (error) {
    case QNetworkReply::NoError:
      // No status and no error: nothing usable came back.
      return TransportFailure{Kind::other, 0, QStringLiteral("No answer")};
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
      return TransportFailure{Kind::connectionError, 0, errorString};
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
      return TransportFailure{Kind::connectTimeout, 0, errorString};
    case QNetworkReply::SslHandshakeFailedError:
      return TransportFailure{Kind::badCertificate, 0, errorString};
    case QNetworkReply::OperationCanceledError:
      return TransportFailure{Kind::cancelled, 0, errorString};
    default:
      return TransportFailure{Kind::other, 0, errorString};
  }
}

QJsonValue decodeJson(const QByteArray& body) {
  QJsonParseError error{};
  // Wrapping admits any JSON value at the top, not only objects and lists.
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArrayLiteral("[") + body + QByteArrayLiteral("]"), &error);
  if (error.error != QJsonParseError::NoError || document.array().size() != 1) {
    throw RequestError(QStringLiteral("The answer is not JSON: %1").arg(error.errorString()));
  }
  return document.array().at(0);
}
