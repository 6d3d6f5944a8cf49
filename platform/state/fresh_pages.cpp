#include "fresh_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Below this the faults cost less than the calls.
constexpr std::size_t kWorthIt = 256 * 1024;
// From this on the block is worth large pages.
constexpr std::size_t kLargePages = 4 * 1024 * 1024;
// How much freed memory the heap keeps at its top, and the size from which a
// block is mapped of its own (and given back when freed).
constexpr int kKeptBytes = 64 * 1024 * 1024;
constexpr int kOwnMappingBytes = 32 * 1024 * 1024;

}  // namespace

#if defined(__linux__)
namespace {

// The whole pages inside a block (none when it holds none): the pages at its ends may hold
// other blocks.
struct Pages {
  void* start = nullptr;
  std::size_t bytes = 0;
};

Pages wholePagesOf(void* data, std::size_t bytes) {
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto from = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
  const auto to = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
  if (to <= from) {
    return {};
  }
  return {reinterpret_cast<void*>(from), to - from};
}

}  // namespace
#endif

void makePagesPresent(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  if (!data || bytes < kWorthIt) {
    return;
  }
  // Only the whole pages: those at the ends a write fault would give the same anyway.
  const Pages pages = wholePagesOf(data, bytes);
  if (pages.bytes == 0) {
    return;
  }
  // An older kernel refuses either advice: the pages then come as they are written.
  if (pages.bytes >= kLargePages) {
    madvise(pages.start, pages.bytes, MADV_HUGEPAGE);
  }
  madvise(pages.start, pages.bytes, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)bytes;
#endif
}

void preferLargePages(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (!data || bytes < kLargePages) {
    return;
  }
  const Pages pages = wholePagesOf(data, bytes);
  if (pages.bytes != 0) {
    madvise(pages.start, pages.bytes, MADV_HUGEPAGE);
  }
#else
  (void)data;
  (void)bytes;
#endif
}

void keepFreedMemoryForReuse() {
#if defined(__linux__) && defined(M_TRIM_THRESHOLD)
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
#endif
}
