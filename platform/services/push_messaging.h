#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <memory>

// The push-messaging client: subscribes the device to topics and unsubscribes
// it. Topic names are 1 to 900 characters of ASCII letters, digits and
// "-", "_", ".", "~", "%"; other names are refused with an error.
//
// The desktop has no push-messaging service: the default client refuses every
// request with an error, which its callers ignore. Process-wide; UI thread.
class PushMessaging {
 public:
  virtual ~PushMessaging() = default;

  virtual QCoro::Task<> subscribeToTopic(QString topic) = 0;
  virtual QCoro::Task<> unsubscribeFromTopic(QString topic) = 0;

  static bool isValidTopic(const QString& topic);

  static PushMessaging& instance();
  // Replaces the client (tests: a fake that records the requests); the
  // previous one is released. Null puts the desktop client back.
  static void setInstance(std::unique_ptr<PushMessaging> client);
};
