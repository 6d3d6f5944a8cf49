/*
 * Holds the parts of the form client that need no template: the plain-object post, which goes
 * through postDataRead, and the two helpers postDataRead calls, one before sending to choose the
 * database name, one after a failure to sort it into a status.
 */
#include "control/crud.h"

#include "control/crud_error.h"
#include "control/my_service.h"
#include "control/text_of.h"

QCoro::Task<RequestResult<QJsonObject>> Crud::postData(const QString& endpoint,
                                                       const FormFields& fields,
                                                       const std::optional<QString>& dbName) {
  return postDataRead<QJsonObject>(
      endpoint, fields, [](const JsonView& answer) { return answer.toObject().toJsonObject(); },
      dbName);
}

QString Crud::dbFor(const std::optional<QString>& dbName) {
  // An empty name from the caller still counts as given; only an absent one falls back to the
  // preference.
  return dbName ? *dbName : myService().prefs().textOf(QStringLiteral("company"));
}

StatusRequest Crud::_onRequestException(const TransportFailure& failure) {
  using Kind = TransportFailure::Kind;
  switch (failure.kind) {
    case Kind::sendTimeout:
    case Kind::receiveTimeout:
    case Kind::connectTimeout:
      return StatusRequest::timeout;
    case Kind::connectionError:
      return StatusRequest::offlinefailure;
    case Kind::badResponse:
      // Only 500 itself is a server exception: 503, 404 or an unfollowed redirect such as 302
      // gives fail.
      return failure.httpStatus == 500 ? StatusRequest::serverException : StatusRequest::fail;
    case Kind::badCertificate:
    case Kind::cancelled:
    case Kind::unreadable:  // anything else, whatever the answer says
      return StatusRequest::fail;
    case Kind::other:
      // This kind carries no finer code, so the text decides; the match is case sensitive.
      return failure.description.contains(QLatin1String("Network is unreachable")) ||
                     failure.description.contains(QLatin1String("Failed host lookup"))
                 ? StatusRequest::offlinefailure
                 : StatusRequest::fail;
  }
  return StatusRequest::fail;
}
