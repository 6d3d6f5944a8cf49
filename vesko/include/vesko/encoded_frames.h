#pragma once

// EncodedFrames: a batch of frames encoded ahead of its write, for a batch too long to encode on
// the thread that uses the store (a list of thousands of maps under one key). It is made on any
// thread from values of the plain kinds alone (null, numbers, booleans, texts, the typed lists,
// lists and maps), whose encoding needs no adapter, and written by a box of values on the
// store's thread as one write (BoxImpl<Value>::putEncoded). A plain value type.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "vesko/frame.h"
#include "vesko/key.h"
#include "vesko/value.h"

namespace vesko {

class EncodedFrames {
 public:
  EncodedFrames() = default;

  // One frame per entry, in order. Throws VeskoError as a write would for a key or value that
  // the format cannot hold, and for a value of another kind (a record, a date-time, a big
  // integer, a VeskoList), whose encoding belongs to the store's thread.
  static EncodedFrames encode(std::vector<std::pair<Key, Value>> entries);

  std::size_t size() const { return frames_.size(); }
  bool empty() const { return frames_.empty(); }

 private:
  friend class BoxBaseImpl;

  std::vector<Frame> frames_{};  // offsets from the first byte of the batch
  std::vector<std::uint8_t> bytes_{};
};

}  // namespace vesko
