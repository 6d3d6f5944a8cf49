#pragma once

// Loading a box: decoding the frames of a file image into a Keystore, going on past damaged
// frames. Stateless helpers.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vesko/file_system.h"
#include "vesko/key.h"

namespace vesko {

class Keystore;
class TypeRegistry;
class VeskoImpl;

// What a load found. A damaged stretch is one or more frames that are cut short or fail their
// check sum; the load goes on at the next frame whose length and check sum hold.
struct LoadReport {
  // The frames of the damaged stretches (a stretch whose frames cannot be told apart counts
  // once).
  std::size_t unreadFrames = 0;
  // The offset of the first damaged byte, -1 when every frame was whole.
  std::int64_t firstDamage = -1;
  // A whole frame was read after a damaged stretch: the damage is not just a cut-off end.
  bool framesAfterDamage = false;
  // The keys whose last frame in the file was damaged and wrote a value, in key order: each
  // record is as its frames before left it, or gone when it had none.
  std::vector<Key> damagedKeys;
  // Some damaged bytes could not be told as frames with a readable key: records may have gone
  // unread that damagedKeys does not name.
  bool keysUnknown = false;

  bool whole() const { return firstDamage < 0; }
  friend bool operator==(const LoadReport&, const LoadReport&) = default;
};

struct FrameHelper {
  // Decodes every whole frame of the bytes into the keystore, without announcements, skipping
  // damaged stretches. A whole frame that cannot be decoded throws.
  static LoadReport framesFromBytes(const std::uint8_t* bytes,
                                    std::size_t length,
                                    Keystore& keystore,
                                    const TypeRegistry& registry,
                                    VeskoImpl* engine = nullptr);
};

struct FrameIoHelper {
  static constexpr std::size_t kBlockSize = 1 << 20;

  // The same for a whole file, read in blocks of `blockSize` bytes (grown for larger frames);
  // from the first damage on, the rest of the file is read at once to search it.
  static LoadReport framesFromFile(FileHandle& file,
                                   Keystore& keystore,
                                   const TypeRegistry& registry,
                                   VeskoImpl* engine = nullptr,
                                   std::size_t blockSize = kBlockSize);
};

}  // namespace vesko
