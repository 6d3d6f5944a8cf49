#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

class MyService;

// The push topics of the signed-in user, derived from the preferences and
// remembered under `topicList`. Requests go to PushMessaging::instance() and
// are never awaited; their failures are dropped. UI thread only.

// true: builds and subscribes the user's topics, waits 500 ms, stores them.
// false: unsubscribes the stored topics and removes `topicList`, all before
// its first suspension, so a caller may clear the store right after.
QCoro::Task<> setupUserNotifications(MyService& service, bool subscribe);

// "allUsers", company + rule, "user" + id, company, company + position.
QStringList handleGeneralTopics(const QString& id,
                                const QString& company,
                                const QString& position,
                                const QString& rule);
// company + zone word, for each zone of the comma-separated `zone`.
QStringList handleZoneTopics(const QString& company, const QString& zone);
// company + zone word + position, for each zone.
QStringList handleZoneWithPositionTopics(const QString& company,
                                         const QString& zone,
                                         const QString& position);

// Every character but ASCII letters, digits and "_" becomes "_".
QString sanitizeTopic(const QString& text);

void saveTopicsToSharedPreferences(MyService& service, const QStringList& topics);
