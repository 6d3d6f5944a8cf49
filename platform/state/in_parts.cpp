#include "in_parts.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kMaxParts = 8;

// Shared with the helpers, which may start only after the work is done and
// the caller has returned: they then find no range left and touch nothing else.
struct Shares {
  std::size_t items = 0;
  std::size_t size = 0;
  std::size_t ranges = 0;
  const std::function<void(std::size_t, std::size_t)>* part = nullptr;
  std::atomic<std::size_t> next{0};
  std::vector<std::exception_ptr> errors;
  QSemaphore done;

  // Takes ranges until none is left.
  void work() {
    for (std::size_t index = next++; index < ranges; index = next++) {
      try {
        (*part)(index * size, std::min(items, (index + 1) * size));
      } catch (...) {
        errors[index] = std::current_exception();
      }
      done.release();
    }
  }
};

// Threads of our own: Qt's raster engine shares out its fills over the global pool and the
// UI thread's paint waits for them, so it would wait behind a long sort's parts.
QThreadPool& helperPool() {
  static QThreadPool* pool = [] {
    auto* made = new QThreadPool;  // lives until the process ends
    made->setMaxThreadCount(static_cast<int>(kMaxParts));
    return made;
  }();
  return *pool;
}

}  // namespace

void inParts(std::size_t items,
             std::size_t perPart,
             const std::function<void(std::size_t first, std::size_t end)>& part) {
  if (items == 0) {
    return;
  }
  // More helpers than cores would only wait for one another.
  const std::size_t most = std::clamp<std::size_t>(
      static_cast<std::size_t>(std::max(1, QThread::idealThreadCount())), 1, kMaxParts);
  auto shares = std::make_shared<Shares>();
  shares->items = items;
  shares->size = std::max<std::size_t>(perPart, 1);
  shares->ranges = (items + shares->size - 1) / shares->size;
  shares->part = &part;
  shares->errors.resize(shares->ranges);
  // Ranges are taken one at a time as each thread gets to them, so a thread
  // that is held up (the machine is busy) leaves its share to the others.
  const std::size_t helpers = std::min(shares->ranges, most) - 1;
  for (std::size_t i = 0; i < helpers; ++i) {
    helperPool().start([shares] { shares->work(); });
  }
  shares->work();
  shares->done.acquire(static_cast<int>(shares->ranges));
  for (const std::exception_ptr& error : shares->errors) {
    if (error) {
      std::rethrow_exception(error);
    }
  }
}
