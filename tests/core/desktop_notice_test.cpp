// A due reminder reaches the desktop's notification service: a recording
// service of the test's own on a private session bus gets the task's name as
// the summary and its notes as the body, as plain text whatever the service
// reads; a bus without the service leaves the reminder to the window.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <vector>

#include "recording_notifier.h"
#include "reminder_fixture.h"
#include "services/desktop_notifier.h"
#include "wait.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// The notification service as a desktop runs it, recording what it is asked
// to show. D-Bus may call it from its own thread.
class RecordingService : public QDBusVirtualObject {
 public:
  struct Shown {
    QString summary;
    QString body;
  };
  explicit RecordingService(QStringList capabilities) : capabilities_(std::move(capabilities)) {}

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() == QLatin1String("GetCapabilities")) {
      connection.send(message.createReply(QVariant(capabilities_)));
      return true;
    }
    if (message.member() == QLatin1String("Notify") && message.arguments().size() == 8) {
      QMutexLocker lock(&mutex_);
      shown_.push_back(
          {message.arguments().at(3).toString(), message.arguments().at(4).toString()});
      connection.send(message.createReply(QVariant(uint(shown_.size()))));
      return true;
    }
    return false;
  }
  std::vector<Shown> shown() const {
    QMutexLocker lock(&mutex_);
    return shown_;
  }

 private:
  const QStringList capabilities_;
  mutable QMutex mutex_;
  std::vector<Shown> shown_;
};

class DesktopNoticeTest : public ReminderFixture {
 protected:
  DesktopNoticeTest() : ReminderFixture(QDateTime(QDate(2026, 12, 15), QTime(9, 0))) {}

  void SetUp() override {
    ReminderFixture::SetUp();
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
      GTEST_SKIP() << "dbus-daemon is not installed (scripts/install-deps installs it)";
    }
    // A bus of the test's own, never the desktop's session bus.
    daemon_.start(daemon, {"--session", "--print-address", "--nofork", "--nopidfile"});
    ASSERT_TRUE(daemon_.waitForStarted(10000));
    ASSERT_TRUE(runUntil([&] { return daemon_.canReadLine(); }, 10000)) << "no bus address";
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    savedAddress_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    DesktopNotifier::setInstance(DesktopNotifier::onBus(connect("kestalon-notices-app"), 3000));
  }
  void TearDown() override {
    DesktopNotifier::setInstance(nullptr);
    for (const QString& name : connections_) {
      QDBusConnection::disconnectFromBus(name);
    }
    if (daemon_.state() != QProcess::NotRunning) {
      daemon_.kill();
      daemon_.waitForFinished(10000);
      qputenv("DBUS_SESSION_BUS_ADDRESS", savedAddress_);
    }
    ReminderFixture::TearDown();
  }

  QDBusConnection connect(const QString& name) {
    connections_ << name;
    QDBusConnection bus = QDBusConnection::connectToBus(address_, name);
    EXPECT_TRUE(bus.isConnected()) << bus.lastError().message().toStdString();
    return bus;
  }

  // Runs `service` on the bus under the service's well-known name.
  void serve(RecordingService& service) {
    QDBusConnection bus = connect("kestalon-notices-desktop");
    ASSERT_TRUE(bus.registerService(kService));
    ASSERT_TRUE(bus.registerVirtualObject(kPath, &service));
  }

  // A task's reminder falling due now.
  void remind(const QString& name, const QString& notes) {
    scheduler().schedule({41, now_.addSecs(60), name, notes});
    now_ = now_.addSecs(120);
    scheduler().checkDue();
  }

  QProcess daemon_;
  QString address_;
  QByteArray savedAddress_;
  QStringList connections_;
};

TEST_F(DesktopNoticeTest, TheServiceGetsTheTasksNameAndNotesAsPlainText) {
  const struct {
    QStringList capabilities;
    QString notes;
    QString body;  // as the service gets it
  } cases[] = {
      {{"body", "body-markup"},
       "Milk & eggs <2 boxes> for Dr. Ali",
       "Milk &amp; eggs &lt;2 boxes&gt; for Dr. Ali"},
      {{"body"}, "Milk & eggs <2 boxes>", "Milk & eggs <2 boxes>"},
      {{"body", "body-markup"}, "&amp; stays as typed", "&amp;amp; stays as typed"},
      {{"body", "body-markup"}, "", ""},
  };
  for (const auto& c : cases) {
    RecordingService service(c.capabilities);
    serve(service);
    remind("Call <Dr. Ali> & Sons", c.notes);
    ASSERT_TRUE(runUntil([&] { return !service.shown().empty(); }, 5000)) << c.notes.toStdString();
    EXPECT_EQ(service.shown().size(), 1u);
    EXPECT_EQ(service.shown()[0].summary, "Call <Dr. Ali> & Sons") << "a summary is never markup";
    EXPECT_EQ(service.shown()[0].body, c.body);
    runFor(50);
    EXPECT_TRUE(shown_.isEmpty()) << "and nothing in the window";
    QDBusConnection::disconnectFromBus("kestalon-notices-desktop");
    connections_.removeAll("kestalon-notices-desktop");
    ASSERT_TRUE(runUntil([&] {
      return !QDBusConnection(QStringLiteral("kestalon-notices-app"))
                  .interface()
                  ->isServiceRegistered(kService)
                  .value();
    }));
  }
}

TEST_F(DesktopNoticeTest, ABusWithoutTheServiceLeavesTheReminderToTheWindow) {
  remind("Call Dr. Ali Hassan", "Bring the new samples");
  EXPECT_TRUE(runUntil([&] { return !shown_.isEmpty(); }, 5000));
  EXPECT_EQ(shown_, QStringList{"Call Dr. Ali Hassan"});
}

}  // namespace
