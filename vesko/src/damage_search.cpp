#include "damage_search.h"

#include <algorithm>
#include <string_view>

#include "utf8.h"
#include "vesko/crc32.h"
#include "vesko/format.h"
#include "vesko/type_registry.h"

namespace vesko {
namespace {

// The smallest whole frame: the deletion of an empty text key.
constexpr std::uint32_t kSmallestFrame = format::kLengthFieldSize + 2 + format::kCrcSize;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool bitAt(const std::vector<std::uint64_t>& bits, std::size_t at) {
  return (bits[at >> 6] >> (at & 63)) & 1;
}

void setBit(std::vector<std::uint64_t>& bits, std::size_t at) {
  bits[at >> 6] |= std::uint64_t{1} << (at & 63);
}

// Walks a value by its tags and counts only, as the reader would read it, without decoding
// numbers or texts: a damaged frame whose length field is wrong still tells its end this way.
class ValueWalk {
 public:
  // `steps`: the values and texts it may walk through before it gives up.
  ValueWalk(const std::uint8_t* bytes, std::size_t limit, std::size_t steps = kNone)
      : bytes_(bytes), limit_(limit), steps_(steps) {}

  // A record was met: its layout is the adapter's, which the walk only guesses.
  bool metRecord() const { return metRecord_; }

  // The offset after the value at `at`, or kNone when it does not fit before the limit (or
  // takes more steps than it may).
  std::size_t end(std::size_t at, int depth = 0) const {
    if (at >= limit_ || depth > format::kMaxNestingDepth || steps_-- == 0) {
      return kNone;
    }
    const std::uint8_t tag = bytes_[at++];
    switch (tag) {
      case format::kTagNull:
        return at;
      case format::kTagInt:
      case format::kTagDouble:
      case format::kTagDateTime:
        return skip(at, 8);
      case format::kTagDateTimeWithTimezone:
        return skip(at, 9);
      case format::kTagBool:
        return skip(at, 1);
      case format::kTagString:
      case format::kTagByteList:
      case format::kTagBoolList:
        return counted(at, 1);
      case format::kTagIntList:
      case format::kTagDoubleList:
        return counted(at, 8);
      case format::kTagBigInt:
        return at < limit_ ? skip(at + 1, bytes_[at]) : kNone;
      case format::kTagStringList:
        return each(at, format::kMinTextSize,
                    [&](std::size_t p) { return steps_-- == 0 ? kNone : counted(p, 1); });
      case format::kTagList:
        return each(at, format::kMinValueSize, [&](std::size_t p) { return end(p, depth + 1); });
      case format::kTagMap:
        return each(at, format::kMinMapEntrySize, [&](std::size_t p) {
          std::size_t key = end(p, depth + 1);
          return key == kNone ? kNone : end(key, depth + 1);
        });
      case format::kTagVeskoList:
        return veskoList(at);
      default:
        break;
    }
    if (tag < format::kUserTypeIdOffset) {
      return kNone;
    }
    // A record as the application's adapters write it: a field count, then for every field its
    // index (0, 1, 2 and on) and its value.
    metRecord_ = true;
    if (at >= limit_) {
      return kNone;
    }
    const std::size_t fields = bytes_[at++];
    for (std::size_t index = 0; index < fields && at != kNone; ++index) {
      at = at < limit_ && bytes_[at] == index ? end(at + 1, depth + 1) : kNone;
    }
    return at;
  }

 private:
  std::size_t skip(std::size_t at, std::size_t n) const {
    return at <= limit_ && n <= limit_ - at ? at + n : kNone;
  }
  // A count, then that many elements of `size` bytes.
  std::size_t counted(std::size_t at, std::size_t size) const {
    if (skip(at, 4) == kNone) {
      return kNone;
    }
    const std::size_t count = format::loadU32(bytes_ + at);
    at += 4;
    return count <= (limit_ - at) / size ? at + count * size : kNone;
  }
  // A count, then that many elements of at least `least` bytes, each ending where `one` says.
  template <class One>
  std::size_t each(std::size_t at, std::size_t least, One&& one) const {
    if (skip(at, 4) == kNone) {
      return kNone;
    }
    std::size_t count = format::loadU32(bytes_ + at);
    at += 4;
    if (count > (limit_ - at) / least) {
      return kNone;
    }
    for (; count > 0 && at != kNone; --count) {
      at = one(at);
    }
    return at;
  }
  std::size_t veskoList(std::size_t at) const {
    if (skip(at, 5) == kNone) {
      return kNone;
    }
    std::size_t count = format::loadU32(bytes_ + at);
    at = skip(at + 5, bytes_[at + 4]);
    if (at == kNone || count > (limit_ - at) / format::kMinKeySize) {
      return kNone;
    }
    for (; count > 0 && at != kNone; --count) {
      if (at >= limit_) {
        return kNone;
      }
      if (bytes_[at] == format::kKeyTagInt) {
        at = skip(at + 1, 4);
      } else if (bytes_[at] == format::kKeyTagString && at + 1 < limit_) {
        at = skip(at + 2, bytes_[at + 1]);
      } else {
        return kNone;
      }
    }
    return at;
  }

  const std::uint8_t* bytes_;
  std::size_t limit_;
  mutable std::size_t steps_;
  mutable bool metRecord_ = false;
};

// Per value tag: the bytes after the tag of a value of a fixed size, or -1.
constexpr std::array<int, 256> kFixedPayload = [] {
  std::array<int, 256> sizes{};
  sizes.fill(-1);
  sizes[format::kTagNull] = 0;
  sizes[format::kTagInt] = 8;
  sizes[format::kTagDouble] = 8;
  sizes[format::kTagBool] = 1;
  sizes[format::kTagDateTime] = 8;
  sizes[format::kTagDateTimeWithTimezone] = 9;
  return sizes;
}();

// Per value tag: the size of each element of a kind that is a count and its elements, or 0.
constexpr std::array<int, 256> kCountedElement = [] {
  std::array<int, 256> sizes{};
  sizes[format::kTagString] = 1;
  sizes[format::kTagByteList] = 1;
  sizes[format::kTagBoolList] = 1;
  sizes[format::kTagIntList] = 8;
  sizes[format::kTagDoubleList] = 8;
  return sizes;
}();

// The steps a candidate's value may take to show that it fills its frame: plenty for a record
// of a few hundred fields and entries, and few enough that the false frame starts of a large
// stretch, whose values are mostly short nonsense, cost little each.
constexpr std::size_t kFillSteps = 1024;

// Where the value of the frame at `at` begins, after its key, or kNone when the key does not
// fit before `limit`.
std::size_t valueStart(const std::uint8_t* bytes, std::size_t at, std::size_t limit) {
  const std::size_t keyAt = at + format::kLengthFieldSize;
  if (keyAt >= limit) {
    return kNone;
  }
  std::size_t valueAt = kNone;
  if (bytes[keyAt] == format::kKeyTagInt) {
    valueAt = keyAt + 5;
  } else if (bytes[keyAt] == format::kKeyTagString && keyAt + 1 < limit) {
    valueAt = keyAt + 2 + bytes[keyAt + 1];
  }
  return valueAt <= limit ? valueAt : kNone;
}

}  // namespace

DamageSearch::DamageSearch(const std::uint8_t* bytes,
                           std::size_t length,
                           std::uint64_t fileLength,
                           const TypeRegistry& registry)
    : bytes_(bytes),
      length_(length),
      chained_(2 * fileLength + (1u << 20)),
      alone_(fileLength / 2 + (1u << 20)) {
  // Records of a type without an adapter cannot be read: inside a list of numbers most bytes
  // would otherwise pass for the tag of one.
  for (int tag = 0; tag < 256; ++tag) {
    usable_[static_cast<std::size_t>(tag)] =
        tag <= format::kTagVeskoList ||
        (tag >= format::kTagDateTime && tag <= format::kTagDateTimeWithTimezone) ||
        (tag >= format::kUserTypeIdOffset && registry.findAdapterForTypeId(tag) != nullptr);
  }
}

inline std::uint32_t DamageSearch::likelyFrame(const std::uint8_t* p,
                                               std::size_t left,
                                               std::size_t& valueAt) const {
  if (left < kSmallestFrame) {
    return 0;
  }
  // Most offsets fail on their length or their key tag, tested first.
  const std::uint32_t length = format::loadU32(p);
  if (length - kSmallestFrame > left - kSmallestFrame ||
      p[format::kLengthFieldSize] > format::kKeyTagString) {
    return 0;
  }
  valueAt = p[format::kLengthFieldSize] == format::kKeyTagInt
                ? format::kLengthFieldSize + 5
                : format::kLengthFieldSize + 2 + p[format::kLengthFieldSize + 1];
  const std::size_t crcAt = length - format::kCrcSize;
  if (valueAt > crcAt || (valueAt < crcAt && !usable_[p[valueAt]])) {
    return 0;
  }
  return length;
}

std::uint32_t DamageSearch::plausibleAt(std::size_t at) const {
  std::size_t valueAt;
  return likelyFrame(bytes_ + at, length_ - at, valueAt);
}

std::optional<std::size_t> DamageSearch::structuralEnd(std::size_t at, std::size_t limit) const {
  if (limit < format::kCrcSize) {
    return std::nullopt;
  }
  const std::size_t valueLimit = limit - format::kCrcSize;
  const std::size_t valueAt = valueStart(bytes_, at, valueLimit);
  if (valueAt == kNone) {
    return std::nullopt;
  }
  const std::size_t valueEnd = ValueWalk(bytes_, valueLimit).end(valueAt);
  if (valueEnd == kNone) {
    return std::nullopt;
  }
  return valueEnd + format::kCrcSize;
}

DamageSearch::Fill DamageSearch::fillOf(std::size_t at,
                                        std::size_t valueAt,
                                        std::uint32_t frame) const {
  // Relative to the frame's start, as likelyFrame gives them.
  const std::size_t valueLimit = frame - format::kCrcSize;
  if (valueAt == valueLimit) {
    return Fill::kFilled;
  }
  const std::uint8_t* value = bytes_ + at + valueAt;
  const std::size_t payload = valueLimit - valueAt - 1;
  // The kinds of a fixed size or a count of elements of one size, without a walk: a false
  // start inside a list of numbers mostly holds one of these.
  if (const int fixed = kFixedPayload[value[0]]; fixed >= 0) {
    return payload == static_cast<std::size_t>(fixed) ? Fill::kFilled : Fill::kNotFilled;
  }
  if (const int element = kCountedElement[value[0]]; element > 0) {
    return payload >= 4 && payload - 4 == std::uint64_t{format::loadU32(value + 1)} *
                                              static_cast<std::uint64_t>(element)
               ? Fill::kFilled
               : Fill::kNotFilled;
  }
  ValueWalk walk(bytes_, at + valueLimit, kFillSteps);
  if (walk.end(at + valueAt) == at + valueLimit) {
    return Fill::kFilled;
  }
  return walk.metRecord() ? Fill::kUnsure : Fill::kNotFilled;
}

bool DamageSearch::chainReachesEnd(std::size_t at) {
  if (known_.empty()) {
    known_.assign(length_ / 64 + 1, 0);
    reaches_.assign(length_ / 64 + 1, 0);
  }
  // Every offset is followed once over the whole load: a chain that meets one already followed
  // takes its answer, so the false frame starts of a list of numbers, whose chains run through
  // the list side by side, cost a few bytes each rather than the list's length.
  path_.clear();
  std::size_t x = at;
  bool reaches;
  for (;;) {
    if (x == length_) {
      reaches = true;
      break;
    }
    if (bitAt(known_, x)) {
      reaches = bitAt(reaches_, x);
      break;
    }
    const std::uint32_t frame = plausibleAt(x);
    if (frame == 0) {
      setBit(known_, x);
      reaches = false;
      break;
    }
    path_.push_back(x);
    x += frame;
  }
  for (std::size_t y : path_) {
    setBit(known_, y);
    if (reaches) {
      setBit(reaches_, y);
    }
  }
  return reaches;
}

bool DamageSearch::sumHolds(std::size_t at, std::uint32_t frame, std::uint64_t& budget) const {
  const std::size_t summed = frame - format::kCrcSize;
  if (summed > budget) {
    return false;
  }
  budget -= summed;
  return format::loadU32(bytes_ + at + summed) == Crc32::compute(bytes_, at, summed);
}

std::size_t DamageSearch::next(std::size_t damaged) {
  // First where the damaged frame itself says it ends: by its length field and by its value's
  // tags and counts, which a damaged length field leaves as they were; the earlier first.
  std::size_t ends[2];
  std::size_t guesses = 0;
  if (length_ - damaged >= format::kLengthFieldSize) {
    const std::uint32_t length = format::loadU32(bytes_ + damaged);
    if (length >= format::kMinFrameLength && length <= length_ - damaged) {
      ends[guesses++] = damaged + length;
    }
  }
  if (std::optional<std::size_t> end = structuralEnd(damaged, length_)) {
    ends[guesses++] = *end;
  }
  // Both say the same: the frame ends there beyond doubt, and a frame there whose lengths lead
  // to the end is a second damaged one when its check sum fails.
  const bool agreed = guesses == 2 && ends[0] == ends[1];
  std::sort(ends, ends + guesses);
  for (std::size_t i = 0; i < guesses; ++i) {
    const std::size_t end = ends[i];
    if (end == length_) {
      return end;
    }
    const std::uint32_t frame = plausibleAt(end);
    if (frame != 0 && (sumHolds(end, frame, chained_) || (agreed && chainReachesEnd(end)))) {
      return end;
    }
  }
  // Then byte by byte. A likely frame start is passed over unless its value fills it exactly,
  // as the writer writes a frame, which its first few bytes mostly disprove; a record's layout
  // is its adapter's, so a record that does not fill its frame as the application's adapters
  // would is left to its chain. A candidate is summed only when its bound allows; one whose
  // lengths lead to the end has the larger bound, as the frames of the file have: a stretch
  // full of false frame starts (a list of numbers, random bytes) cannot use it up before the
  // true one. The others are frames before a second damage that cuts their chain.
  for (std::size_t p = damaged + 1; length_ - p >= kSmallestFrame; ++p) {
    std::size_t valueAt;
    const std::uint32_t frame = likelyFrame(bytes_ + p, length_ - p, valueAt);
    if (frame == 0) {
      continue;
    }
    const Fill fill = fillOf(p, valueAt, frame);
    if (fill == Fill::kNotFilled) {
      continue;
    }
    const bool chained = chainReachesEnd(p);
    if (!chained && fill != Fill::kFilled) {
      continue;
    }
    if (sumHolds(p, frame, chained ? chained_ : alone_)) {
      return p;
    }
  }
  return length_;
}

std::optional<Key> DamageSearch::keyOf(std::size_t at,
                                       std::size_t end,
                                       bool whole,
                                       bool& deletion) const {
  const std::size_t limit = whole ? end - format::kCrcSize : end;
  const std::size_t valueAt = valueStart(bytes_, at, limit);
  if (valueAt == kNone) {
    return std::nullopt;
  }
  const std::uint8_t* key = bytes_ + at + format::kLengthFieldSize;
  deletion = whole && valueAt == limit;
  if (key[0] == format::kKeyTagInt) {
    return Key(static_cast<std::int64_t>(format::loadU32(key + 1)));
  }
  const std::string_view text(reinterpret_cast<const char*>(key + 2), key[1]);
  if (!utf8::isValid(text)) {
    return std::nullopt;
  }
  return Key(text);
}

std::size_t DamageSearch::lengthChain(std::size_t at, std::size_t end, std::size_t& frames) const {
  frames = 0;
  while (end - at >= format::kLengthFieldSize) {
    const std::uint32_t length = format::loadU32(bytes_ + at);
    if (length < format::kMinFrameLength || length > end - at) {
      break;
    }
    at += length;
    ++frames;
  }
  return at;
}

void DamageSearch::tellFrames(std::size_t at, std::size_t end, DamagedStretch& stretch) const {
  while (at < end) {
    const std::size_t frameEnd = at + format::loadU32(bytes_ + at);
    bool deletion = false;
    if (std::optional<Key> key = keyOf(at, frameEnd, true, deletion)) {
      stretch.keyed.push_back({std::move(*key), deletion});
    } else {
      stretch.told = false;
    }
    ++stretch.frames;
    at = frameEnd;
  }
}

DamagedStretch DamageSearch::describe(std::size_t start, std::size_t end) const {
  DamagedStretch stretch;
  std::size_t frames = 0;
  // The frames of a stretch follow one another by their length fields up to its end, the
  // first one's perhaps by its value instead, when its length field is the damage.
  if (lengthChain(start, end, frames) == end) {
    tellFrames(start, end, stretch);
    return stretch;
  }
  if (std::optional<std::size_t> byValue = structuralEnd(start, end)) {
    std::size_t after = 0;
    if (lengthChain(*byValue, end, after) == end) {
      bool deletion = false;
      if (std::optional<Key> key = keyOf(start, *byValue, true, deletion)) {
        stretch.keyed.push_back({std::move(*key), deletion});
      } else {
        stretch.told = false;
      }
      ++stretch.frames;
      tellFrames(*byValue, end, stretch);
      return stretch;
    }
  } else if (end == length_ && end - start >= format::kLengthFieldSize &&
             format::loadU32(bytes_ + start) > end - start) {
    // A frame running past the end of the file, as a write cut short leaves its last one.
    bool deletion = false;
    std::optional<Key> key = keyOf(start, end, false, deletion);
    stretch.frames = 1;
    stretch.told = key.has_value();
    if (key) {
      stretch.keyed.push_back({std::move(*key), false});
    }
    return stretch;
  }
  // Bytes whose frames cannot be told apart: those that chained, at least one.
  stretch.frames = std::max<std::size_t>(frames, 1);
  stretch.told = false;
  return stretch;
}

}  // namespace vesko
