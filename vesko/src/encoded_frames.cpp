/*
 * Turns key and value pairs into one run of frame bytes without touching the store, so it can run
 * off the store's thread. Each value must first prove plain; its frame is then checked and written
 * behind the one before. An exception on one entry gives up the whole batch.
 */
#include "vesko/encoded_frames.h"

#include "vesko/binary_writer.h"
#include "vesko/errors.h"
#include "vesko/type_registry.h"

namespace vesko {

namespace {

// Values that only the store's thread can encode: their adapters and boxes live there.
void requirePlain(const Value& value) {
  switch (value.kind()) {
    case ValueKind::kList:
      for (const Value& item : *value.getIf<List>()) {
        requirePlain(item);
      }
      return;
    case ValueKind::kMap:
      for (const auto& [key, item] : *value.getIf<Map>()) {
        // Keys are searched like values: a date inside a list used as a map key is refused too.
        requirePlain(key);
        requirePlain(item);
      }
      return;
    case ValueKind::kVeskoList:
    case ValueKind::kDateTime:
    case ValueKind::kBigInt:
    case ValueKind::kRecord:
      throw VeskoError("Cannot encode ahead, a value of the kind " + value.typeName() +
                       " is encoded by the store's thread.");
    default:
      return;
  }
}

}  // namespace

EncodedFrames EncodedFrames::encode(std::vector<std::pair<Key, Value>> entries) {
  // A registry of its own, empty: nothing here reads the store's.
  const TypeRegistryImpl registry;
  BinaryWriterImpl writer(registry);
  EncodedFrames batch;
  batch.frames_.reserve(entries.size());
  for (auto& [key, value] : entries) {
    requirePlain(value);
    Frame frame(std::move(key), std::move(value));
    writer.checkFrame(frame);
    const std::size_t start = writer.size();
    frame.length = writer.writeFrame(frame);
    // Counted from the start of this writer's bytes, not from a place in a file.
    frame.offset = static_cast<std::int64_t>(start);
    batch.frames_.push_back(std::move(frame));
  }
  const auto bytes = writer.toBytes();
  batch.bytes_.assign(bytes.begin(), bytes.end());
  return batch;
}

}  // namespace vesko
