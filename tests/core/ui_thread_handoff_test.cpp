// Work handed off the UI thread: its result, or its error, comes back to the awaiting coroutine
// on the UI thread; work shared out between threads.
#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "await.h"
#include "state/in_parts.h"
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

namespace {

// Work shared out: every piece is done once, and of several failing pieces the error of the first
// is the one thrown, as a single pass would have met it.
TEST(InParts, DoesEveryPieceOnceAndThrowsTheFirstFailure) {
  std::vector<std::atomic<int>> done(5000);
  inParts(done.size(), 256, [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
      ++done[i];
    }
  });
  EXPECT_TRUE(std::all_of(done.begin(), done.end(), [](const auto& n) { return n == 1; }));

  try {
    inParts(5000, 256, [](std::size_t first, std::size_t end) {
      for (std::size_t i = first; i < end; ++i) {
        if (i == 4100 || i == 2600) {
          throw std::runtime_error(std::to_string(i));
        }
      }
    });
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "2600");
  }
}

// Shared out from every thread of the global pool at once: no share waits for a thread that
// is itself waiting, and every share is done.
TEST(InParts, EndsWhenEveryThreadOfThePoolSharesOutAtOnce) {
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int callers = pool.maxThreadCount();
  std::atomic<int> ended{0};
  std::atomic<long> pieces{0};
  for (int i = 0; i < callers; ++i) {
    pool.start([&] {
      inParts(5000, 64, [&](std::size_t first, std::size_t end) {
        pieces += static_cast<long>(end - first);
      });
      ++ended;
    });
  }
  EXPECT_TRUE(pool.waitForDone(60000));
  EXPECT_EQ(ended, callers);
  EXPECT_EQ(pieces, 5000L * callers);
}

}  // namespace
