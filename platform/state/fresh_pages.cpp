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

void makePagesPresent(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  if (!data || bytes < kWorthIt) {
    return;
  }
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // Only the whole pages inside the block: the pages at its ends may hold
  // other blocks, which a write fault would give the same anyway.
  const auto from = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
  const auto to = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
  if (to <= from) {
    return;
  }
  auto* start = reinterpret_cast<void*>(from);
  // An older kernel refuses either advice: the pages then come as they are written.
  if (to - from >= kLargePages) {
    madvise(start, to - from, MADV_HUGEPAGE);
  }
  madvise(start, to - from, MADV_POPULATE_WRITE);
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
