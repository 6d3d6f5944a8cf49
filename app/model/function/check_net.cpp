/*
 * Probes the API base address with a HEAD request and holds the dialog for a missing connection.
 */
#include "model/function/check_net.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

#include "control/crud_transport.h"
#include "model/design/dialogs.h"
#include "services/deployment_settings.h"
#include "services/time_limits.h"
#include "state/session.h"

QCoro::Task<bool> checkNet() {
  // Taken before the wait, to be compared after it.
  const quint64 session = Session::current();
  NetworkClient manager = newNetworkClient();
  QNetworkRequest request{QUrl(DeploymentSettings::instance().apiBase() + QLatin1Char('/'))};
  // A redirect is already an answer, so it is not followed.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  QNetworkReply* reply = manager->head(request);
  // The limit covers the whole probe, connecting included.
  QTimer limit;
  limit.setSingleShot(true);
  // Aborting finishes the reply, which ends the wait below.
  QObject::connect(&limit, &QTimer::timeout, reply, &QNetworkReply::abort);
  limit.start(TimeLimits::current().probeMs);
  co_await awaitFinished(reply);
  // No "No Internet" for a user who has signed out meanwhile.
  Session::require(session);
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Being reachable is what counts: a 404 or 500 gives true, while a failed connection has no
  // status and gives false.
  co_return status.isValid() && status.toInt() >= 100 && status.toInt() <= 599;
}

void noInernet() {
  dialogWithoutBtn(QStringLiteral("No Internet"),
                   QStringLiteral("Please connect to the internet and try again"),
                   DialogType::error);
}
