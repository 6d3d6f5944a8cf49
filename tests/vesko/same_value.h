#pragma once

// Whether a value read back from a box is the value that was written, as the format stores it:
// doubles bit for bit (NaN included), integers as the doubles they are stored as, VeskoLists by
// box name and keys, records by a comparison of their own. Shared by the round-trip tests and
// the round-trip fuzzer.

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
      const Map& a = written.as<Map>();
      const Map& b = read.as<Map>();
      if (a.size() != b.size()) {
        return false;
      }
      for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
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
