/*
 * Runs each detached task inside a wrapper coroutine that counts it and turns an escaping
 * exception into a printed line. The wrapper starts at once and nobody keeps its task object, so
 * its frame lives until the work ends.
 */
#include "async.h"

#include <atomic>
#include <iostream>
#include <stdexcept>

#include "session.h"

namespace {

std::atomic<int> underWay{0};

// Counts its task from its start until its frame goes.
class UnderWay {
 public:
  UnderWay() { ++underWay; }
  ~UnderWay() { --underWay; }
  UnderWay(const UnderWay&) = delete;
  UnderWay& operator=(const UnderWay&) = delete;
};

QCoro::Task<> guarded(QCoro::Task<> task) {
  // Lives in this frame, so the count drops however the task ends, by returning or by throwing.
  const UnderWay counted;
  try {
    co_await std::move(task);
  } catch (...) {
    printUncaught(std::current_exception());
  }
}

}  // namespace

void detach(QCoro::Task<> task) {
  guarded(std::move(task));
}

int detachedUnderWay() {
  return underWay;
}

QString errorText(const std::exception_ptr& error) {
  try {
    if (error) {
      std::rethrow_exception(error);
    }
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (const SessionEnded& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  // Reached for a null pointer and for a thrown type that no handler above names.
  return QStringLiteral("unknown error");
}

void printUncaught(const std::exception_ptr& error) {
  if (isSessionEnded(error)) {
    return;  // a former user's operation ending: nothing went wrong
  }
  std::cout << "Unhandled error: " << errorText(error).toStdString() << std::endl;
}
