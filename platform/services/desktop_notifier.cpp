#include "desktop_notifier.h"

#include <QObject>
#include <QSystemTrayIcon>

#ifdef KESTALON_DESKTOP_DBUS
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QStringList>
#include <QVariantMap>
#endif

namespace {

class TrayNotifier : public DesktopNotifier {
 public:
  bool available() const override {
    return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
  }

  void notify(const QString& title,
              const QString& body,
              const QIcon& icon,
              std::function<void()> unseen) override {
    if (!available()) {
      if (unseen) {
        unseen();
      }
      return;
    }
    if (!tray_) {
      tray_ = std::make_unique<QSystemTrayIcon>();
    }
    // A tray icon without an icon is not shown, and neither is its message.
    tray_->setIcon(icon);
    tray_->show();
    tray_->showMessage(title, body, icon);
  }

 private:
  std::unique_ptr<QSystemTrayIcon> tray_;
};

#ifdef KESTALON_DESKTOP_DBUS

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Asks the service what it reads before each message: a service started or
// replaced since the last one may read markup where the last did not.
class FreedesktopNotifier : public DesktopNotifier {
 public:
  FreedesktopNotifier(const QDBusConnection& bus, int waitMs) : bus_(bus), waitMs_(waitMs) {}

  bool available() const override { return bus_.isConnected() || tray_.available(); }

  void notify(const QString& title,
              const QString& body,
              const QIcon& icon,
              std::function<void()> unseen) override {
    if (!bus_.isConnected()) {
      tray_.notify(title, body, icon, std::move(unseen));
      return;
    }
    const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                            QStringLiteral("GetCapabilities"));
    onAnswer(bus_.asyncCall(ask, waitMs_),
             [this, title, body, icon, unseen](const QDBusMessage& answer) {
               if (answer.type() != QDBusMessage::ReplyMessage) {
                 tray_.notify(title, body, icon, unseen);  // no service on the bus
                 return;
               }
               const QStringList capabilities = answer.arguments().value(0).toStringList();
               const bool readsMarkup = capabilities.contains(QStringLiteral("body-markup"));
               QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                                     QStringLiteral("Notify"));
               message << QGuiApplication::applicationDisplayName() << uint(0) << QString() << title
                       << (readsMarkup ? escapedForBodyMarkup(body) : body) << QStringList()
                       << QVariantMap() << int(-1);
               onAnswer(bus_.asyncCall(message, waitMs_),
                        [this, title, body, icon, unseen](const QDBusMessage& shown) {
                          if (shown.type() != QDBusMessage::ReplyMessage) {
                            tray_.notify(title, body, icon, unseen);
                          }
                        });
             });
  }

 private:
  // Runs `then` with the answer; never after this notifier has gone.
  void onAnswer(const QDBusPendingCall& call, std::function<void(const QDBusMessage&)> then) {
    auto* watcher = new QDBusPendingCallWatcher(call, &owner_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &owner_,
                     [then = std::move(then)](QDBusPendingCallWatcher* done) {
                       done->deleteLater();
                       then(done->reply());
                     });
  }

  QDBusConnection bus_;
  int waitMs_;
  TrayNotifier tray_;
  QObject owner_;  // holds the answers still awaited
};

#endif

std::unique_ptr<DesktopNotifier> platformNotifier() {
#ifdef KESTALON_DESKTOP_DBUS
  return DesktopNotifier::onBus(QDBusConnection::sessionBus());
#else
  return std::make_unique<TrayNotifier>();
#endif
}

std::unique_ptr<DesktopNotifier>& currentNotifier() {
  static auto* notifier =  // lives until the process ends
      new std::unique_ptr<DesktopNotifier>(platformNotifier());
  return *notifier;
}

}  // namespace

DesktopNotifier& DesktopNotifier::instance() {
  return *currentNotifier();
}

void DesktopNotifier::setInstance(std::unique_ptr<DesktopNotifier> notifier) {
  currentNotifier() = notifier ? std::move(notifier) : platformNotifier();
}

#ifdef KESTALON_DESKTOP_DBUS
std::unique_ptr<DesktopNotifier> DesktopNotifier::onBus(const QDBusConnection& bus, int waitMs) {
  return std::make_unique<FreedesktopNotifier>(bus, waitMs);
}
#endif

QString escapedForBodyMarkup(const QString& text) {
  QString escaped;
  escaped.reserve(text.size());
  for (const QChar c : text) {
    if (c == QLatin1Char('&')) {
      escaped += QStringLiteral("&amp;");
    } else if (c == QLatin1Char('<')) {
      escaped += QStringLiteral("&lt;");
    } else if (c == QLatin1Char('>')) {
      escaped += QStringLiteral("&gt;");
    } else {
      escaped += c;
    }
  }
  return escaped;
}
