#pragma once

#include <QIcon>
#include <QString>
#include <functional>
#include <memory>

#ifdef KESTALON_DESKTOP_DBUS
#include <QDBusConnection>
#endif

// The desktop's notification service: a message with a title and a body that
// the desktop shows outside the application's window. On Linux it goes to the
// freedesktop notification service over D-Bus, and to the system tray where
// the bus has no such service; on Windows to the tray's notification area.
// Where the desktop has neither, available() is false and the caller shows the
// message itself. Titles and bodies are plain text, never markup.
//
// Process-wide; UI thread only.
class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;

  // Whether the desktop may show a message now (a bus to ask, or a tray).
  virtual bool available() const = 0;
  // Shows `title` over `body`, under the application's `icon`. `unseen` runs,
  // at once or once the desktop has answered, when the message turns out to
  // have nowhere to go, so the caller can show it itself. Returns at once.
  virtual void notify(const QString& title,
                      const QString& body,
                      const QIcon& icon,
                      std::function<void()> unseen) = 0;
  // Takes back every message shown so far, and those still on their way as
  // soon as they arrive (their `unseen` no longer runs). Returns at once.
  virtual void withdrawAll() = 0;

  static DesktopNotifier& instance();
  // Replaces the notifier (tests: a fake that records the messages); the
  // previous one is released. Null puts the platform's notifier back.
  static void setInstance(std::unique_ptr<DesktopNotifier> notifier);

#ifdef KESTALON_DESKTOP_DBUS
  // The freedesktop notifier on `bus` (tests: a private bus of their own),
  // falling back to the tray. Waits at most `waitMs` for each answer: then
  // the message counts as having nowhere to go, and one the service still
  // shows later is withdrawn at once, so that a reminder is shown once.
  static std::unique_ptr<DesktopNotifier> onBus(const QDBusConnection& bus, int waitMs = 5000);
#endif
};

// `text` as the freedesktop body markup shows it literally: "&", "<" and ">"
// escaped, nothing else touched.
QString escapedForBodyMarkup(const QString& text);
