// How a due reminder reaches the user: a desktop notification with the task's
// name and notes, or, on a desktop without the service, an opaque banner in
// the window that a back or a snackbar does not take away.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "await.h"
#include "control/notification_service.h"
#include "model/function/reminder_banner.h"
#include "model/function/snack_exception.h"
#include "model/theme/apptheme.h"
#include "recording_notifier.h"
#include "reminder_fixture.h"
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

  // The application's shell on a form over "/home".
  void openWindow() {
    window_ = std::make_unique<QWidget>();
    auto* navigator = new Navigator(
        {{"/home", [] { return new QWidget; }}, {"/form", [] { return new QWidget; }}});
    shell_ = new AppShell(navigator, window_.get());
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shell_);
    window_->resize(600, 500);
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

TEST_F(ReminderNoticeTest, ANoticeGoesByItselfAtTheEndOfItsTime) {
  openWindow();
  OverlayHost::Snackbar notice;
  notice.build = [](QWidget* parent, std::function<void()>) { return new QLabel("due", parent); };
  notice.durationMs = 30;
  OverlayHost::instance().showNotice(std::move(notice));
  ASSERT_EQ(OverlayHost::instance().notices().size(), 1);
  EXPECT_TRUE(runUntil([] { return OverlayHost::instance().notices().isEmpty(); }, 2000));
}

}  // namespace
