/*
 * Turns the stored profile of a user into push topic names and keeps the subscriptions in step
 * with it. setupUserNotifications reads the preferences, the three handle functions build the
 * names and start the requests, and the collected list is saved after a pause. That saved list is
 * what a later call with false unsubscribes. The session number taken before the requests decides
 * whether the list is saved or undone.
 */
#include "subscribe_to_topic.h"

#include <qcoro/qcorotimer.h>

#include <chrono>

#include "control/my_service.h"
#include "model/list/applist.h"
#include "services/push_messaging.h"
#include "state/session.h"

namespace {

const QString kTopicList = QStringLiteral("topicList");

// The desktop refuses every request; nothing depends on the outcome, so the
// error is dropped rather than printed.
QCoro::Task<> quietly(QCoro::Task<> request) {
  try {
    co_await std::move(request);
  } catch (...) {
    // The end of the session is the one failure passed on; every other one stops here.
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
  }
}

void subscribe(const QString& topic) {
  // A QCoro task starts running when it is called, so the request is under way although its task
  // is discarded.
  quietly(PushMessaging::instance().subscribeToTopic(topic));
}

QString withoutSpaces(QString text) {
  return text.remove(QLatin1Char(' '));
}

// An empty text still yields one empty piece, so a user without a zone gets a zone topic made of
// the company alone.
QStringList zonesOf(const QString& zone) {
  QStringList zones;
  for (const QString& piece : zone.split(QLatin1Char(','))) {
    zones << piece.trimmed();
  }
  return zones;
}

// The Latin word matters because sanitizeTopic turns each Arabic letter into "_", and untranslated
// zones of equal length would then share one topic.
QString zoneWord(const QString& zone) {
  if (const auto word = AppList::translatedZones().value(zone)) {
    return *word;
  }
  return QString(zone).remove(QStringLiteral(" /"));
}

QString text(MyService& service, const char* key) {
  return service.prefs().getString(QString::fromLatin1(key)).value_or(QString());
}

}  // namespace

QString sanitizeTopic(const QString& text) {
  QString result = text;
  // Replaces one for one, so the length stays the same: "MedicalRep." becomes "MedicalRep_".
  for (QChar& c : result) {
    const char16_t u = c.unicode();
    const bool keep =
        (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
    if (!keep) {
      c = QLatin1Char('_');
    }
  }
  return result;
}

QStringList handleGeneralTopics(const QString& id,
                                const QString& company,
                                const QString& position,
                                const QString& rule) {
  const QStringList topics{QStringLiteral("allUsers"), company + rule, QStringLiteral("user") + id,
                           sanitizeTopic(company), sanitizeTopic(company + position)};
  for (const QString& topic : topics) {
    subscribe(topic);
  }
  return topics;
}

QStringList handleZoneTopics(const QString& company, const QString& zone) {
  QStringList topics;
  for (const QString& each : zonesOf(zone)) {
    topics << sanitizeTopic(company + zoneWord(each));
    subscribe(topics.last());
  }
  return topics;
}

QStringList handleZoneWithPositionTopics(const QString& company,
                                         const QString& zone,
                                         const QString& position) {
  QStringList topics;
  for (const QString& each : zonesOf(zone)) {
    topics << sanitizeTopic(company + zoneWord(each) + position);
    subscribe(topics.last());
  }
  return topics;
}

void saveTopicsToSharedPreferences(MyService& service, const QStringList& topics) {
  service.prefs().setStringList(kTopicList, topics);
}

QCoro::Task<> setupUserNotifications(MyService& service, bool subscribe) {
  // The coroutine outlives the caller's statement, and a reference alone would not keep the
  // service alive across the sleep.
  auto keep = service.shared_from_this();
  Preferences& prefs = service.prefs();
  const QStringList stored = prefs.getStringList(kTopicList).value_or(QStringList());
  if (!subscribe) {
    // Uses the names saved at subscription, so a zone or position changed since then does not
    // matter.
    for (const QString& topic : stored) {
      quietly(PushMessaging::instance().unsubscribeFromTopic(topic));
    }
    prefs.remove(kTopicList);
    co_return;
  }
  const QString id = text(service, "id");
  const QString rule = text(service, "rule");
  // Spaces go before sanitizing, so "Team leader" adds "Teamleader" to a topic and not
  // "Team_leader".
  const QString company = withoutSpaces(text(service, "company"));
  const QString position = withoutSpaces(text(service, "position"));
  const QString zone = text(service, "zone");
  // Must be read before the sleep, or a session change during the wait would go unnoticed.
  const quint64 session = Session::current();
  QStringList topics = handleGeneralTopics(id, company, position, rule);
  topics << handleZoneTopics(company, zone);
  topics << handleZoneWithPositionTopics(company, zone, position);
  co_await QCoro::sleepFor(std::chrono::milliseconds(500));
  if (!Session::isCurrent(session)) {
    // Signed out meanwhile: the sign-out could not see these topics, and the
    // cleared preferences must not get them back.
    for (const QString& topic : topics) {
      quietly(PushMessaging::instance().unsubscribeFromTopic(topic));
    }
    co_return;
  }
  saveTopicsToSharedPreferences(*keep, topics);
}
