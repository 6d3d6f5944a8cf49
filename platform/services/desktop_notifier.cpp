#include "desktop_notifier.h"

#include <QList>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <utility>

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

  // The tray's message goes with its icon.
  void withdrawAll() override { tray_.reset(); }

 private:
  std::unique_ptr<QSystemTrayIcon> tray_;
};

#ifdef KESTALON_DESKTOP_DBUS

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// How long an answer is still listened for after its bound has passed: one
// that comes is a message the service shows after all.
constexpr int kLateAnswerMs = 2 * 60 * 1000;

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
    const quint64 epoch = epoch_;
    // Nowhere to go, unless everything shown has been withdrawn meanwhile.
    auto elsewhere = [this, epoch, title, body, icon, unseen] {
      if (epoch == epoch_) {
        tray_.notify(title, body, icon, unseen);
      }
    };
    const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                            QStringLiteral("GetCapabilities"));
    // A late answer to the question sends nothing: the message went elsewhere.
    callWithin(ask, [this, epoch, title, body, elsewhere](const QDBusMessage& answer) {
      if (answer.type() != QDBusMessage::ReplyMessage) {
        elsewhere();  // no service on the bus, or none in time
        return;
      }
      if (epoch != epoch_) {
        return;
      }
      const QStringList capabilities = answer.arguments().value(0).toStringList();
      const bool readsMarkup = capabilities.contains(QStringLiteral("body-markup"));
      QDBusMessage message =
          QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
      message << QGuiApplication::applicationDisplayName() << uint(0) << QString() << title
              << (readsMarkup ? escapedForBodyMarkup(body) : body) << QStringList() << QVariantMap()
              << int(-1);
      callWithin(
          message,
          [this, epoch, elsewhere](const QDBusMessage& shown) {
            if (shown.type() != QDBusMessage::ReplyMessage) {
              elsewhere();
            } else if (epoch != epoch_) {
              close(shown);
            } else {
              shownIds_ << shown.arguments().value(0).toUInt();
            }
          },
          [this](const QDBusMessage& late) { close(late); });
    });
  }

  void withdrawAll() override {
    ++epoch_;
    for (const uint id : std::exchange(shownIds_, {})) {
      closeNotification(id);
    }
    tray_.withdrawAll();
  }

 private:
  using Answer = std::function<void(const QDBusMessage&)>;

  // Runs `inTime` with the answer, or with no message once `waitMs_` has
  // passed; an answer after that goes to `late`. Never after this notifier
  // has gone.
  void callWithin(const QDBusMessage& message, Answer inTime, Answer late = {}) {
    auto decided = std::make_shared<bool>(false);
    auto onTime = std::make_shared<Answer>(std::move(inTime));
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message, kLateAnswerMs), &owner_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &owner_,
                     [decided, onTime, late = std::move(late)](QDBusPendingCallWatcher* done) {
                       done->deleteLater();
                       if (!std::exchange(*decided, true)) {
                         (*onTime)(done->reply());
                       } else if (late) {
                         late(done->reply());
                       }
                     });
    QTimer::singleShot(waitMs_, &owner_, [decided, onTime] {
      if (!std::exchange(*decided, true)) {
        (*onTime)(QDBusMessage());
      }
    });
  }

  // Withdraws the message an answer of Notify names.
  void close(const QDBusMessage& shown) {
    if (shown.type() == QDBusMessage::ReplyMessage) {
      closeNotification(shown.arguments().value(0).toUInt());
    }
  }
  void closeNotification(uint id) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                          QStringLiteral("CloseNotification"));
    message << id;
    bus_.send(message);  // nothing waits for its answer
  }

  QDBusConnection bus_;
  int waitMs_;
  TrayNotifier tray_;
  quint64 epoch_ = 0;     // one more at each withdrawal
  QList<uint> shownIds_;  // what the service shows for us
  QObject owner_;         // holds the answers still awaited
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
