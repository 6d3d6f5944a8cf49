#pragma once

// BinaryReader: the decoder that record adapters read their records with, and its
// implementation, which decodes frames, keys and values from a byte buffer with a bounds test on
// every read. The reader does not own the bytes; they, the registry and the engine must outlive
// it. One thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "vesko/format.h"
#include "vesko/frame.h"
#include "vesko/key.h"
#include "vesko/value.h"

namespace vesko {

class TypeRegistry;
class VeskoImpl;

class BinaryReader {
 public:
  virtual ~BinaryReader() = default;

  // One byte, 0 to 255.
  virtual int readByte() = 0;
  // One byte; true when non-zero.
  virtual bool readBool() = 0;
  // An 8-byte double truncated toward zero; UnsupportedError for NaN, infinity and values
  // outside the 64-bit range.
  virtual std::int64_t readInt() = 0;
  virtual double readDouble() = 0;
  // A 4-byte byte count, then that many bytes of strict UTF-8.
  virtual std::string readString() = 0;
  // byteCount bytes of strict UTF-8.
  virtual std::string readString(std::size_t byteCount) = 0;
  // The same as readString(), as a view of the reader's bytes: valid while they are.
  virtual std::string_view readStringView() = 0;
  virtual Bytes readByteList() = 0;
  virtual IntList readIntList() = 0;
  virtual DoubleList readDoubleList() = 0;
  virtual BoolList readBoolList() = 0;
  virtual StringList readStringList() = 0;
  virtual List readList() = 0;
  virtual Map readMap() = 0;
  // One typed value: tag and payload.
  virtual Value read() = 0;
  virtual Key readKey() = 0;
  // The bytes left to read, up to the end of the value being read: for an adapter that decodes
  // its own layout in place. A view of the reader's bytes, valid while they are.
  virtual std::span<const std::uint8_t> remainingBytes() const = 0;
  // Moves past `count` bytes; RangeError "Not enough bytes available." beyond the end.
  virtual void skipBytes(std::size_t count) = 0;
  // One frame at the read position, which lies at `offset` in the file; none when the bytes do
  // not hold a whole frame with a matching check sum.
  virtual std::optional<Frame> readFrame(std::int64_t offset) = 0;
};

class BinaryReaderImpl final : public BinaryReader {
 public:
  // engine: the engine that VeskoLists read from these bytes resolve against (may be null).
  BinaryReaderImpl(const std::uint8_t* bytes,
                   std::size_t length,
                   const TypeRegistry& registry,
                   VeskoImpl* engine = nullptr)
      : bytes_(bytes), length_(length), registry_(registry), engine_(engine), limit_(length) {}

  int readByte() override;
  bool readBool() override;
  std::int64_t readInt() override;
  double readDouble() override;
  std::string readString() override;
  std::string readString(std::size_t byteCount) override;
  std::string_view readStringView() override;
  Bytes readByteList() override;
  IntList readIntList() override;
  DoubleList readDoubleList() override;
  BoolList readBoolList() override;
  StringList readStringList() override;
  List readList() override;
  Map readMap() override;
  std::shared_ptr<VeskoListImpl> readVeskoList();
  Value read() override;
  Key readKey() override;
  std::span<const std::uint8_t> remainingBytes() const override {
    return {bytes_ + pos_, limit_ - pos_};
  }
  void skipBytes(std::size_t count) override {
    require(count);
    pos_ += count;
  }
  std::optional<Frame> readFrame(std::int64_t offset) override;
  // The same into `frame`, which is left unchanged when false is returned.
  bool readFrameInto(std::int64_t offset, Frame& frame);

  std::size_t usedBytes() const { return pos_; }
  std::size_t availableBytes() const { return limit_ - pos_; }

 private:
  void require(std::size_t n) const {
    if (limit_ - pos_ < n) {
      throwNotEnoughBytes();
    }
  }
  [[noreturn]] static void throwNotEnoughBytes();
  std::uint32_t readU32() {
    require(4);
    std::uint32_t v = loadU32At(pos_);
    pos_ += 4;
    return v;
  }
  std::uint32_t loadU32At(std::size_t at) const { return format::loadU32(bytes_ + at); }
  std::uint8_t nextByte() {
    require(1);
    return bytes_[pos_++];
  }
  // A count whose elements need at least `minElementSize` bytes each.
  std::size_t readCount(std::size_t minElementSize);

  const std::uint8_t* bytes_;
  std::size_t length_;
  const TypeRegistry& registry_;
  VeskoImpl* engine_;
  std::size_t limit_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

// Whether `text` is strict UTF-8, as every stored text must be.
bool isValidUtf8(std::string_view text);

// A stored double as a 64-bit integer, truncated toward zero.
std::int64_t storedDoubleToInt(double d);

}  // namespace vesko
