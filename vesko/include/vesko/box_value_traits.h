/*
 * Lets code templated on a box's element type turn typed values into Value and back without
 * branching on the kind. The compiler picks the traits by exact type: Value passes straight
 * through, each listed plain kind inherits one shared implementation, and every other type falls
 * to the primary template, which accepts only records. Everything is static and holds no state.
 */
#pragma once

// How a box of value type E hands values in and out: records as std::shared_ptr<E> (null for
// none), plain kinds as std::optional<E>, and Value (a box of any values) as itself.

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "vesko/value.h"

namespace vesko {

template <class E>
struct BoxValueTraits {
  // Fires when the traits are instantiated for an unlisted type. BoxValueTraits<int>, for example,
  // matches no specialization, lands here and fails to compile, because int is not derived from
  // Record.
  static_assert(std::derived_from<E, Record>,
                "a box holds Value, a kind of Value (std::string, std::int64_t, double, bool, "
                "Bytes, IntList, DoubleList, BoolList, StringList, List, Map, DateTime, BigInt) "
                "or records");
  using In = std::shared_ptr<E>;
  using Out = std::shared_ptr<E>;
  static Value toValue(In v) { return Value(std::move(v)); }
  static Out fromValue(const Value& v) { return v.asRecord<E>(); }
  // Uses the static type E, so the name stays the same whichever derived record a box holds.
  static std::string name() { return readableTypeName(typeid(E)); }
};

template <>
struct BoxValueTraits<Value> {
  using In = Value;
  using Out = Value;
  // Nothing is wrapped, so a null Value stays an ordinary Value in both directions.
  static Value toValue(In v) { return v; }
  static Out fromValue(const Value& v) { return v; }
  static std::string name() { return "dynamic"; }
};

template <class T>
struct PlainBoxValueTraits {
  using In = T;
  using Out = std::optional<T>;
  // Taken by value and moved on, so a caller giving up a long list need not copy it here.
  static Value toValue(In v) { return Value(std::move(v)); }
  // The optional keeps "no value" distinct from 0, false or an empty text.
  static Out fromValue(const Value& v) { return v.asOptional<T>(); }
  static std::string name() { return Value::typeNameOf<T>(); }
};

// clang-format off
template <> struct BoxValueTraits<std::string> : PlainBoxValueTraits<std::string> {};
// Matching is exact, so a further plain kind needs its own line here or it would hit the record
// assertion.
template <> struct BoxValueTraits<std::int64_t> : PlainBoxValueTraits<std::int64_t> {};
template <> struct BoxValueTraits<double> : PlainBoxValueTraits<double> {};
template <> struct BoxValueTraits<bool> : PlainBoxValueTraits<bool> {};
template <> struct BoxValueTraits<Bytes> : PlainBoxValueTraits<Bytes> {};
template <> struct BoxValueTraits<IntList> : PlainBoxValueTraits<IntList> {};
template <> struct BoxValueTraits<DoubleList> : PlainBoxValueTraits<DoubleList> {};
template <> struct BoxValueTraits<BoolList> : PlainBoxValueTraits<BoolList> {};
template <> struct BoxValueTraits<StringList> : PlainBoxValueTraits<StringList> {};
template <> struct BoxValueTraits<List> : PlainBoxValueTraits<List> {};
template <> struct BoxValueTraits<Map> : PlainBoxValueTraits<Map> {};
template <> struct BoxValueTraits<DateTime> : PlainBoxValueTraits<DateTime> {};
template <> struct BoxValueTraits<BigInt> : PlainBoxValueTraits<BigInt> {};
// clang-format on

}  // namespace vesko
