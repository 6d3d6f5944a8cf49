#pragma once

// Loading a box: decoding the frames of a file image into a Keystore. Stateless helpers.

#include <cstddef>
#include <cstdint>

#include "vesko/file_system.h"

namespace vesko {

class Keystore;
class TypeRegistry;
class VeskoImpl;

struct FrameHelper {
  // Decodes every frame of the bytes into the keystore, without announcements. Returns the
  // offset of the first frame that is cut short or fails its check sum (the recovery offset),
  // or -1 when every frame was whole. A whole frame that cannot be decoded throws.
  static std::int64_t framesFromBytes(const std::uint8_t* bytes,
                                      std::size_t length,
                                      Keystore& keystore,
                                      const TypeRegistry& registry,
                                      VeskoImpl* engine = nullptr);
};

struct FrameIoHelper {
  static constexpr std::size_t kBlockSize = 1 << 20;

  // The same for a whole file, read in blocks of `blockSize` bytes (grown for larger frames).
  static std::int64_t framesFromFile(FileHandle& file,
                                     Keystore& keystore,
                                     const TypeRegistry& registry,
                                     VeskoImpl* engine = nullptr,
                                     std::size_t blockSize = kBlockSize);
};

}  // namespace vesko
