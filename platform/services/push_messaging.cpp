/*
 * Holds the process-wide push client and the default one, which refuses every request with an
 * exception. The client is created on first use and can be replaced through setInstance().
 */
#include "push_messaging.h"

#include <stdexcept>

namespace {

class UnavailablePushMessaging : public PushMessaging {
 public:
  QCoro::Task<> subscribeToTopic(QString topic) override { co_await refuse(topic); }
  QCoro::Task<> unsubscribeFromTopic(QString topic) override { co_await refuse(topic); }

 private:
  // The name is checked first, so a bad topic gives invalid_argument and a good one runtime_error.
  static QCoro::Task<> refuse(const QString& topic) {
    if (!isValidTopic(topic)) {
      throw std::invalid_argument("Invalid topic name: " + topic.toStdString());
    }
    throw std::runtime_error("Push messaging is not available on this platform");
    // Never reached, but it makes this function a coroutine, so the exceptions arrive at co_await.
    co_return;
  }
};

std::unique_ptr<PushMessaging>& currentPush() {
  static std::unique_ptr<PushMessaging> client = std::make_unique<UnavailablePushMessaging>();
  return client;
}

}  // namespace

bool PushMessaging::isValidTopic(const QString& topic) {
  if (topic.isEmpty() || topic.size() > 900) {
    return false;
  }
  for (const QChar c : topic) {
    const char16_t u = c.unicode();
    const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                         (u >= '0' && u <= '9') || u == '-' || u == '_' || u == '.' || u == '~' ||
                         u == '%';
    if (!allowed) {
      return false;
    }
  }
  return true;
}

PushMessaging& PushMessaging::instance() {
  return *currentPush();
}

void PushMessaging::setInstance(std::unique_ptr<PushMessaging> client) {
  if (!client) {
    client = std::make_unique<UnavailablePushMessaging>();
  }
  // This destroys the previous client, so a reference taken earlier from instance() must not be
  // used afterwards.
  currentPush() = std::move(client);
}
