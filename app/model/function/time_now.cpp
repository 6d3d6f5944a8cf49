#include "model/function/time_now.h"

#include "services/deployment_settings.h"
#include "services/sntp_client.h"
#include "services/time_limits.h"

QCoro::Task<QString> timeNow() {
  const SntpReading reading = co_await querySntp(DeploymentSettings::instance().timeServer(),
                                                 TimeLimits::current().sntpWaitMs);
  co_return formatTimeStamp(QDateTime::fromMSecsSinceEpoch(reading.t1Ms + reading.offsetMs));
}

QString formatTimeStamp(const QDateTime& moment) {
  // QDateTime::toString with a format string always uses the C locale.
  return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
