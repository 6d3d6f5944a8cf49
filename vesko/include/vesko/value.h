#pragma once

// Value: every kind of value that a box can store (null, integer, double, boolean, text, the
// typed lists, lists of values, maps, date-times, big integers, VeskoLists and application
// records). A value type: copying a Value copies its contents, except records and VeskoLists,
// which are shared through std::shared_ptr.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "vesko/big_int.h"
#include "vesko/date_time.h"
#include "vesko/record.h"

namespace vesko {

class Value;
class VeskoListImpl;

using Bytes = std::vector<std::uint8_t>;
using IntList = std::vector<std::int64_t>;
using DoubleList = std::vector<double>;
using BoolList = std::vector<bool>;
using StringList = std::vector<std::string>;
using List = std::vector<Value>;

// A map that keeps its entries in insertion order; each key appears once. Small maps are
// searched linearly; larger ones through a hash index over the entries, so that filling a map
// of n entries takes time linear in n.
class Map {
 public:
  using Entry = std::pair<Value, Value>;

  Map() = default;
  Map(std::initializer_list<Entry> entries);
  // The map of the entries in order; a later entry for a key replaces the value of the first.
  // Builds the index in one pass over entries of distinct keys.
  static Map fromEntries(std::vector<Entry> entries);

  // Replaces the value of a present key in its place, or appends the entry.
  void set(Value key, Value value);
  // The value of a key, or nullptr.
  const Value* find(const Value& key) const;

  using const_iterator = std::vector<Entry>::const_iterator;
  // Defined below Value, which must be complete first.
  std::size_t size() const;
  bool empty() const;
  void reserve(std::size_t n);
  const_iterator begin() const;
  const_iterator end() const;

  friend bool operator==(const Map& a, const Map& b);

 private:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
  // The position of the key's entry, or kNotFound.
  std::size_t positionOf(const Value& key, std::size_t hash) const;
  // Makes an index of `slots` slots (a power of two) over all entries; false, and no index,
  // when two entries have the same key.
  bool indexEntries(std::size_t slots);
  void indexEntry(std::size_t position, std::size_t hash);

  // The slots behind one pointer: a Value holds its Map in place, and no alternative of a Value
  // should be larger than a text.
  class Slots {
   public:
    Slots() = default;
    Slots(const Slots& other) { *this = other; }
    Slots(Slots&&) noexcept = default;
    Slots& operator=(const Slots& other) {
      if (this != &other) {
        slots_ =
            other.slots_ ? std::make_unique<std::vector<std::uint32_t>>(*other.slots_) : nullptr;
      }
      return *this;
    }
    Slots& operator=(Slots&&) noexcept = default;
    ~Slots() = default;
    bool empty() const { return !slots_ || slots_->empty(); }
    std::size_t size() const { return slots_ ? slots_->size() : 0; }
    std::uint32_t& operator[](std::size_t i) { return (*slots_)[i]; }
    std::uint32_t operator[](std::size_t i) const { return (*slots_)[i]; }
    void assign(std::size_t n, std::uint32_t value) {
      if (!slots_) {
        slots_ = std::make_unique<std::vector<std::uint32_t>>();
      }
      slots_->assign(n, value);
    }
    void clear() { slots_.reset(); }

   private:
    std::unique_ptr<std::vector<std::uint32_t>> slots_;
  };

  std::vector<Entry> entries_;
  // Open addressing, at most half full: 0 is a free slot, otherwise an entry's position + 1.
  // Empty while the map is small enough to be searched linearly.
  Slots slots_;
};

enum class ValueKind : std::uint8_t {
  kNull,
  kInt,
  kDouble,
  kBool,
  kString,
  kBytes,
  kIntList,
  kDoubleList,
  kBoolList,
  kStringList,
  kList,
  kMap,
  kDateTime,
  kBigInt,
  kVeskoList,
  kRecord,
};

class Value {
 public:
  using Storage = std::variant<std::monostate,
                               std::int64_t,
                               double,
                               bool,
                               std::string,
                               Bytes,
                               IntList,
                               DoubleList,
                               BoolList,
                               StringList,
                               List,
                               Map,
                               DateTime,
                               BigInt,
                               std::shared_ptr<VeskoListImpl>,
                               std::shared_ptr<Record>>;

  Value() noexcept = default;
  Value(std::nullptr_t) noexcept {}  // NOLINT: implicit by design, as are the others
  // Out of line: instantiating the variant's copies everywhere would slow every build.
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) Value(T v)
      : data_(std::in_place_index<1>, static_cast<std::int64_t>(v)) {}  // NOLINT
  template <std::floating_point T>
  Value(T v) : data_(std::in_place_index<2>, static_cast<double>(v)) {}  // NOLINT
  template <std::same_as<bool> T>
  Value(T v) : data_(std::in_place_index<3>, static_cast<bool>(v)) {}    // NOLINT
  Value(const char* s) : data_(std::in_place_index<4>, s) {}             // NOLINT
  Value(std::string_view s) : data_(std::in_place_index<4>, s) {}        // NOLINT
  Value(std::string s) : data_(std::in_place_index<4>, std::move(s)) {}  // NOLINT
  Value(Bytes v) : data_(std::in_place_index<5>, std::move(v)) {}        // NOLINT
  Value(IntList v) : data_(std::in_place_index<6>, std::move(v)) {}      // NOLINT
  Value(DoubleList v) : data_(std::in_place_index<7>, std::move(v)) {}   // NOLINT
  Value(BoolList v) : data_(std::in_place_index<8>, std::move(v)) {}     // NOLINT
  Value(StringList v) : data_(std::in_place_index<9>, std::move(v)) {}   // NOLINT
  Value(List v) : data_(std::in_place_index<10>, std::move(v)) {}        // NOLINT
  Value(Map v) : data_(std::in_place_index<11>, std::move(v)) {}         // NOLINT
  Value(DateTime v) : data_(std::in_place_index<12>, v) {}               // NOLINT
  Value(BigInt v) : data_(std::in_place_index<13>, std::move(v)) {}      // NOLINT
  Value(std::shared_ptr<VeskoListImpl> v);                               // NOLINT
  template <class R>
  requires std::derived_from<R, Record> Value(std::shared_ptr<R> r) {  // NOLINT
    if (r) {
      data_.template emplace<15>(std::move(r));
    }
  }
  // An absent optional is null.
  template <class T>
  Value(const std::optional<T>& v) {  // NOLINT
    if (v) {
      *this = Value(*v);
    }
  }

  ValueKind kind() const { return static_cast<ValueKind>(data_.index()); }
  bool isNull() const { return data_.index() == 0; }

  template <class T>
  bool is() const {
    return std::holds_alternative<T>(data_);
  }
  template <class T>
  const T* getIf() const {
    return std::get_if<T>(&data_);
  }
  template <class T>
  T* getIf() {
    return std::get_if<T>(&data_);
  }
  // The contents as T; throws TypeError when the value is of another kind.
  template <class T>
  const T& as() const {
    if (const T* p = getIf<T>()) {
      return *p;
    }
    throwTypeError(typeNameOf<T>());
  }
  template <class T>
  T& as() {
    if (T* p = getIf<T>()) {
      return *p;
    }
    throwTypeError(typeNameOf<T>());
  }
  // nullopt for null, the contents as T otherwise (TypeError for another kind).
  template <class T>
  std::optional<T> asOptional() const {
    if (isNull()) {
      return std::nullopt;
    }
    return as<T>();
  }

  // The record, or nullptr when the value is not a record.
  Record* recordPtr() const {
    const auto* p = getIf<std::shared_ptr<Record>>();
    return p ? p->get() : nullptr;
  }
  // The record as R; nullptr for null, TypeError for anything else.
  template <class R>
  std::shared_ptr<R> asRecord() const {
    if (isNull()) {
      return nullptr;
    }
    if (const auto* p = getIf<std::shared_ptr<Record>>()) {
      // Most reads ask for the stored type itself: no cast through the hierarchy.
      if (*p && typeid(**p) == typeid(R)) {
        return std::static_pointer_cast<R>(*p);
      }
      if (auto r = std::dynamic_pointer_cast<R>(*p)) {
        return r;
      }
    }
    throwTypeError(readableTypeName(typeid(R)));
  }

  // The run-time type of the value as the format names it ("int", "String", "List<int>", ...,
  // the class name of a record).
  std::string typeName() const;
  std::string toString() const;
  std::size_t hash() const;

  const Storage& storage() const { return data_; }

  // The type name of a kind of value, as typeName() gives it ("String" for std::string).
  template <class T>
  static std::string typeNameOf();

  friend bool operator==(const Value& a, const Value& b);

 private:
  static std::string kindName(std::size_t index);
  [[noreturn]] void throwTypeError(const std::string& wanted) const;

  Storage data_;
};

namespace detail {
template <class T, class V>
struct VariantIndex;
template <class T, class... Ts>
struct VariantIndex<T, std::variant<Ts...>> {
  static constexpr std::size_t value = [] {
    std::size_t i = 0;
    static_cast<void>(((std::is_same_v<T, Ts> ? false : (++i, true)) && ...));
    return i;
  }();
};
}  // namespace detail

template <class T>
std::string Value::typeNameOf() {
  return kindName(detail::VariantIndex<T, Storage>::value);
}

inline std::size_t Map::size() const {
  return entries_.size();
}
inline bool Map::empty() const {
  return entries_.empty();
}
inline Map::const_iterator Map::begin() const {
  return entries_.begin();
}
inline Map::const_iterator Map::end() const {
  return entries_.end();
}

inline Map::Map(std::initializer_list<Entry> entries) {
  for (const auto& e : entries) {
    set(e.first, e.second);
  }
}

}  // namespace vesko

template <>
struct std::hash<vesko::Value> {
  std::size_t operator()(const vesko::Value& v) const { return v.hash(); }
};
