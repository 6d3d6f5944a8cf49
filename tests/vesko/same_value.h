#pragma once

// Whether a value read back from a box is the value that was written, as the format stores it:
// doubles bit for bit (NaN included), integers as the doubles they are stored as, VeskoLists by
// box name and keys, records by a comparison of their own, and maps with the keys merged that
// only differ in integers beyond 2^53 (they read back as one key). Shared by the round-trip tests
// and the round-trip fuzzer.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vesko/value.h"
#include "vesko/vesko_list.h"
#include "vesko/vesko_object.h"

namespace vesko::test {

using SameRecord = std::function<bool(const Record& written, const Record& read)>;

inline bool sameStoredInt(std::int64_t a, std::int64_t b) {
  return static_cast<double>(a) == static_cast<double>(b);
}

inline bool sameStoredDouble(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The keys a VeskoList stores: those of its objects once it has resolved them.
inline std::vector<Key> storedKeys(VeskoListImpl& list) {
  if (!list.hasDelegate()) {
    return list.keys();
  }
  std::vector<Key> keys;
  for (const auto& object : list.delegate()) {
    keys.push_back(VeskoObjectInternal::keyOf(*object));
  }
  return keys;
}

// The value as a reader gives it back where that differs from what was written: integers (in
// lists and maps too) through the doubles they are stored as. Records and VeskoLists are read as
// new objects, never equal to other keys, so they stay as they are.
inline Value readBackForm(const Value& v) {
  switch (v.kind()) {
    case ValueKind::kInt:
      return Value(static_cast<std::int64_t>(static_cast<double>(v.as<std::int64_t>())));
    case ValueKind::kIntList: {
      IntList out;
      for (std::int64_t i : v.as<IntList>()) {
        out.push_back(static_cast<std::int64_t>(static_cast<double>(i)));
      }
      return Value(std::move(out));
    }
    case ValueKind::kList: {
      List out;
      for (const Value& e : v.as<List>()) {
        out.push_back(readBackForm(e));
      }
      return Value(std::move(out));
    }
    case ValueKind::kMap: {
      Map out;
      for (const auto& [key, value] : v.as<Map>()) {
        out.set(readBackForm(key), readBackForm(value));
      }
      return Value(std::move(out));
    }
    default:
      return v;
  }
}

// The entries of a written map as a reader finds them: a key that reads back as an earlier one
// gives its value to that earlier entry.
inline std::vector<Map::Entry> entriesAsRead(const Map& written) {
  std::vector<Map::Entry> entries;
  Map positions;  // read-back key -> position in entries
  for (const auto& [key, value] : written) {
    Value readKey = readBackForm(key);
    if (const Value* at = positions.find(readKey)) {
      entries[static_cast<std::size_t>(at->as<std::int64_t>())].second = value;
    } else {
      positions.set(readKey, Value(static_cast<std::int64_t>(entries.size())));
      entries.emplace_back(key, value);
    }
  }
  return entries;
}

inline bool sameStoredValue(const Value& written, const Value& read, const SameRecord& sameRecord) {
  if (written.kind() != read.kind()) {
    return false;
  }
  auto sameSeq = [](const auto& a, const auto& b, auto same) {
    if (a.size() != b.size()) {
      return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!same(a[i], b[i])) {
        return false;
      }
    }
    return true;
  };
  switch (written.kind()) {
    case ValueKind::kInt:
      return sameStoredInt(written.as<std::int64_t>(), read.as<std::int64_t>());
    case ValueKind::kDouble:
      return sameStoredDouble(written.as<double>(), read.as<double>());
    case ValueKind::kIntList:
      return sameSeq(written.as<IntList>(), read.as<IntList>(), sameStoredInt);
    case ValueKind::kDoubleList:
      return sameSeq(written.as<DoubleList>(), read.as<DoubleList>(), sameStoredDouble);
    case ValueKind::kList:
      return sameSeq(written.as<List>(), read.as<List>(), [&](const Value& a, const Value& b) {
        return sameStoredValue(a, b, sameRecord);
      });
    case ValueKind::kMap: {
      std::vector<Map::Entry> a = entriesAsRead(written.as<Map>());
      const Map& b = read.as<Map>();
      if (a.size() != b.size()) {
        return false;
      }
      auto ib = b.begin();
      for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib) {
        if (!sameStoredValue(ia->first, ib->first, sameRecord) ||
            !sameStoredValue(ia->second, ib->second, sameRecord)) {
          return false;
        }
      }
      return true;
    }
    case ValueKind::kDateTime: {
      const auto& a = written.as<DateTime>();
      const auto& b = read.as<DateTime>();
      return a == b && a.isWithoutTimeZone() == b.isWithoutTimeZone();
    }
    case ValueKind::kVeskoList: {
      auto& a = *written.as<std::shared_ptr<VeskoListImpl>>();
      auto& b = *read.as<std::shared_ptr<VeskoListImpl>>();
      return a.boxName() == b.boxName() && storedKeys(a) == storedKeys(b);
    }
    case ValueKind::kRecord:
      return sameRecord(*written.recordPtr(), *read.recordPtr());
    default:
      return written == read;
  }
}

}  // namespace vesko::test
