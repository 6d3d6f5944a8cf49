#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QStringList>

#include "services/reminder_scheduler.h"
#include "temp_home.h"

// The process-wide reminder layer on a test clock, its file in a temporary
// home, and the titles shown by its fallback presenter.
class ReminderFixture : public ::testing::Test {
 protected:
  explicit ReminderFixture(QDateTime start) : now_(std::move(start)) {}

  void SetUp() override {
    scheduler().setClock([this] { return now_; });
    scheduler().setFallbackPresenter(
        [this](const QString& title, const QString&) { shown_ << title; });
    path_ = QDir(home_.path()).filePath("reminders.json");
    scheduler().open(path_);
  }
  void TearDown() override {
    for (const auto& reminder : scheduler().pending()) {
      scheduler().cancel(reminder.id);
    }
    scheduler().setClock([] { return QDateTime::currentDateTimeUtc(); });
    scheduler().setFallbackPresenter(nullptr);
  }

  static ReminderScheduler& scheduler() { return ReminderScheduler::instance(); }

  TempHome home_;
  QString path_;
  QDateTime now_;
  QStringList shown_;
};
