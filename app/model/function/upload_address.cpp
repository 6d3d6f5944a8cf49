/*
 * Joins the base address, folder and percent-encoded file name, so "a b.png" ends as "a%20b.png";
 * the area is inserted as given.
 */
#include "model/function/upload_address.h"

#include <QUrl>

#include "services/deployment_settings.h"

QString uploadAddress(const QString& area, const QString& name) {
  if (name == QLatin1String(".") || name == QLatin1String("..")) {
    return QString();
  }
  return DeploymentSettings::instance().apiBase() + QStringLiteral("/API/upload/") + area +
         QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(name));
}
