/*
 * Gives a frame its lazy copy, without the value, its text for each of its states and its hash.
 */
#include "vesko/frame.h"

namespace vesko {
namespace {

std::string lengthText(const std::optional<std::uint32_t>& length) {
  return length ? std::to_string(*length) : "null";
}

}  // namespace

Frame Frame::toLazy() const {
  // A deletion is returned whole, since the copy built below does not take the deleted flag over.
  if (deleted) {
    return *this;
  }
  Frame f;
  f.key = key;
  f.lazy = true;
  f.length = length;
  f.offset = offset;
  return f;
}

std::string Frame::toString() const {
  if (deleted) {
    return "Frame.deleted(key: " + key.toString() + ", length: " + lengthText(length) + ")";
  }
  if (lazy) {
    return "Frame.lazy(key: " + key.toString() + ", length: " + lengthText(length) +
           ", offset: " + std::to_string(offset) + ")";
  }
  return "Frame(key: " + key.toString() + ", value: " + value.toString() +
         ", length: " + lengthText(length) + ", offset: " + std::to_string(offset) + ")";
}

std::size_t Frame::hash() const {
  std::size_t h = 0x46726d65;  // the class
  // A missing length counts like a length of 0, and neither offset nor lazy is mixed in.
  for (std::size_t part : {key.hash(), value.hash(), length ? std::size_t{*length} : 0,
                           std::size_t{deleted ? 1231u : 1237u}}) {
    h = h * 31 + part;
  }
  return h;
}

}  // namespace vesko
