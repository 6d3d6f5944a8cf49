// How a due reminder reaches the user: a desktop notification with the task's
// name and notes, or, on a desktop without the service, an opaque banner in
// the window that a back or a snackbar does not take away.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QImage>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "await.h"
#include "control/notification_service.h"
#include "model/design/my_app_bar.h"
#include "model/function/reminder_banner.h"
#include "model/function/snack_exception.h"
#include "model/theme/apptheme.h"
#include "process_end.h"
#include "recording_notifier.h"
#include "reminder_fixture.h"
#include "services/desktop_notifier.h"
#include "services/time_limits.h"
#include "state/app_shell.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "state/services.h"
#include "wait.h"
#include "window_clicks.h"

namespace {

const QString kName = QStringLiteral("Call Dr. Ali Hassan");
const QString kNotes = QStringLiteral("Bring the new samples");

class ReminderNoticeTest : public ReminderFixture {
 protected:
  ReminderNoticeTest() : ReminderFixture(QDateTime(QDate(2026, 12, 15), QTime(9, 0))) {}

  void SetUp() override {
    NotificationService::instance();  // made once per process; its file is replaced below
    ReminderFixture::SetUp();
    Services::instance().reset();
    OverlayHost::instance().clear();
  }
  void TearDown() override {
    OverlayHost::instance().clear();
    window_.reset();
    Services::instance().reset();
    ReminderFixture::TearDown();
  }

  // A task's reminder, due ten minutes from now; then the clock moves past it.
  void remindOfTheTask() {
    awaitTask(NotificationService::instance().showScheduledNotification(now_.addSecs(600), 41,
                                                                        kName, kNotes));
    now_ = now_.addSecs(11 * 60);
    scheduler().checkDue();
  }

  // The application's shell on a form over "/home", each with its app bar.
  void openWindow(QSize size = QSize(600, 500)) {
    window_ = std::make_unique<QWidget>();
    const auto screen = [](const QString& title) {
      return [title] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new MyAppBar(title, true, std::nullopt, nullptr, 70, page));
        column->addStretch(1);
        return page;
      };
    };
    auto* navigator = new Navigator({{"/home", screen("Home")}, {"/form", screen("New Task")}});
    shell_ = new AppShell(navigator, window_.get());
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shell_);
    window_->resize(size);
    window_->show();
    navigator->startWith("/home");
    detach(navigator->open("/form"));
    ASSERT_TRUE(runUntil([&] { return navigator->routeNames().size() == 2; }));
  }

  std::unique_ptr<QWidget> window_;
  AppShell* shell_ = nullptr;
};

TEST_F(ReminderNoticeTest, ADesktopWithTheServiceShowsTheTasksNameAndNotes) {
  RecordingNotifier desktop(true);
  remindOfTheTask();
  ASSERT_EQ(desktop.messages().size(), 1u);
  EXPECT_EQ(desktop.messages()[0].title, kName);
  EXPECT_EQ(desktop.messages()[0].body, kNotes);
  EXPECT_TRUE(desktop.messages()[0].hasIcon) << "a tray message without an icon is not shown";
  EXPECT_TRUE(shown_.isEmpty()) << "and nothing in the window";
}

// The banner over the app bar was see-through, went after three seconds and
// was closed by the next back: one that fired in the note editor went unseen.
TEST_F(ReminderNoticeTest, WithoutTheServiceAnOpaqueBannerStaysUntilClosed) {
  RecordingNotifier desktop(false);
  scheduler().setFallbackPresenter(&showReminderBanner);
  openWindow();
  remindOfTheTask();
  EXPECT_TRUE(desktop.messages().empty());
  ASSERT_EQ(OverlayHost::instance().notices().size(), 1);
  QWidget* banner = OverlayHost::instance().notices().first();
  runFor(20);
  ASSERT_TRUE(banner->isVisible());
  EXPECT_EQ(banner->findChild<QLabel*>("reminderTitle")->text(), kName);
  EXPECT_EQ(banner->findChild<QLabel*>("reminderBody")->text(), kNotes);
  EXPECT_EQ(OverlayHost::instance().noticeDurationMs(banner), 10000);

  // Nothing under it shows through.
  QImage drawn(banner->size(), QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  banner->render(&drawn);
  for (const QPoint at : {QPoint(banner->width() / 2, banner->height() / 2),
                          QPoint(12, banner->height() / 2), QPoint(banner->width() - 12, 6)}) {
    EXPECT_EQ(qAlpha(drawn.pixel(at)), 255) << at.x() << "," << at.y();
  }

  // A snackbar comes and a back takes it, not the banner; the form stays.
  showSnackbar("Saved", "The note was saved", {Qt::white, Qt::black});
  runFor(20);
  QTest::keyClick(shell_->navigator()->topPage(), Qt::Key_Escape);
  runFor(20);
  EXPECT_FALSE(OverlayHost::instance().showing());
  EXPECT_EQ(shell_->navigator()->routeNames().size(), 2);
  ASSERT_EQ(OverlayHost::instance().notices(), QList<QWidget*>{banner});

  clickInWindow(banner->findChild<QToolButton*>("reminderClose"));
  EXPECT_TRUE(runUntil([] { return OverlayHost::instance().notices().isEmpty(); }));
}

// Twelve banners due at once were stacked past an 800 px window's bottom
// over the app bar: four closed after their time without being seen.
TEST_F(ReminderNoticeTest, TwelveBannersDueAtOnceAreEachInViewBelowTheAppBarForTheirWholeTime) {
  const struct Restore {
    TimeLimits saved = TimeLimits::current();
    ~Restore() { TimeLimits::current() = saved; }
  } restore;
  TimeLimits::current().reminderBannerMs = 1500;
  RecordingNotifier desktop(false);
  scheduler().setFallbackPresenter(&showReminderBanner);
  openWindow(QSize(500, 800));
  waitForAnimations(shell_);
  const auto* bar = shell_->navigator()->topPage()->findChild<MyAppBar*>();
  const int barBottom = bar->mapTo(shell_, QPoint(0, bar->height())).y();
  ASSERT_GE(barBottom, 70);
  for (int i = 0; i < 12; ++i) {
    scheduler().schedule({100 + i, now_.addSecs(60), QString("Task %1").arg(i), "Due now"});
  }
  now_ = now_.addSecs(120);
  scheduler().checkDue();
  EXPECT_GT(OverlayHost::instance().waitingNotices(), 0) << "not all fit in 800 px";

  // Each title's banner: seen in view, never out of it while shown, then gone.
  std::map<QString, QPointer<QWidget>> seen;
  QStringList outOfView;
  const bool allShownAndGone = runUntil(
      [&] {
        for (QWidget* banner : OverlayHost::instance().notices()) {
          if (!banner->isVisible()) {
            continue;
          }
          const QString title = banner->findChild<QLabel*>("reminderTitle")->text();
          const QRect place(banner->mapTo(shell_, QPoint(0, 0)), banner->size());
          if (!shell_->rect().contains(place) || place.top() < barBottom) {
            outOfView << title;
          }
          seen.emplace(title, banner);
        }
        if (seen.size() < 12) {
          return false;
        }
        return std::all_of(seen.begin(), seen.end(), [](const auto& s) { return !s.second; });
      },
      30000);
  EXPECT_TRUE(allShownAndGone) << seen.size() << " of 12 seen";
  EXPECT_TRUE(outOfView.isEmpty()) << outOfView.join(", ").toStdString();
  EXPECT_EQ(OverlayHost::instance().waitingNotices(), 0);
}

TEST_F(ReminderNoticeTest, ANoticeGoesByItselfAtTheEndOfItsTime) {
  openWindow();
  OverlayHost::Snackbar notice;
  notice.build = [](QWidget* parent, std::function<void()>) { return new QLabel("due", parent); };
  notice.durationMs = 30;
  OverlayHost::instance().showNotice(std::move(notice));
  ASSERT_EQ(OverlayHost::instance().notices().size(), 1);
  EXPECT_TRUE(runUntil([] { return OverlayHost::instance().notices().isEmpty(); }));
}

}  // namespace

// A due reminder reaches the desktop's notification service: a recording
// service of the test's own on a private session bus gets the task's name as
// the summary and its notes as the body, as plain text whatever the service
// reads; a bus without the service leaves the reminder to the window.
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kServicePath = QStringLiteral("/org/freedesktop/Notifications");

// The notification service as a desktop runs it, recording what it is asked
// to show. D-Bus may call it from its own thread.
class RecordingService : public QDBusVirtualObject {
 public:
  struct Shown {
    QString summary;
    QString body;
  };
  // `holdAnswers`: a slow service, which shows each message at once but
  // answers Notify only when answerHeld() is called.
  explicit RecordingService(QStringList capabilities, bool holdAnswers = false)
      : capabilities_(std::move(capabilities)), holdAnswers_(holdAnswers) {}

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() == QLatin1String("GetCapabilities")) {
      connection.send(message.createReply(QVariant(capabilities_)));
      return true;
    }
    QMutexLocker lock(&mutex_);
    if (message.member() == QLatin1String("Notify") && message.arguments().size() == 8) {
      shown_.push_back(
          {message.arguments().at(3).toString(), message.arguments().at(4).toString()});
      const QDBusMessage reply = message.createReply(QVariant(uint(shown_.size())));
      if (holdAnswers_) {
        message.setDelayedReply(true);
        held_.push_back(reply);
      } else {
        connection.send(reply);
      }
      return true;
    }
    if (message.member() == QLatin1String("CloseNotification") && message.arguments().size() == 1) {
      closed_.push_back(message.arguments().at(0).toUInt());
      connection.send(message.createReply());
      return true;
    }
    return false;
  }
  std::vector<Shown> shown() const {
    QMutexLocker lock(&mutex_);
    return shown_;
  }
  // The ids of the messages taken back.
  std::vector<uint> closed() const {
    QMutexLocker lock(&mutex_);
    return closed_;
  }
  // Sends the answers held back, late.
  void answerHeld(const QDBusConnection& connection) {
    QMutexLocker lock(&mutex_);
    for (const QDBusMessage& reply : std::exchange(held_, {})) {
      connection.send(reply);
    }
  }
  // The messages still on the desktop.
  std::size_t onDesktop() const { return shown().size() - closed().size(); }

 private:
  const QStringList capabilities_;
  const bool holdAnswers_;
  mutable QMutex mutex_;
  std::vector<Shown> shown_;
  std::vector<uint> closed_;
  std::vector<QDBusMessage> held_;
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
    // A bus of the test's own, never the desktop's session bus: the notifier
    // is given its address, as the application gives it the session bus's.
    daemon_.start(daemon, {"--session", "--print-address", "--nofork", "--nopidfile"});
    ASSERT_TRUE(daemon_.waitForStarted(10000));
    ASSERT_TRUE(runUntil([&] { return daemon_.canReadLine(); })) << "no bus address";
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    DesktopNotifier::setInstance(DesktopNotifier::onBus(connect("kestalon-notices-app"), 3000));
  }
  void TearDown() override {
    DesktopNotifier::setInstance(nullptr);
    for (const QString& name : connections_) {
      QDBusConnection::disconnectFromBus(name);
    }
    const QString fault = stopProcess(daemon_);
    EXPECT_TRUE(fault.isEmpty()) << "the bus daemon: " << fault.toStdString();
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
    ASSERT_TRUE(bus.registerVirtualObject(kServicePath, &service));
  }
  static QDBusConnection desktopBus() {
    return QDBusConnection(QStringLiteral("kestalon-notices-desktop"));
  }

  // A task's reminder falling due now.
  void remind(const QString& name, const QString& notes) {
    scheduler().schedule({41, now_.addSecs(60), name, notes});
    now_ = now_.addSecs(120);
    scheduler().checkDue();
  }

  QProcess daemon_;
  QString address_;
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
    ASSERT_TRUE(runUntil([&] { return !service.shown().empty(); })) << c.notes.toStdString();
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

// A service that answers after the bound: the window's banner shows the
// reminder at the bound, and the message the service showed late is taken
// back, so the reminder is shown once.
TEST_F(DesktopNoticeTest, AnAnswerAfterTheBoundLeavesOneNotice) {
  DesktopNotifier::setInstance(DesktopNotifier::onBus(connect("kestalon-notices-slow"), 300));
  RecordingService service({"body"}, true);
  serve(service);
  remind("Call Dr. Ali Hassan", "Bring the new samples");
  ASSERT_TRUE(runUntil([&] { return !service.shown().empty(); }));
  ASSERT_TRUE(runUntil([&] { return !shown_.isEmpty(); })) << "the bound passes";
  service.answerHeld(desktopBus());
  ASSERT_TRUE(runUntil([&] { return !service.closed().empty(); }));
  EXPECT_EQ(service.closed(), std::vector<uint>{1});
  runFor(100);
  EXPECT_EQ(shown_, QStringList{"Call Dr. Ali Hassan"});
  EXPECT_EQ(service.onDesktop(), 0u);
}

// Withdrawing what was shown (sign-out) closes each message the service
// showed, and one still on its way as soon as it is answered; its reminder
// never falls back to the window.
TEST_F(DesktopNoticeTest, WithdrawingClosesTheMessagesShownAndOnTheirWay) {
  RecordingService service({"body"});
  serve(service);
  scheduler().schedule({41, now_.addSecs(60), "First", ""});
  scheduler().schedule({42, now_.addSecs(60), "Second", ""});
  now_ = now_.addSecs(120);
  scheduler().checkDue();
  ASSERT_TRUE(runUntil([&] { return service.shown().size() == 2; }));
  scheduler().schedule({43, now_.addSecs(60), "Third", ""});
  now_ = now_.addSecs(120);
  scheduler().checkDue();
  scheduler().withdrawShown();  // the third is still being asked for
  ASSERT_TRUE(runUntil([&] { return service.closed().size() >= 2; }));
  runFor(100);
  EXPECT_EQ(service.shown().size(), 2u) << "the third is not sent after all";
  EXPECT_EQ(service.onDesktop(), 0u);
  EXPECT_TRUE(shown_.isEmpty()) << shown_.join(", ").toStdString();
}

TEST_F(DesktopNoticeTest, ABusWithoutTheServiceLeavesTheReminderToTheWindow) {
  remind("Call Dr. Ali Hassan", "Bring the new samples");
  EXPECT_TRUE(runUntil([&] { return !shown_.isEmpty(); }));
  EXPECT_EQ(shown_, QStringList{"Call Dr. Ali Hassan"});
}

}  // namespace
