// libFuzzer target on the frame decoder. Decodes the input as a box file image, in memory and
// through the block-wise file reader with tiny blocks, and checks that both agree, that only the
// store's own error kinds escape, and that every decoded frame encodes again.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_fields.h"
#include "vesko/binary_reader.h"
#include "vesko/binary_writer.h"
#include "vesko/errors.h"
#include "vesko/frame_io.h"
#include "vesko/keystore.h"
#include "vesko/vesko.h"

namespace {

using namespace vesko;

using fuzz::Fields;
using fuzz::FieldsAdapter;

class MemoryFile final : public FileHandle {
 public:
  MemoryFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    if (offset >= size_) {
      return 0;
    }
    std::size_t n = std::min<std::size_t>(count, size_ - offset);
    std::memcpy(buffer, data_ + offset, n);
    return n;
  }
  std::size_t writeAt(std::uint64_t, const void*, std::size_t) override { std::abort(); }
  std::uint64_t length() override { return size_; }
  void truncate(std::uint64_t) override { std::abort(); }
  void flush() override {}

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

struct Outcome {
  LoadReport recovery;
  std::optional<std::string> error;
  std::vector<std::string> keys;
};

template <class Decode>
Outcome run(Decode&& decode) {
  Outcome out;
  Keystore keystore(nullptr, nullptr);
  try {
    out.recovery = decode(keystore);
  } catch (const VeskoError& e) {
    out.error = std::string("VeskoError: ") + e.what();
  } catch (const RangeError& e) {
    out.error = std::string("RangeError: ") + e.what();
  } catch (const FormatError& e) {
    out.error = std::string("FormatError: ") + e.what();
  } catch (const UnsupportedError& e) {
    out.error = std::string("UnsupportedError: ") + e.what();
  } catch (const TypeError& e) {
    out.error = std::string("TypeError: ") + e.what();
  }
  BinaryWriterImpl writer(vesko::Vesko());
  for (const Frame& frame : keystore.frames()) {
    out.keys.push_back(frame.key.toString());
    try {
      writer.writeFrame(frame);
    } catch (const VeskoError& e) {
      // Only a VeskoList, whose box is not open here, cannot be written back.
      if (std::string(e.what()).find("To use this list") == std::string::npos) {
        std::abort();
      }
    }
    writer.reset();
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static VeskoImpl& engine = [&]() -> VeskoImpl& {
    VeskoImpl& e = vesko::Vesko();
    e.registerAdapter(std::make_shared<FieldsAdapter>());
    return e;
  }();
  Outcome inMemory = run(
      [&](Keystore& ks) { return FrameHelper::framesFromBytes(data, size, ks, engine, &engine); });
  MemoryFile file(data, size);
  Outcome blockWise = run(
      [&](Keystore& ks) { return FrameIoHelper::framesFromFile(file, ks, engine, &engine, 16); });
  if (inMemory.error != blockWise.error || inMemory.keys != blockWise.keys ||
      (!inMemory.error && inMemory.recovery != blockWise.recovery)) {
    std::abort();
  }
  return 0;
}
