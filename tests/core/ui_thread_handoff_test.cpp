// Work handed to a pool thread: its result, or its error, comes back to the awaiting coroutine
// on the UI thread.
#include <gtest/gtest.h>

#include <QThread>
#include <stdexcept>

#include "await.h"
#include "state/off_ui_thread.h"

namespace {

struct Ran {
  QThread* workThread = nullptr;
  QThread* resumedOn = nullptr;
};

QCoro::Task<Ran> runOffUiThread(bool fail) {
  Ran ran;
  auto work = [fail]() -> QThread* {
    if (fail) {
      throw std::runtime_error("the work failed");
    }
    return QThread::currentThread();
  };
  ran.workThread = co_await offUiThread(work);
  ran.resumedOn = QThread::currentThread();
  co_return ran;
}

TEST(OffUiThread, RunsOnAPoolThreadAndResumesOnTheUiThread) {
  const Ran ran = awaitTask(runOffUiThread(false));
  EXPECT_NE(ran.workThread, QThread::currentThread());
  EXPECT_EQ(ran.resumedOn, QThread::currentThread());
}

TEST(OffUiThread, AnErrorOfTheWorkIsThrownToTheAwaiter) {
  try {
    awaitTask(runOffUiThread(true));
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "the work failed");
  }
}

}  // namespace
