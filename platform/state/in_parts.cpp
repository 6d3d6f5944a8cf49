#include "in_parts.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <exception>
#include <vector>

namespace {

constexpr std::size_t kMaxParts = 8;

}  // namespace

void inParts(std::size_t items,
             std::size_t perPart,
             const std::function<void(std::size_t first, std::size_t end)>& part) {
  // More ranges than cores would only wait for one another.
  const std::size_t most = std::clamp<std::size_t>(
      static_cast<std::size_t>(std::max(1, QThread::idealThreadCount())), 1, kMaxParts);
  const std::size_t parts =
      std::clamp<std::size_t>(items / std::max<std::size_t>(perPart, 1), 1, most);
  const std::size_t size = (items + parts - 1) / parts;
  std::vector<std::exception_ptr> errors(parts);
  const auto run = [&](std::size_t index) {
    try {
      part(std::min(items, index * size), std::min(items, (index + 1) * size));
    } catch (...) {
      errors[index] = std::current_exception();
    }
  };
  QSemaphore done;
  for (std::size_t index = 1; index < parts; ++index) {
    QThreadPool::globalInstance()->start([&run, &done, index] {
      run(index);
      done.release();
    });
  }
  run(0);
  done.acquire(static_cast<int>(parts - 1));
  for (const std::exception_ptr& error : errors) {
    if (error) {
      std::rethrow_exception(error);
    }
  }
}
