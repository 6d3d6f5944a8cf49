/*
 * Repeats positioned writes until the whole buffer is out, since one write may take fewer bytes
 * than asked; zero progress throws.
 */
#include "vesko/file_system.h"

#include "vesko/errors.h"

namespace vesko {

void writeFully(FileHandle& file, std::uint64_t offset, const void* data, std::size_t count) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (count > 0) {
    std::size_t n = file.writeAt(offset, p, count);
    if (n == 0) {
      throw FileSystemError("Write failed: no bytes written", "", 0);
    }
    offset += n;
    p += n;
    count -= n;
  }
}

}  // namespace vesko
