/*
 * Implements the dynamically typed Value, with its equality, hash, type names and text, and the
 * insertion-ordered Map keyed by such values. A Map keeps its pairs in entries_; once it grows
 * past a few entries, slots_ becomes an open-addressing hash index into them. Value::hash feeds
 * that index, so it has to agree with Value's operator==, or lookups would miss keys that are
 * there. Hashing and printing both visit the variant and recurse through nested lists and maps.
 */
#include "vesko/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>

#include "vesko/errors.h"
#include "vesko/vesko_list.h"

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace vesko {
namespace {

// The result depends on the order of the calls, so sequences with the same elements in another
// order generally hash differently.
std::size_t combine(std::size_t seed, std::size_t h) {
  return seed ^ (h + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

std::string doubleText(double d) {
  if (std::isnan(d)) {
    return "NaN";
  }
  if (std::isinf(d)) {
    return d > 0 ? "Infinity" : "-Infinity";
  }
  char buf[40];
  // to_chars gives the shortest text that reads back as the same double, at most 24 characters, so
  // the buffer suffices. 3.0 comes out as "3" and gets ".0" to stay distinct from an int; 1e+22
  // has an "e" and is left alone.
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  std::string s(buf, r.ptr);
  if (s.find_first_of(".eEn") == std::string::npos) {
    s += ".0";
  }
  return s;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian calendar).
void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  // Moves day zero to 0000-03-01, so that a leap day is the last day of its year. Day 0 traced: z
  // is 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which gives d 1, m 1 and, after the
  // last step, y 1970.
  z += 719468;
  // Division truncates toward zero; the subtraction makes it round down for negative z, so doe
  // stays within 0 to 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close a year that began in March, so they belong to the next calendar
  // year.
  y += m <= 2;
}

std::int64_t localOffsetMs(std::int64_t ms) {
  std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &t) != 0) {
    return 0;
  }
  std::tm utc{};
  gmtime_s(&utc, &t);
  // With the same daylight saving flag, mktime reads both times under the same rule. Otherwise the
  // summer hour would be missing from the difference.
  utc.tm_isdst = local.tm_isdst;
  return static_cast<std::int64_t>(std::difftime(std::mktime(&local), std::mktime(&utc))) * 1000;
#else
  if (localtime_r(&t, &local) == nullptr) {
    return 0;
  }
  return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
#endif
}

std::string dateTimeText(const DateTime& dt) {
  std::int64_t ms = dt.millisecondsSinceEpoch();
  if (!dt.isUtc()) {
    ms += localOffsetMs(ms);
  }
  // Rounds down so that rest is never negative. For ms = -1, days is -1 and rest 86399999, which
  // prints as 23:59:59.999 on 1969-12-31.
  std::int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  std::int64_t rest = ms - days * 86400000;
  std::int64_t y;
  unsigned m;
  unsigned d;
  civilFromDays(days, y, m, d);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02lld:%02lld:%02lld.%03lld%s",
                static_cast<long long>(y), m, d, static_cast<long long>(rest / 3600000),
                static_cast<long long>(rest / 60000 % 60), static_cast<long long>(rest / 1000 % 60),
                static_cast<long long>(rest % 1000), dt.isUtc() ? "Z" : "");
  return buf;
}

template <class Seq, class F>
std::string joined(const Seq& seq, F&& text) {
  std::string s = "[";
  bool first = true;
  for (const auto& e : seq) {
    if (!first) {
      s += ", ";
    }
    first = false;
    s += text(e);
  }
  return s + "]";
}

// Has one overload for each kind of value. Boxes lists and records are hashed by address, in line
// with the comparison of shared_ptr, which looks at the pointer and not at the content.
struct HashVisitor {
  std::size_t operator()(std::monostate) const { return 0; }
  std::size_t operator()(std::int64_t v) const { return std::hash<std::int64_t>{}(v); }
  std::size_t operator()(double v) const { return std::hash<double>{}(v); }
  std::size_t operator()(bool v) const { return v ? 1231 : 1237; }
  std::size_t operator()(const std::string& v) const { return std::hash<std::string>{}(v); }
  template <class Seq>
  std::size_t seq(const Seq& v) const {
    std::size_t h = v.size();
    for (const auto& e : v) {
      // The decay strips const and the reference, for which std::hash has no specialization.
      h = combine(h, std::hash<std::decay_t<decltype(e)>>{}(e));
    }
    return h;
  }
  std::size_t operator()(const Bytes& v) const { return seq(v); }
  std::size_t operator()(const IntList& v) const { return seq(v); }
  std::size_t operator()(const DoubleList& v) const { return seq(v); }
  std::size_t operator()(const BoolList& v) const { return std::hash<BoolList>{}(v); }
  std::size_t operator()(const StringList& v) const { return seq(v); }
  std::size_t operator()(const List& v) const { return seq(v); }
  // Entry order goes into the hash. That is consistent with operator==, which also treats maps
  // with the same pairs in another order as different.
  std::size_t operator()(const Map& v) const {
    std::size_t h = v.size();
    for (const auto& [k, val] : v) {
      h = combine(h, combine(k.hash(), val.hash()));
    }
    return h;
  }
  std::size_t operator()(const DateTime& v) const {
    return combine(std::hash<std::int64_t>{}(v.millisecondsSinceEpoch()), v.isUtc());
  }
  std::size_t operator()(const BigInt& v) const { return std::hash<std::string>{}(v.toString()); }
  std::size_t operator()(const std::shared_ptr<VeskoListImpl>& v) const {
    return std::hash<const void*>{}(v.get());
  }
  std::size_t operator()(const std::shared_ptr<Record>& v) const {
    return std::hash<const void*>{}(v.get());
  }
};

}  // namespace

std::string readableTypeName(const std::type_info& type) {
  std::string name = type.name();
#if __has_include(<cxxabi.h>)
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (status == 0 && demangled != nullptr) {
    name = demangled;
  }
  // __cxa_demangle allocates with malloc, so the buffer is released with free; on failure the
  // pointer is null, which free accepts.
  std::free(demangled);
#endif
  // Drop namespace qualifiers: "app::model::DrnameForTest" reads "DrnameForTest".
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      // Removes only the identifier just before "::", so qualifiers inside template arguments go
      // too: "std::vector<app::Foo>" becomes "vector<Foo>".
      while (!out.empty() &&
             (std::isalnum(static_cast<unsigned char>(out.back())) || out.back() == '_')) {
        out.pop_back();
      }
      ++i;
      continue;
    }
    out.push_back(name[i]);
  }
  return out;
}

namespace {

// Up to this many entries a linear scan beats hashing the key.
constexpr std::size_t kLinearMapLimit = 8;

// Gives a power of two, so that a mask can replace the modulo, and at least twice the entries, so
// that probes stay short and find an empty slot. 9 entries get 32 slots, 17 get 64.
std::size_t slotCountFor(std::size_t entries) {
  std::size_t slots = 4 * kLinearMapLimit;
  while (slots < 2 * entries) {
    slots *= 2;
  }
  return slots;
}

}  // namespace

// Without an index the hash is ignored and callers pass 0. With one, it must be key.hash(). The
// probe ends at the first empty slot, and there is one as long as slots_ is at most half full.
std::size_t Map::positionOf(const Value& key, std::size_t hash) const {
  if (slots_.empty()) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].first == key) {
        return i;
      }
    }
    return kNotFound;
  }
  std::size_t mask = slots_.size() - 1;
  for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
    std::uint32_t slot = slots_[s];
    if (slot == 0) {
      return kNotFound;
    }
    if (entries_[slot - 1].first == key) {
      return slot - 1;
    }
  }
}

// Expects a key that is not indexed yet and a free slot. It stores position + 1, because 0 marks
// an empty slot.
void Map::indexEntry(std::size_t position, std::size_t hash) {
  std::size_t mask = slots_.size() - 1;
  std::size_t s = hash & mask;
  while (slots_[s] != 0) {
    s = (s + 1) & mask;
  }
  slots_[s] = static_cast<std::uint32_t>(position + 1);
}

// Rebuilds the whole index from entries_. slots must be a power of two larger than the number of
// entries. On a repeated key it drops the index and returns false, leaving entries_ as it was.
bool Map::indexEntries(std::size_t slots) {
  const std::size_t n = entries_.size();
  std::vector<std::size_t> hashes(n);
  for (std::size_t i = 0; i < n; ++i) {
    hashes[i] = entries_[i].first.hash();
  }
  slots_.assign(slots, 0);
  const std::size_t mask = slots - 1;
  // The slots are visited in no order: each would wait for the memory, so they are fetched a
  // few entries ahead.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      __builtin_prefetch(&slots_[hashes[i + kAhead] & mask]);
    }
    std::size_t s = hashes[i] & mask;
    for (; slots_[s] != 0; s = (s + 1) & mask) {
      std::size_t other = slots_[s] - 1;
      // Comparing the stored hashes first spares most key comparisons when different keys merely
      // share a probe run.
      if (hashes[other] == hashes[i] && entries_[other].first == entries_[i].first) {
        slots_.clear();
        return false;
      }
    }
    slots_[s] = static_cast<std::uint32_t>(i + 1);
  }
  return true;
}

void Map::reserve(std::size_t n) {
  entries_.reserve(n);
  // Builds the index even while entries_ is still short, so later calls to set need not rebuild
  // it: reserve(100) makes 256 slots.
  if (n > kLinearMapLimit && slots_.size() < 2 * n) {
    indexEntries(slotCountFor(n));
  }
}

// Takes the vector over whole when its keys are unique. Short lists and lists with repeated keys
// go through set, where a repeated key keeps its first position and takes the last value.
Map Map::fromEntries(std::vector<Entry> entries) {
  Map map;
  if (entries.size() > kLinearMapLimit) {
    map.entries_ = std::move(entries);
    if (map.indexEntries(slotCountFor(map.entries_.size()))) {
      return map;
    }
    // Repeated keys, which only another writer makes: merged one by one.
    entries = std::move(map.entries_);
    map = Map();
  }
  map.reserve(entries.size());
  for (Entry& e : entries) {
    map.set(std::move(e.first), std::move(e.second));
  }
  return map;
}

std::string Record::toString() const {
  return "Instance of '" + readableTypeName(typeid(*this)) + "'";
}

void Map::set(Value key, Value value) {
  std::size_t hash = slots_.empty() ? 0 : key.hash();
  std::size_t position = positionOf(key, hash);
  if (position != kNotFound) {
    // The stored key and its position stay; only the value changes.
    entries_[position].second = std::move(value);
    return;
  }
  entries_.emplace_back(std::move(key), std::move(value));
  if (slots_.empty()) {
    // The ninth entry ends the linear scan. Keys are unique here, since positionOf has just found
    // none equal, so the result of indexEntries needs no check.
    if (entries_.size() > kLinearMapLimit) {
      indexEntries(slotCountFor(entries_.size()));
    }
  } else if (2 * entries_.size() > slots_.size()) {
    // Keeps slots_ at most half full: the 17th entry turns 32 slots into 64. The rebuild covers
    // the new entry, so indexEntry is not called as well.
    indexEntries(slots_.size() * 2);
  } else {
    indexEntry(entries_.size() - 1, hash);
  }
}

const Value* Map::find(const Value& key) const {
  std::size_t position = positionOf(key, slots_.empty() ? 0 : key.hash());
  // Points into entries_, so inserting another key may leave the pointer dangling.
  return position == kNotFound ? nullptr : &entries_[position].second;
}

bool operator==(const Map& a, const Map& b) {
  return a.entries_ == b.entries_;
}

Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

// A null pointer leaves data_ at its default. The index 14 is the place of the list in the variant
// and has to move with it, as the table in kindName does.
Value::Value(std::shared_ptr<VeskoListImpl> v) {
  if (v) {
    data_.emplace<14>(std::move(v));
  }
}

bool operator==(const Value& a, const Value& b) {
  return a.data_ == b.data_;
}

std::string Value::kindName(std::size_t index) {
  // Indexed by the variant's index, so the order must follow its alternatives.
  static const char* const kNames[] = {
      "Null",       "int",          "double",        "bool",
      "String",     "Uint8List",    "List<int>",     "List<double>",
      "List<bool>", "List<String>", "List<dynamic>", "Map<dynamic, dynamic>",
      "DateTime",   "BigInt",       "VeskoList",     "Record"};
  return index < std::size(kNames) ? kNames[index] : "Object";
}

std::string Value::typeName() const {
  // Uses the dynamic type, so a record reports its own class and not "Record".
  if (const Record* r = recordPtr()) {
    return readableTypeName(typeid(*r));
  }
  if (const auto* d = getIf<DateTime>(); d && d->isWithoutTimeZone()) {
    return "DateTimeWithoutTZ";
  }
  return kindName(data_.index());
}

void Value::throwTypeError(const std::string& wanted) const {
  throw TypeError("type '" + typeName() + "' is not a subtype of type '" + wanted + "'");
}

std::string Value::toString() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const { return doubleText(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    // Strings are not quoted, even inside lists: one element "a, b" prints like the two elements a
    // and b.
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const Bytes& v) const {
      return joined(v, [](std::uint8_t b) { return std::to_string(b); });
    }
    std::string operator()(const IntList& v) const {
      return joined(v, [](std::int64_t i) { return std::to_string(i); });
    }
    std::string operator()(const DoubleList& v) const { return joined(v, doubleText); }
    std::string operator()(const BoolList& v) const {
      return joined(v, [](bool b) { return std::string(b ? "true" : "false"); });
    }
    std::string operator()(const StringList& v) const {
      return joined(v, [](const std::string& s) { return s; });
    }
    std::string operator()(const List& v) const {
      return joined(v, [](const Value& e) { return e.toString(); });
    }
    std::string operator()(const Map& v) const {
      std::string s = "{";
      bool first = true;
      for (const auto& [k, val] : v) {
        if (!first) {
          s += ", ";
        }
        first = false;
        s += k.toString() + ": " + val.toString();
      }
      return s + "}";
    }
    std::string operator()(const DateTime& v) const { return dateTimeText(v); }
    std::string operator()(const BigInt& v) const { return v.toString(); }
    std::string operator()(const std::shared_ptr<VeskoListImpl>& v) const {
      return "VeskoList(" + v->boxName() + ")";
    }
    std::string operator()(const std::shared_ptr<Record>& v) const { return v->toString(); }
  };
  return std::visit(Visitor{}, data_);
}

std::size_t Value::hash() const {
  // Mixing in the index keeps kinds apart that hash alike, such as an empty byte list and an empty
  // list, both 0 on their own. Equal values share an alternative, so they still hash the same.
  return combine(data_.index(), std::visit(HashVisitor{}, data_));
}

}  // namespace vesko
