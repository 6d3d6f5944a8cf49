/*
 * Moves large values between a box and another thread. To read, storedCopy takes a key's raw frame
 * from the box file, or copiedValue the value itself, and take decodes it later on the thread that
 * calls it. To write, framesOf and framesOfList encode ahead, and replaceStored or putStored only
 * hands the frames over. Both writers raise a plain, unlocked counter that storedVersion records,
 * so these three belong on one thread.
 */
#include "control/cache/stored_off_ui_thread.h"

#include <stdexcept>
#include <string>

#include "vesko/binary_reader.h"
#include "vesko/file_system.h"
#include "vesko/frame.h"
#include "vesko/keystore.h"
#include "vesko/type_registry.h"

namespace {

// Grows with every write through replaceStored and putStored.
std::uint64_t writesSoFar = 0;

}  // namespace

vesko::Value StoredCopy::take() && {
  if (value_) {
    return std::move(*value_);
  }
  // storedCopy leaves both the value and the bytes empty only for an absent key, which therefore
  // reads as null.
  if (frame_.empty()) {
    return {};
  }
  // A registry of its own, empty: plain values need no adapter, and the store's is its thread's.
  const vesko::TypeRegistryImpl registry;
  vesko::BinaryReaderImpl reader(frame_.data(), frame_.size(), registry);
  std::optional<vesko::Frame> frame = reader.readFrame(offset_);
  // The file may have been rewritten since the offset was looked up, so a frame that is deleted or
  // carries another key is refused.
  if (!frame || frame->deleted || !(frame->key == key_)) {
    throw std::runtime_error("The stored bytes hold no whole frame.");
  }
  std::vector<std::uint8_t>().swap(frame_);
  return std::move(frame->value);
}

StoredCopy storedCopy(const vesko::BoxImpl<vesko::Value>& box, const vesko::Key& key) {
  if (!box.isOpen()) {
    return copiedValue(box, key);  // throws as every use of a closed box does
  }
  const vesko::Frame* frame = box.keystore().get(key);
  StoredCopy copy;
  if (!frame) {
    return copy;
  }
  // Without a valid offset and a length above zero there is no range of the file to read.
  if (frame->offset < 0 || !frame->length || *frame->length == 0) {
    return copiedValue(box, key);
  }
  try {
    const auto file = vesko::FileSystem::native()->open(box.path(), vesko::OpenMode::kRead);
    copy.frame_.resize(*frame->length);
    const std::size_t read =
        file->readAt(static_cast<std::uint64_t>(frame->offset), copy.frame_.data(), *frame->length);
    // With a length of 120 and only 80 bytes read, the partial copy is dropped and the value is
    // taken from the box.
    if (read != *frame->length) {
      return copiedValue(box, key);
    }
    copy.offset_ = frame->offset;
    copy.key_ = key;
  } catch (const std::exception&) {
    // A file that cannot be opened beside the store's own handle (a platform's sharing rules).
    return copiedValue(box, key);
  }
  return copy;
}

StoredCopy copiedValue(const vesko::BoxImpl<vesko::Value>& box, const vesko::Key& key) {
  StoredCopy copy;
  copy.value_ = box.get(key);
  return copy;
}

StoredVersion storedVersion(const vesko::BoxImpl<vesko::Value>& box, const vesko::Key& key) {
  const vesko::Frame* frame = box.isOpen() ? box.keystore().get(key) : nullptr;
  // The counter covers all boxes: a version taken at 4 no longer matches once a write to another
  // box makes it 5. That can cause a needless repeat but misses no write made through these
  // functions. An offset of -1 stands for an absent key or a closed box.
  return {&box, writesSoFar, frame ? frame->offset : -1,
          frame ? frame->length : std::optional<std::uint32_t>()};
}

vesko::EncodedFrames framesOf(vesko::Key key, vesko::Value value) {
  std::vector<std::pair<vesko::Key, vesko::Value>> entries;
  entries.emplace_back(std::move(key), std::move(value));
  return vesko::EncodedFrames::encode(std::move(entries));
}

vesko::EncodedFrames framesOfList(vesko::Key key, QList<vesko::Value> entries) {
  vesko::List list;
  list.reserve(static_cast<std::size_t>(entries.size()));
  for (vesko::Value& entry : entries) {
    list.push_back(std::move(entry));
  }
  return framesOf(std::move(key), vesko::Value(std::move(list)));
}

void replaceStored(vesko::BoxImpl<vesko::Value>& box, vesko::EncodedFrames frames) {
  // Raised before the box is touched, so older versions stop matching even if the clear or the
  // write throws.
  ++writesSoFar;
  box.clear();
  box.putEncoded(std::move(frames));
}

void putStored(vesko::BoxImpl<vesko::Value>& box, vesko::EncodedFrames frames) {
  ++writesSoFar;
  box.putEncoded(std::move(frames));
}
