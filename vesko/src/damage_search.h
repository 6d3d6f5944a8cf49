#pragma once

// Finding the frames after a damaged one in a file image, and telling which records a damaged
// stretch held. Works on bytes that it does not own and that must outlive it; one thread, one
// load.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "vesko/key.h"

namespace vesko {

class TypeRegistry;

// One frame of a damaged stretch whose key could be read.
struct DamagedFrame {
  Key key;
  // The frame held no value: it deleted the key.
  bool deletion = false;
};

// What a damaged stretch of the file held, as far as its bytes still tell.
struct DamagedStretch {
  // The frames it is made of (at least one).
  std::size_t frames = 0;
  // Its frames whose key could be read, in file order.
  std::vector<DamagedFrame> keyed;
  // Every byte of the stretch belongs to a frame whose key could be read.
  bool told = true;
};

class DamageSearch {
 public:
  // `bytes` hold the file from some frame start to its end, which is `fileLength` bytes long;
  // offsets are counted from bytes[0]. The bound on check sums is set by the file's length, so
  // that searching the whole file and searching what follows its first damage go alike.
  // `registry` tells the record types that can be read.
  DamageSearch(const std::uint8_t* bytes,
               std::size_t length,
               std::uint64_t fileLength,
               const TypeRegistry& registry);

  // The offset after the damaged frame at `damaged` where reading goes on: the next frame whose
  // length and check sum hold, or a frame whose lengths lead to the end as a frame's do, though
  // its own check sum fails (a second damaged frame, which is searched past in its turn); the
  // end when there is none within the bound on check sums.
  std::size_t next(std::size_t damaged);

  // The frames, and the keys they name, of the damaged bytes from `start` to `end`.
  DamagedStretch describe(std::size_t start, std::size_t end) const;

 private:
  // The length of a frame that could begin at `at` (length, key and value tag that fit), or 0.
  std::uint32_t plausibleAt(std::size_t at) const;
  // The same for the frame at `p`, `left` bytes before the end; sets `valueAt` to where its
  // value would begin, counted from `p`, when it gives a length.
  std::uint32_t likelyFrame(const std::uint8_t* p, std::size_t left, std::size_t& valueAt) const;
  // The end of the frame at `at` as its key and its value's tags and counts give it, when that
  // lies within `limit`.
  std::optional<std::size_t> structuralEnd(std::size_t at, std::size_t limit) const;
  enum class Fill { kFilled, kNotFilled, kUnsure };
  // Whether the value of the likely frame of `frame` bytes at `at`, which begins `valueAt`
  // bytes into it, ends by its tags and counts exactly at the frame's check sum (or there is
  // none), as the writer writes frames; unsure when that depends on a record's layout.
  Fill fillOf(std::size_t at, std::size_t valueAt, std::uint32_t frame) const;
  // Whether the lengths from `at` on lead, frame by frame, exactly to the end of the bytes.
  bool chainReachesEnd(std::size_t at);
  // Whether the frame of `frame` bytes at `at` has a matching check sum, when `budget` still
  // covers it (and then takes it from the budget).
  bool sumHolds(std::size_t at, std::uint32_t frame, std::uint64_t& budget) const;
  // The offset where the length fields from `at` on stop leading to frames within `end`, and
  // how many frames they led through.
  std::size_t lengthChain(std::size_t at, std::size_t end, std::size_t& frames) const;
  // Adds the frames that the length fields lead through from `at` exactly to `end`.
  void tellFrames(std::size_t at, std::size_t end, DamagedStretch& stretch) const;
  // The key of the frame at `at` whose bytes end at `end`, when it can be read. `whole`: `end`
  // is the frame's end, check sum included, and `deletion` then tells whether it holds no value.
  std::optional<Key> keyOf(std::size_t at, std::size_t end, bool whole, bool& deletion) const;

  const std::uint8_t* bytes_;
  std::size_t length_;
  // The value tags that can be read: the format's and those of registered record types.
  std::array<bool, 256> usable_{};
  // The bytes left to sum, over the whole load: for candidates whose lengths lead to the end,
  // as a frame's do, and for the others (frames before a second damage that cut their chain).
  std::uint64_t chained_;
  std::uint64_t alone_;
  // One bit per offset: whether its chain is known yet, and whether it reaches the end. Made at
  // the first chain followed.
  std::vector<std::uint64_t> known_;
  std::vector<std::uint64_t> reaches_;
  std::vector<std::size_t> path_;
};

}  // namespace vesko
