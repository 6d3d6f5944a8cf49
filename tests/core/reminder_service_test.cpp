// Local reminders through NotificationService, on a test clock.
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTimeZone>

#include "await.h"
#include "control/notification_service.h"
#include "reminder_fixture.h"

namespace {

// Schedules and cancels through the service but looks at the scheduler beneath it, so the tests
// cover the hand-over between the two.
class ReminderServiceTest : public ReminderFixture {
 protected:
  ReminderServiceTest() : ReminderFixture(QDateTime(QDate(2026, 12, 15), QTime(9, 0))) {}

  void SetUp() override {
    service();  // made once per process; its file is replaced below
    ReminderFixture::SetUp();
  }

  static NotificationService& service() { return NotificationService::instance(); }
  void schedule(int id, int minutes) {
    // Waits for the task to finish, so the reminder is in place before a test moves the clock.
    awaitTask(service().showScheduledNotification(now_.addSecs(minutes * 60), id,
                                                  QString("task %1").arg(id), "notes"));
  }
  void advance(int minutes) {
    now_ = now_.addSecs(minutes * 60);
    scheduler().checkDue();
  }
};

TEST_F(ReminderServiceTest, FiresAtItsTimeUnlessCancelled) {
  schedule(41, 10);
  schedule(42, 20);
  awaitTask(service().cancelNotification(42));
  ASSERT_EQ(scheduler().pending().size(), 1);
  // Compared as instants, so a different time zone form of the same moment would still match.
  EXPECT_EQ(scheduler().pending().first().at.toMSecsSinceEpoch(),
            now_.addSecs(600).toMSecsSinceEpoch());

  advance(9);
  EXPECT_TRUE(shown_.isEmpty());
  // 09:39 is past the times of both reminders, so the cancelled one had its chance to show.
  advance(30);
  EXPECT_EQ(shown_, QStringList{"task 41"});
}

TEST_F(ReminderServiceTest, TrayMessagesCarryTheApplicationsIcon) {
  EXPECT_FALSE(scheduler().trayIcon().isNull());
  // An icon can be non-null and still yield no picture, so one is drawn too.
  EXPECT_FALSE(scheduler().trayIcon().pixmap(32, 32).isNull());
}

TEST_F(ReminderServiceTest, ScheduledBeforeARestartFiresAfterIt) {
  schedule(43, 60);
  scheduler().open(path_);  // the next start reads the file again
  ASSERT_EQ(scheduler().pending().size(), 1);
  advance(61);
  EXPECT_EQ(shown_, QStringList{"task 43"});
}

}  // namespace
