/*
 * Turns an audience (one user, a zone, a position, a whole company or a fixed group) into a topic
 * string and posts the notification to the backend under it. The public methods are plain
 * functions: they work out the topic at once and hand back the task of _sendNotification, the one
 * coroutine here. That coroutine waits for the timestamp first and then posts the form.
 */
#include "send_notification_class.h"

#include "control/my_service.h"
#include "model/function/time_now.h"
#include "model/list/applist.h"

namespace {

const QString kNone = QStringLiteral("none");

QString companyOf(MyService& service) {
  // With no company stored this is empty, and a topic built on it is just its suffix.
  return service.prefs().getString(QStringLiteral("company")).value_or(QString());
}

}  // namespace

QCoro::Task<std::optional<QJsonValue>> SendNotificationService::sendForByUserID(
    const QString& title,
    const QString& body,
    const QString& userId,
    const QString& content,
    const QString& page,
    const QString& type) {
  // Type goes before page here, the reverse of this method's own parameters; both are strings, so
  // a swap would still compile. User id 17 gives the topic "user17", with no company in front.
  return _sendNotification(crudUpdate, title, body, QStringLiteral("user") + userId, content, type,
                           page);
}

QCoro::Task<std::optional<QJsonValue>> SendNotificationService::sendForZone(
    const QString& title,
    const QString& body,
    MyService& service,
    const QString& zone,
    const QString& content) {
  // A zone that has no translation goes into the topic as it was given.
  const QString word = AppList::translatedZones().value(zone).value_or(zone);
  return _sendNotification(crudUpdate, title, body, companyOf(service) + word, content, kNone,
                           kNone);
}

QCoro::Task<std::optional<QJsonValue>> SendNotificationService::sendForPosition(
    const QString& title,
    const QString& body,
    MyService& service,
    const QString& position,
    const QString& content) {
  return _sendNotification(crudUpdate, title, body, companyOf(service) + position, content, kNone,
                           kNone);
}

QCoro::Task<std::optional<QJsonValue>> SendNotificationService::sendForCompany(
    const QString& title,
    const QString& body,
    MyService& service,
    const QString& content) {
  return _sendNotification(crudUpdate, title, body, companyOf(service), content, kNone, kNone);
}

QCoro::Task<std::optional<QJsonValue>> SendNotificationService::sendForRule(
    MyService& service,
    const QString& content) {
  // The topic is the company with a 2 after it: "abc" gives "abc2".
  return _sendNotification(crudUpdate, QStringLiteral("Vacation Request"),
                           QStringLiteral("New vacation has been requested"),
                           companyOf(service) + QStringLiteral("2"), content, kNone, kNone);
}

// Takes everything by value because it suspends: the copies live in the coroutine's frame, while
// references to the caller's strings could dangle after the first await. Being static, it needs no
// service object to resume.
QCoro::Task<std::optional<QJsonValue>> SendNotificationService::_sendNotification(CrudUpdate client,
                                                                                  QString title,
                                                                                  QString body,
                                                                                  QString topic,
                                                                                  QString content,
                                                                                  QString type,
                                                                                  QString page) {
  const QString timestamp = co_await timeNow();
  // Built before the await: g++ 12 cannot keep an initializer list across one.
  const FormFields fields{{QStringLiteral("timestamp"), timestamp},
                          {QStringLiteral("title"), title},
                          {QStringLiteral("body"), body},
                          {QStringLiteral("topic"), topic},
                          {QStringLiteral("content"), content},
                          {QStringLiteral("type"), type},
                          {QStringLiteral("page"), page}};
  const QString endpoint = QStringLiteral("/API/notification/send_notfication.php");
  co_return co_await client.postData(endpoint, fields);
}
