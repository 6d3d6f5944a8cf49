#include "model/function/time_now.h"

#include <exception>

#include "control/crud_update.h"
#include "services/deployment_settings.h"
#include "services/sntp_client.h"
#include "services/time_limits.h"
#include "state/session.h"

namespace {

// The kind a failed time query is told as.
StatusRequest failureKind(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const SntpError& error) {
    // A time server that cannot be reached is most often no network at all
    // (the backend is then out of reach too): told as a missing connection.
    return error.unreachable() ? StatusRequest::offlinefailure : StatusRequest::timeout;
  } catch (...) {
    return StatusRequest::timeout;
  }
}

}  // namespace

QCoro::Task<QString> timeNow() {
  const quint64 session = Session::current();
  std::exception_ptr failure;
  try {
    const SntpReading reading = co_await querySntp(DeploymentSettings::instance().timeServer(),
                                                   TimeLimits::current().sntpWaitMs);
    Session::require(session);
    co_return formatTimeStamp(QDateTime::fromMSecsSinceEpoch(reading.t1Ms + reading.offsetMs));
  } catch (...) {
    failure = std::current_exception();
  }
  if (isSessionEnded(failure) || !Session::isCurrent(session)) {
    throw SessionEnded();  // nobody is left to tell
  }
  // Every caller ends its operation here; without this the user would see
  // nothing but a button's short error flash.
  CrudUpdate::showFailure(failureKind(failure));
  std::rethrow_exception(failure);
}

QString formatTimeStamp(const QDateTime& moment) {
  // QDateTime::toString with a format string always uses the C locale.
  return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
