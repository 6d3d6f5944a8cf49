#pragma once

// Frame: one stored record in memory (a key and a value, or the deletion of a key), with its
// place in the box file once it has been written. A plain value type.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "vesko/key.h"
#include "vesko/value.h"

namespace vesko {

// The one-byte fields come last: the index's node, derived from Frame, keeps its level in the
// padding after them.
struct Frame {
  Key key;
  Value value;
  // Byte offset in the box file; -1 until the frame has been written.
  std::int64_t offset = -1;
  // The frame's size in the file; none until the frame has been encoded or read.
  std::optional<std::uint32_t> length;
  bool deleted = false;
  // Stands for a value that is not held in memory (made only by toLazy).
  bool lazy = false;

  Frame() = default;
  Frame(Key k, Value v) : key(std::move(k)), value(std::move(v)) {}
  static Frame deletion(Key k) {
    Frame f;
    f.key = std::move(k);
    f.deleted = true;
    return f;
  }
  // The same key, length and offset without the value; a deletion frame is returned unchanged.
  Frame toLazy() const;

  std::string toString() const;
  std::size_t hash() const;
  // Equal key, value, length and deletion flag.
  friend bool operator==(const Frame& a, const Frame& b) {
    return a.key == b.key && a.value == b.value && a.length == b.length && a.deleted == b.deleted;
  }
};

}  // namespace vesko
