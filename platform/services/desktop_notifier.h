#pragma once

#include <QIcon>
#include <QString>
#include <memory>

// The desktop's notification service: a message with a title and a body that
// the desktop shows outside the application's window (the freedesktop
// notification service on Linux, the notification area on Windows), through
// Qt's system-tray message. Where the desktop has none, available() is false
// and the caller shows the message itself.
//
// Process-wide; UI thread only.
class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;

  // Whether the desktop can show a message now.
  virtual bool available() const = 0;
  // Shows `title` over `body`, under the application's `icon`.
  virtual void notify(const QString& title, const QString& body, const QIcon& icon) = 0;

  static DesktopNotifier& instance();
  // Replaces the notifier (tests: a fake that records the messages); the
  // previous one is released. Null puts the system-tray notifier back.
  static void setInstance(std::unique_ptr<DesktopNotifier> notifier);
};
