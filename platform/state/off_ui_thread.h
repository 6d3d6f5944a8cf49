#pragma once

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <QElapsedTimer>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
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
  // The result is moved out of a holder of its own: a future hands its results out as copies,
  // and a copy of a long list (or its freeing with the future) would be made on the UI thread.
  auto promise = std::make_shared<QPromise<void>>();
  auto result = std::make_shared<std::optional<Result>>();
  QFuture<void> future = promise->future();
  promise->start();
  offUiThreadPool().start([promise, result, work = std::move(work)]() mutable {
    try {
      result->emplace(work());
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  co_await future;  // throws what `work` threw
  if (!*result) {
    // Dropped unrun as the application went.
    throw std::runtime_error("The work was dropped before it ran.");
  }
  co_return std::move(**result);
}

// Lets `value` go on the thread of offUiThread: freeing a long list (thousands of records of
// texts) held the UI thread as its screen went. `value` holds plain data that any thread may
// free (texts, numbers, records of them; no widget, pixmap or object of the UI thread).
template <class T>
void releaseOffUiThread(T value) {
  offUiThreadPool().start(
      [held = std::make_shared<T>(std::move(value))]() mutable { held.reset(); });
}

// Long work that must stay on the UI thread (writing a box, filling a widget's model) done in
// slices between its events: the work asks over() as it goes and, once the slice has run its
// time, awaits nextTurn(), which resumes it after the events queued meanwhile (input, paints)
// with a new slice. UI thread only.
class UiSlices {
 public:
  // Well inside a frame, so that a slice with what follows it in the same turn stays in one.
  static constexpr int kSliceMs = 8;

  UiSlices() { clock_.start(); }
  bool over() const { return clock_.hasExpired(kSliceMs); }
  QCoro::Task<> nextTurn();

 private:
  QElapsedTimer clock_{};
};
