#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonValue>
#include <QString>
#include <optional>

#include "control/crud_update.h"

class MyService;

// Asks the backend to push a notification to a topic (and keep it for the
// recipients' inboxes). Make one for each use; an operation may outlive the
// object. Each yields the decoded answer, or nothing after a transport
// failure (whose snackbar is shown). UI thread only.
class SendNotificationService {
 public:
  QCoro::Task<std::optional<QJsonValue>> sendForByUserID(
      const QString& title,
      const QString& body,
      const QString& userId,
      const QString& content,
      const QString& page = QStringLiteral("none"),
      const QString& type = QStringLiteral("none"));
  QCoro::Task<std::optional<QJsonValue>> sendForZone(const QString& title,
                                                     const QString& body,
                                                     MyService& service,
                                                     const QString& zone,
                                                     const QString& content);
  QCoro::Task<std::optional<QJsonValue>> sendForPosition(const QString& title,
                                                         const QString& body,
                                                         MyService& service,
                                                         const QString& position,
                                                         const QString& content);
  QCoro::Task<std::optional<QJsonValue>> sendForCompany(const QString& title,
                                                        const QString& body,
                                                        MyService& service,
                                                        const QString& content);
  QCoro::Task<std::optional<QJsonValue>> sendForRule(MyService& service, const QString& content);

  CrudUpdate crudUpdate;

 private:
  static QCoro::Task<std::optional<QJsonValue>> _sendNotification(CrudUpdate client,
                                                                  QString title,
                                                                  QString body,
                                                                  QString topic,
                                                                  QString content,
                                                                  QString type,
                                                                  QString page);
};
