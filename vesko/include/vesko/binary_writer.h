#pragma once

// BinaryWriter: the encoder that record adapters write their records with, and its
// implementation, which encodes frames, keys and values into a growing byte buffer. A writer is
// used by one thread; the registry must outlive it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "vesko/frame.h"
#include "vesko/key.h"
#include "vesko/value.h"

namespace vesko {

class TypeRegistry;

class BinaryWriter {
 public:
  virtual ~BinaryWriter() = default;

  // One byte: the low 8 bits.
  virtual void writeByte(int byte) = 0;
  virtual void writeBool(bool value) = 0;
  // The integer as an 8-byte double.
  virtual void writeInt(std::int64_t value) = 0;
  virtual void writeDouble(double value) = 0;
  // UTF-8 bytes, preceded by their 4-byte count when writeByteCount is true.
  virtual void writeString(std::string_view value, bool writeByteCount) = 0;
  void writeString(std::string_view value) { writeString(value, true); }
  virtual void writeByteList(std::span<const std::uint8_t> bytes) = 0;
  // The bytes as they are, without a count: an adapter's own encoding of values it has checked.
  virtual void writeBytes(std::span<const std::uint8_t> bytes) = 0;
  virtual void writeIntList(std::span<const std::int64_t> list) = 0;
  virtual void writeDoubleList(std::span<const double> list) = 0;
  virtual void writeBoolList(const BoolList& list) = 0;
  virtual void writeStringList(const StringList& list) = 0;
  virtual void writeList(const List& list) = 0;
  virtual void writeMap(const Map& map) = 0;
  // A typed value: tag and payload.
  virtual void write(const Value& value) = 0;
  virtual void writeKey(const Key& key) = 0;
  // The whole frame; returns its length.
  virtual std::uint32_t writeFrame(const Frame& frame) = 0;
  // The bytes written so far (a view, valid until the next write).
  virtual std::span<const std::uint8_t> toBytes() const = 0;
};

class BinaryWriterImpl final : public BinaryWriter {
 public:
  BinaryWriterImpl(const TypeRegistry& registry, std::size_t initialSize = 4096);

  void writeByte(int byte) override;
  void writeBool(bool value) override;
  void writeInt(std::int64_t value) override;
  void writeDouble(double value) override;
  using BinaryWriter::writeString;
  void writeString(std::string_view value, bool writeByteCount) override;
  void writeByteList(std::span<const std::uint8_t> bytes) override;
  void writeBytes(std::span<const std::uint8_t> bytes) override;
  void writeIntList(std::span<const std::int64_t> list) override;
  void writeDoubleList(std::span<const double> list) override;
  void writeBoolList(const BoolList& list) override;
  void writeStringList(const StringList& list) override;
  void writeList(const List& list) override;
  void writeMap(const Map& map) override;
  void writeVeskoList(VeskoListImpl& list);
  void write(const Value& value) override;
  void writeKey(const Key& key) override;
  std::uint32_t writeFrame(const Frame& frame) override;
  std::span<const std::uint8_t> toBytes() const override { return {buffer_.get(), offset_}; }

  // Throws the VeskoError that writing the frame would meet for a key or a value that the format
  // cannot hold, without writing; the checks inside records are left to their adapters.
  void checkFrame(const Frame& frame) const;

  std::size_t size() const { return offset_; }
  // The size of the buffer.
  std::size_t capacity() const { return capacity_; }
  // Forgets the bytes written, keeping the buffer for the next batch: one of moderate size
  // always, a larger one unless what was written fills less than an eighth of it.
  void reset();

 private:
  std::uint8_t* reserve(std::size_t n) {
    if (capacity_ - offset_ < n) {
      grow(n);
    }
    std::uint8_t* p = buffer_.get() + offset_;
    offset_ += n;
    return p;
  }
  void grow(std::size_t n);
  static void checkKey(const Key& key);
  static void checkText(std::string_view text);
  static void checkBoxName(const std::string& name);
  void checkValue(const Value& value, int depth) const;
  void writeCount(std::size_t count);
  void writeUtf8(std::string_view text);

  const TypeRegistry& registry_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t capacity_;
  std::size_t offset_ = 0;
  int depth_ = 0;
};

}  // namespace vesko
