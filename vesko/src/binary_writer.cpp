/*
 * Encodes values, keys and whole frames into one growing buffer, in the layout that
 * binary_reader.cpp decodes. write() puts down a tag byte and then the content, and is called
 * again for the elements of lists and maps. The check methods apply the format's limits without
 * writing, so a frame can be refused while the buffer is still untouched; the write methods test
 * again as they go. writeFrame() leaves room for the length, writes the contents, then fills in
 * the length and appends the checksum. reset() starts the next batch.
 */
#include "vesko/binary_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "depth_guard.h"
#include "utf8.h"
#include "vesko/crc32.h"
#include "vesko/errors.h"
#include "vesko/format.h"
#include "vesko/type_registry.h"
#include "vesko/vesko_list.h"
#include "vesko/vesko_object.h"

namespace vesko {
namespace {

// The buffer is kept between batches, so that refilling a box does not fault in fresh memory
// for every batch; beyond this size only while the batches fill a good part of it.
constexpr std::size_t kRetainedBufferSize = 4 << 20;

// Integers are stored as doubles. Those within 512 of the top of the 64-bit range round up to
// 2^63, which no 64-bit integer holds: stored, they would make the box unreadable.
double storedInt(std::int64_t value) {
  auto d = static_cast<double>(value);
  // Only the top of the range needs a test: the smallest 64-bit integer is -2^63, which a double
  // holds exactly.
  if (d >= 9223372036854775808.0) {
    throw VeskoError("Cannot write, the integer " + std::to_string(value) +
                     " would be stored as 2^63, which reads back as no 64-bit integer.");
  }
  return d;
}

// The smallest integer that storedInt refuses: from 2^63 - 512 on, the nearest double is 2^63.
constexpr std::int64_t kFirstRefusedInt = INT64_MAX - 511;

// Throws, as storedInt does, for the first integer of the list that it refuses.
void checkIntList(std::span<const std::int64_t> list) {
  if (std::any_of(list.begin(), list.end(), [](std::int64_t v) { return v >= kFirstRefusedInt; })) {
    // Walks the list again only to let storedInt throw, so that the message names the first
    // refused value.
    for (std::int64_t v : list) {
      storedInt(v);
    }
  }
}

// Copies the highest set bit into all lower ones and adds one: 5000 becomes 4999, then 8191, then
// 8192. Subtracting first keeps an exact power as it is (4096 stays 4096); zero wraps round and
// gives zero.
std::size_t nextPowerOfTwo(std::size_t x) {
  x -= 1;
  for (std::size_t shift = 1; shift < sizeof(std::size_t) * 8; shift <<= 1) {
    x |= x >> shift;
  }
  return x + 1;
}

}  // namespace

// A size of zero still gets one byte, so buffer and capacity are never empty at the start. The
// bytes are not initialised; only those below offset_ have meaning.
BinaryWriterImpl::BinaryWriterImpl(const TypeRegistry& registry, std::size_t initialSize)
    : registry_(registry),
      buffer_(new std::uint8_t[initialSize > 0 ? initialSize : 1]),
      capacity_(initialSize > 0 ? initialSize : 1) {}

// Makes room for n more bytes and as much again: with 3000 used and 100 wanted, 6200 is rounded up
// to 8192. The old buffer is freed, so a pointer into it taken earlier is invalid afterwards; code
// that must come back to a place keeps its offset instead. The new memory is obtained before any
// member changes, so a failed allocation leaves the writer as it was.
void BinaryWriterImpl::grow(std::size_t n) {
  std::size_t size = nextPowerOfTwo(2 * (offset_ + n));
  std::unique_ptr<std::uint8_t[]> bigger(new std::uint8_t[size]);
  std::memcpy(bigger.get(), buffer_.get(), offset_);
  buffer_ = std::move(bigger);
  capacity_ = size;
}

void BinaryWriterImpl::reset() {
  // Remembered before the offset is cleared, because the decision below depends on how much the
  // finished batch filled. A 16 MiB buffer is let go after a batch of 1 MiB but kept after one of
  // 2 MiB.
  const std::size_t used = offset_;
  offset_ = 0;
  depth_ = 0;
  // A larger buffer is kept while the batches still fill a good part of it: a note with a
  // picture is saved again and again at the same size, and every fresh buffer of that size
  // costs a page fault per 4 kB on first touch, more than encoding and writing it. A batch far
  // smaller lets it go. (A reset of an empty buffer says nothing of what the next needs.)
  if (capacity_ > kRetainedBufferSize && used > 0 && used < capacity_ / 8) {
    buffer_.reset(new std::uint8_t[4096]);
    capacity_ = 4096;
  }
}

// What the format cannot hold is refused here, before anything is written: a wrapped length
// byte or text that is not UTF-8 would make the box impossible to open again.
void BinaryWriterImpl::checkKey(const Key& key) {
  if (const std::string* text = key.stringIf()) {
    // The limit counts bytes, not characters, because the length is stored in one byte: 127 times
    // é is 254 bytes and passes, 128 times is 256 and is refused.
    if (text->size() > format::kMaxShortLength) {
      throw VeskoError("Cannot write, text keys may be at most 255 UTF-8 bytes long.");
    }
    if (!utf8::isValid(*text)) {
      throw VeskoError("Cannot write, the text key is not valid UTF-8.");
    }
    return;
  }
  std::int64_t i = *key.intIf();
  if (i < 0 || static_cast<std::uint64_t>(i) > format::kMaxIntKey) {
    throw VeskoError("Cannot write, integer keys must lie between 0 and 4294967295, not " +
                     std::to_string(i) + ".");
  }
}

void BinaryWriterImpl::checkText(std::string_view text) {
  if (!utf8::isValid(text)) {
    throw VeskoError("Cannot write, the text is not valid UTF-8.");
  }
}

void BinaryWriterImpl::checkBoxName(const std::string& name) {
  // Counts characters, unlike the test for text keys, because the name is stored with one byte per
  // character: 200 times é passes although it takes 400 bytes in UTF-8.
  if (utf8::codePointCount(name) > format::kMaxShortLength) {
    throw VeskoError("Cannot write, the box name of a VeskoList is longer than 255 characters.");
  }
}

// Follows the same cases as write() without producing output. For a record it only makes sure that
// an adapter exists; what the adapter writes is tested when it is written. A new value kind with a
// limit of its own needs a case here as well as in write().
void BinaryWriterImpl::checkValue(const Value& value, int depth) const {
  // A list or map at depth 0 is itself level 1, and its elements are checked with depth 1. Only
  // containers call this, so plain values inside the deepest permitted list still pass.
  auto nested = [&] {
    if (depth + 1 > format::kMaxNestingDepth) {
      throw VeskoError("Cannot write, values are nested more than " +
                       std::to_string(format::kMaxNestingDepth) + " levels deep.");
    }
  };
  switch (value.kind()) {
    case ValueKind::kInt:
      storedInt(*value.getIf<std::int64_t>());
      return;
    case ValueKind::kIntList:
      checkIntList(*value.getIf<IntList>());
      return;
    case ValueKind::kString:
      checkText(*value.getIf<std::string>());
      return;
    case ValueKind::kStringList:
      for (const auto& t : *value.getIf<StringList>()) {
        checkText(t);
      }
      return;
    case ValueKind::kList:
      nested();
      for (const auto& v : *value.getIf<List>()) {
        checkValue(v, depth + 1);
      }
      return;
    case ValueKind::kMap:
      nested();
      for (const auto& [k, v] : *value.getIf<Map>()) {
        checkValue(k, depth + 1);
        checkValue(v, depth + 1);
      }
      return;
    case ValueKind::kVeskoList:
      checkBoxName((*value.getIf<std::shared_ptr<VeskoListImpl>>())->boxName());
      return;
    case ValueKind::kBigInt:
      if (value.getIf<BigInt>()->toString().size() > format::kMaxShortLength) {
        throw VeskoError("Cannot write, a big integer of more than 255 characters.");
      }
      // A big integer is stored through an adapter too, so after its length test it needs the same
      // lookup as dates and records.
      [[fallthrough]];
    case ValueKind::kDateTime:
    case ValueKind::kRecord:
      if (registry_.findAdapterForValue(value) == nullptr) {
        throw VeskoError("Cannot write, unknown type: " + value.typeName() +
                         ". Did you forget to register an adapter?");
      }
      return;
    default:
      return;
  }
}

void BinaryWriterImpl::checkFrame(const Frame& frame) const {
  checkKey(frame.key);
  // A deletion is stored as its key alone, so its value is not looked at.
  if (!frame.deleted) {
    checkValue(frame.value, 0);
  }
}

// Keeps only the low eight bits: 300 is written as 44.
void BinaryWriterImpl::writeByte(int byte) {
  *reserve(1) = static_cast<std::uint8_t>(byte & 0xFF);
}

void BinaryWriterImpl::writeBool(bool value) {
  *reserve(1) = value ? 1 : 0;
}

void BinaryWriterImpl::writeInt(std::int64_t value) {
  writeDouble(storedInt(value));
}

void BinaryWriterImpl::writeDouble(double value) {
  format::storeDouble(reserve(8), value);
}

void BinaryWriterImpl::writeCount(std::size_t count) {
  // Tested before the cast to 32 bits, which would otherwise silently shorten the count and
  // misplace everything after it.
  if (count > format::kMaxCount) {
    throw VeskoError("Cannot write, a list or text of " + std::to_string(count) +
                     " elements is longer than the format allows.");
  }
  format::storeU32(reserve(4), static_cast<std::uint32_t>(count));
}

void BinaryWriterImpl::writeUtf8(std::string_view text) {
  checkText(text);
  // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
  if (!text.empty()) {
    std::memcpy(reserve(text.size()), text.data(), text.size());
  }
}

// The count is in UTF-8 bytes, not characters. Without it the reader cannot tell where the text
// ends, so the caller must know the length when reading and use readString(byteCount).
void BinaryWriterImpl::writeString(std::string_view value, bool writeByteCount) {
  if (writeByteCount) {
    writeCount(value.size());
  }
  writeUtf8(value);
}

void BinaryWriterImpl::writeBytes(std::span<const std::uint8_t> bytes) {
  if (!bytes.empty()) {
    std::memcpy(reserve(bytes.size()), bytes.data(), bytes.size());
  }
}

void BinaryWriterImpl::writeByteList(std::span<const std::uint8_t> bytes) {
  writeCount(bytes.size());
  if (!bytes.empty()) {
    std::memcpy(reserve(bytes.size()), bytes.data(), bytes.size());
  }
}

void BinaryWriterImpl::writeIntList(std::span<const std::int64_t> list) {
  writeCount(list.size());
  // Space for the whole list is taken at once. Nothing in the loop may reserve more, since a
  // growing buffer would leave p pointing at freed memory.
  std::uint8_t* p = reserve(list.size() * 8);
  // One pass without a branch a value (a picture is millions of them); a refused value is
  // looked for only when there is one.
  bool refused = false;
  for (std::int64_t v : list) {
    refused |= v >= kFirstRefusedInt;
    format::storeDouble(p, static_cast<double>(v));
    p += 8;
  }
  // The values are already in the buffer when this throws; checkFrame refuses the same list before
  // anything is written.
  if (refused) {
    checkIntList(list);
  }
}

void BinaryWriterImpl::writeDoubleList(std::span<const double> list) {
  writeCount(list.size());
  std::uint8_t* p = reserve(list.size() * 8);
  for (double v : list) {
    format::storeDouble(p, v);
    p += 8;
  }
}

// Takes a whole byte for each value, 0 or 1, without packing bits; readBoolList expects the same.
void BinaryWriterImpl::writeBoolList(const BoolList& list) {
  writeCount(list.size());
  std::uint8_t* p = reserve(list.size());
  for (bool v : list) {
    *p++ = v ? 1 : 0;
  }
}

void BinaryWriterImpl::writeStringList(const StringList& list) {
  writeCount(list.size());
  for (const auto& s : list) {
    writeString(s, true);
  }
}

void BinaryWriterImpl::writeList(const List& list) {
  DepthGuard guard(depth_, "Cannot write");
  writeCount(list.size());
  for (const auto& v : list) {
    write(v);
  }
}

// Each entry is a key directly followed by its value, and the count is of entries, not of values:
// two entries are four calls of write().
void BinaryWriterImpl::writeMap(const Map& map) {
  DepthGuard guard(depth_, "Cannot write");
  writeCount(map.size());
  for (const auto& [key, value] : map) {
    write(key);
    write(value);
  }
}

void BinaryWriterImpl::writeVeskoList(VeskoListImpl& list) {
  const std::string& name = list.boxName();
  checkBoxName(name);
  std::size_t chars = utf8::codePointCount(name);
  // Resolves the list before its count is written. The count and keys come from the present
  // objects, not from keys(), which still holds what the list was made from and misses later
  // changes.
  const auto& objects = list.delegate();
  writeCount(objects.size());
  writeByte(static_cast<int>(chars));
  // decodeAt moves i past the character it decodes, so the loop has no step of its own. The bytes
  // written here must number exactly the length written above, or the keys would be read from the
  // wrong place.
  for (std::size_t i = 0; i < name.size();) {
    writeByte(static_cast<int>(utf8::decodeAt(name, i) & 0xFF));
  }
  for (const auto& object : objects) {
    writeKey(VeskoObjectInternal::keyOf(*object));
  }
}

void BinaryWriterImpl::write(const Value& value) {
  switch (value.kind()) {
    case ValueKind::kNull:
      writeByte(format::kTagNull);
      return;
    case ValueKind::kInt:
      writeByte(format::kTagInt);
      writeInt(*value.getIf<std::int64_t>());
      return;
    case ValueKind::kDouble:
      writeByte(format::kTagDouble);
      writeDouble(*value.getIf<double>());
      return;
    case ValueKind::kBool:
      writeByte(format::kTagBool);
      writeBool(*value.getIf<bool>());
      return;
    case ValueKind::kString:
      writeByte(format::kTagString);
      writeString(*value.getIf<std::string>(), true);
      return;
    case ValueKind::kBytes:
      writeByte(format::kTagByteList);
      writeByteList(*value.getIf<Bytes>());
      return;
    case ValueKind::kIntList:
      writeByte(format::kTagIntList);
      writeIntList(*value.getIf<IntList>());
      return;
    case ValueKind::kDoubleList:
      writeByte(format::kTagDoubleList);
      writeDoubleList(*value.getIf<DoubleList>());
      return;
    case ValueKind::kBoolList:
      writeByte(format::kTagBoolList);
      writeBoolList(*value.getIf<BoolList>());
      return;
    case ValueKind::kStringList:
      writeByte(format::kTagStringList);
      writeStringList(*value.getIf<StringList>());
      return;
    case ValueKind::kList:
      writeByte(format::kTagList);
      writeList(*value.getIf<List>());
      return;
    case ValueKind::kMap:
      writeByte(format::kTagMap);
      writeMap(*value.getIf<Map>());
      return;
    case ValueKind::kVeskoList:
      writeByte(format::kTagVeskoList);
      writeVeskoList(**value.getIf<std::shared_ptr<VeskoListImpl>>());
      return;
    case ValueKind::kDateTime:
    case ValueKind::kBigInt:
    case ValueKind::kRecord:
      break;
  }
  // Dates, big integers and records have no built-in tag. The adapter is found before anything is
  // written, so an unknown type leaves no stray tag behind.
  const ResolvedAdapter* resolved = registry_.findAdapterForValue(value);
  if (resolved == nullptr) {
    throw VeskoError("Cannot write, unknown type: " + value.typeName() +
                     ". Did you forget to register an adapter?");
  }
  DepthGuard guard(depth_, "Cannot write");
  // The type id stands where built-in values have their tag. read() tries the built-in tags first,
  // so an id equal to one of them would never reach its adapter.
  writeByte(resolved->typeId);
  resolved->adapter->writeValue(*this, value);
}

void BinaryWriterImpl::writeKey(const Key& key) {
  // Must come before the casts below: a text of 256 bytes would otherwise get the length byte 0.
  checkKey(key);
  if (const std::string* text = key.stringIf()) {
    std::uint8_t* p = reserve(2 + text->size());
    p[0] = format::kKeyTagString;
    p[1] = static_cast<std::uint8_t>(text->size());
    if (!text->empty()) {
      std::memcpy(p + 2, text->data(), text->size());
    }
    return;
  }
  std::int64_t i = *key.intIf();
  // An integer key takes five bytes, the tag and an unsigned 32-bit number, unlike integer values,
  // which are stored as doubles.
  std::uint8_t* p = reserve(5);
  p[0] = format::kKeyTagInt;
  format::storeU32(p + 1, static_cast<std::uint32_t>(i));
}

// Returns the frame's full length in bytes. Key 7 with the value true takes 4 for the length, 5
// for the key, 2 for the value and 4 for the checksum, 15 in all; the deletion of that key takes
// 13.
std::uint32_t BinaryWriterImpl::writeFrame(const Frame& frame) {
  // An offset rather than a pointer, because writing the contents may replace the buffer.
  std::size_t start = offset_;
  reserve(4);
  writeKey(frame.key);
  if (!frame.deleted) {
    write(frame.value);
  }
  std::size_t length = offset_ - start + format::kCrcSize;
  if (length > format::kMaxCount) {
    throw VeskoError("Cannot write, the frame is larger than 4 GiB.");
  }
  // The length goes in before the checksum is computed, because the checksum covers it; the other
  // way round, the reader would reject the frame.
  format::storeU32(buffer_.get() + start, static_cast<std::uint32_t>(length));
  std::uint32_t crc = Crc32::compute(buffer_.get(), start, offset_ - start);
  format::storeU32(reserve(4), crc);
  return static_cast<std::uint32_t>(length);
}

}  // namespace vesko
