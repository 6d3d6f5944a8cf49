/*
 * Decodes stored bytes into values, keys and whole frames, moving one position forward towards a
 * limit. read() chooses the decoder by a tag byte; lists, maps and adapters can call it again for
 * what they contain, with a guard counting the depth. readFrameInto() tests a frame's length and
 * checksum before it decodes anything, and narrows the limit to the frame's contents meanwhile.
 * The layout must stay in step with binary_writer.cpp.
 */
#include "vesko/binary_reader.h"

#include <cmath>

#include "depth_guard.h"
#include "utf8.h"
#include "vesko/crc32.h"
#include "vesko/errors.h"
#include "vesko/format.h"
#include "vesko/type_registry.h"
#include "vesko/vesko_list.h"

namespace vesko {

// Integers are stored as doubles, so beyond 2^53 they come back rounded: 9007199254740993 returns
// as 9007199254740992. A fraction is cut off towards zero, so 2.9 gives 2 and -2.9 gives -2.
std::int64_t storedDoubleToInt(double d) {
  if (std::isnan(d) || std::isinf(d)) {
    throw UnsupportedError("Unsupported operation: Infinity or NaN toInt");
  }
  // 2^63 is exact as a double; casting anything at or beyond it is undefined behaviour.
  if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) {
    throw UnsupportedError("Unsupported operation: " + Value(d).toString() +
                           ".toInt() lies outside the 64-bit integer range");
  }
  return static_cast<std::int64_t>(d);
}

bool isValidUtf8(std::string_view text) {
  return utf8::isValid(text);
}

void BinaryReaderImpl::throwNotEnoughBytes() {
  throw RangeError("Not enough bytes available.");
}

// Reads an element count and tests it against the bytes left: with 80 bytes left and 8 per
// element, 10 passes and 11 throws. Dividing, rather than multiplying the count, keeps the test
// from overflowing.
std::size_t BinaryReaderImpl::readCount(std::size_t minElementSize) {
  std::size_t count = readU32();
  // Refuse early so that a damaged count cannot make us reserve gigabytes.
  if (minElementSize > 0 && count > (limit_ - pos_) / minElementSize) {
    throwNotEnoughBytes();
  }
  return count;
}

int BinaryReaderImpl::readByte() {
  return nextByte();
}

bool BinaryReaderImpl::readBool() {
  return readByte() != 0;
}

std::int64_t BinaryReaderImpl::readInt() {
  return storedDoubleToInt(readDouble());
}

double BinaryReaderImpl::readDouble() {
  require(8);
  double d = format::loadDouble(bytes_ + pos_);
  pos_ += 8;
  return d;
}

std::string BinaryReaderImpl::readString() {
  std::size_t count = readU32();
  return readString(count);
}

std::string BinaryReaderImpl::readString(std::size_t byteCount) {
  require(byteCount);
  const char* p = reinterpret_cast<const char*>(bytes_ + pos_);
  utf8::requireValid(p, byteCount);
  pos_ += byteCount;
  return std::string(p, byteCount);
}

// The view points into the reader's own bytes, without a copy, so it must not outlive them.
std::string_view BinaryReaderImpl::readStringView() {
  std::size_t count = readU32();
  require(count);
  const char* p = reinterpret_cast<const char*>(bytes_ + pos_);
  utf8::requireValid(p, count);
  pos_ += count;
  return std::string_view(p, count);
}

Bytes BinaryReaderImpl::readByteList() {
  std::size_t count = readCount(format::kMinByteSize);
  Bytes out(bytes_ + pos_, bytes_ + pos_ + count);
  pos_ += count;
  return out;
}

IntList BinaryReaderImpl::readIntList() {
  std::size_t count = readCount(format::kMinDoubleSize);
  IntList out;
  out.reserve(count);
  // The loop makes no bounds test of its own; it relies on readCount having tested the whole list.
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(storedDoubleToInt(format::loadDouble(bytes_ + pos_)));
    pos_ += 8;
  }
  return out;
}

DoubleList BinaryReaderImpl::readDoubleList() {
  std::size_t count = readCount(format::kMinDoubleSize);
  DoubleList out(count);
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = format::loadDouble(bytes_ + pos_);
    pos_ += 8;
  }
  return out;
}

BoolList BinaryReaderImpl::readBoolList() {
  std::size_t count = readCount(format::kMinByteSize);
  BoolList out(count);
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = bytes_[pos_++] != 0;
  }
  return out;
}

StringList BinaryReaderImpl::readStringList() {
  std::size_t count = readCount(format::kMinTextSize);
  StringList out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(readString());
  }
  return out;
}

List BinaryReaderImpl::readList() {
  DepthGuard guard(depth_, "Cannot read");
  std::size_t count = readCount(format::kMinValueSize);
  List out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(read());
  }
  return out;
}

Map BinaryReaderImpl::readMap() {
  DepthGuard guard(depth_, "Cannot read");
  std::size_t count = readCount(format::kMinMapEntrySize);
  std::vector<Map::Entry> entries;
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The key is read in a statement of its own because C++ does not fix the order in which
    // arguments are evaluated; two read() calls in one argument list could swap key and value.
    Value key = read();
    entries.emplace_back(std::move(key), read());
  }
  // A later entry for a key already read replaces its value in the first place.
  return Map::fromEntries(std::move(entries));
}

// Layout: number of keys, length of the box name, the name, the keys. No object is looked up here;
// the list gets the engine and resolves its keys on first use.
std::shared_ptr<VeskoListImpl> BinaryReaderImpl::readVeskoList() {
  std::size_t count = readCount(format::kMinKeySize);
  std::size_t nameLength = static_cast<std::size_t>(readByte());
  require(nameLength);
  std::string name;
  for (std::size_t i = 0; i < nameLength; ++i) {
    // Each byte is one character's code, not a piece of UTF-8: 0xE9 becomes the two-byte UTF-8
    // form of é.
    utf8::append(name, bytes_[pos_++]);
  }
  std::vector<Key> keys;
  keys.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    keys.push_back(readKey());
  }
  return std::make_shared<VeskoListImpl>(std::move(name), std::move(keys), engine_);
}

Value BinaryReaderImpl::read() {
  int tag = nextByte();
  switch (tag) {
    case format::kTagNull:
      return Value();
    case format::kTagInt:
      return Value(readInt());
    case format::kTagDouble:
      return Value(readDouble());
    case format::kTagBool:
      return Value(readBool());
    case format::kTagString:
      return Value(readString());
    case format::kTagByteList:
      return Value(readByteList());
    case format::kTagIntList:
      return Value(readIntList());
    case format::kTagDoubleList:
      return Value(readDoubleList());
    case format::kTagBoolList:
      return Value(readBoolList());
    case format::kTagStringList:
      return Value(readStringList());
    case format::kTagList:
      return Value(readList());
    case format::kTagMap:
      return Value(readMap());
    case format::kTagVeskoList:
      return Value(readVeskoList());
    default:
      break;
  }
  // Any other tag is the type id of a registered adapter, which reads its content from this same
  // reader and may call read() for nested values, hence the depth guard.
  const ResolvedAdapter* resolved = registry_.findAdapterForTypeId(tag);
  if (resolved == nullptr) {
    throw VeskoError("Cannot read, unknown typeId: " + std::to_string(tag) +
                     ". Did you forget to register an adapter?");
  }
  DepthGuard guard(depth_, "Cannot read");
  return resolved->adapter->readValue(*this);
}

Key BinaryReaderImpl::readKey() {
  int tag = nextByte();
  if (tag == format::kKeyTagInt) {
    return Key(static_cast<std::int64_t>(readU32()));
  }
  if (tag == format::kKeyTagString) {
    std::size_t n = nextByte();
    return Key(readString(n));
  }
  throw VeskoError("Unsupported key type. Frame might be corrupted.");
}

std::optional<Frame> BinaryReaderImpl::readFrame(std::int64_t offset) {
  Frame frame;
  if (!readFrameInto(offset, frame)) {
    return std::nullopt;
  }
  return frame;
}

// Reads one frame: length, key, optional value, checksum. A cut-off or damaged frame gives false,
// and the position is then not put back to the frame's start; contents that pass the checksum but
// cannot be decoded throw instead.
bool BinaryReaderImpl::readFrameInto(std::int64_t offset, Frame& frame) {
  if (availableBytes() < format::kLengthFieldSize) {
    return false;
  }
  std::size_t start = pos_;
  std::uint32_t length = readU32();
  // The length counts the whole frame, its own field included: 20 needs 16 more bytes after the
  // field. The minimum keeps the subtractions below from wrapping.
  if (length < format::kMinFrameLength || availableBytes() < length - format::kLengthFieldSize) {
    return false;
  }
  std::size_t crcAt = start + length - format::kCrcSize;
  // The checksum covers the length field, key and value. For a frame at 100 of length 30 it stands
  // at 126 and covers 100 to 125.
  if (loadU32At(crcAt) != Crc32::compute(bytes_, start, length - format::kCrcSize)) {
    return false;
  }
  std::size_t outerLimit = limit_;
  limit_ = crcAt;
  frame.key = readKey();
  // Nothing after the key marks a deletion. A stored null differs: it still has its tag byte.
  if (pos_ == limit_) {
    frame.deleted = true;
    frame.value = Value();
  } else {
    frame.deleted = false;
    frame.value = read();
  }
  frame.lazy = false;
  frame.length = length;
  frame.offset = offset;
  // Set from the frame's length, not from where decoding stopped, so an adapter that reads less
  // than was stored does not shift the next frame.
  pos_ = crcAt + format::kCrcSize;
  limit_ = outerLimit;
  return true;
}

}  // namespace vesko
