#pragma once

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <type_traits>

// Runs `work` off the UI thread and resumes the awaiting coroutine on its own
// thread with what `work` returned; an exception of `work` is thrown there. For work that
// would hold up a frame (decoding a long answer, building a table of it). `work` runs while
// the UI thread goes on: it gets copies of what it reads and touches no widget, no object of
// the UI thread and no state that the UI thread may change meanwhile. The result is handed
// over whole; it must not be a void. The work runs on one thread kept for the
// process (offUiThreadPool), whose font engines and glyph caches stay warm from
// one long table to the next.
QThreadPool& offUiThreadPool();

template <class Work, class Result = std::invoke_result_t<Work&>>
QCoro::Task<Result> offUiThread(Work work) {
  static_assert(!std::is_void_v<Result>, "offUiThread hands a result back");
  auto promise = std::make_shared<QPromise<Result>>();
  QFuture<Result> future = promise->future();
  promise->start();
  offUiThreadPool().start([promise, work = std::move(work)]() mutable {
    try {
      promise->addResult(work());
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  co_return co_await future;
}
