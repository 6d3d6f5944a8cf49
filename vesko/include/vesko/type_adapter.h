#pragma once

// Type adapters: how the values of a record class (or of a built-in kind) are read and written.
// Adapters are owned by the registry through std::shared_ptr and used on the store's thread.

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "vesko/errors.h"
#include "vesko/record.h"
#include "vesko/value.h"

namespace vesko {

class BinaryReader;
class BinaryWriter;

// The type-erased side of an adapter, as the registry, the writer and the reader use it.
class TypeAdapterBase {
 public:
  virtual ~TypeAdapterBase() = default;
  // 0 to 223 for application adapters; the built-in ones use their stored tag.
  virtual int typeId() const = 0;
  // Decodes one value whose tag has already been read.
  virtual Value readValue(BinaryReader& reader) = 0;
  // Encodes the payload of one value; the caller has written the tag.
  virtual void writeValue(BinaryWriter& writer, const Value& value) = 0;
  // Whether the value's run-time type is exactly the adapter's type.
  virtual bool isExactType(const Value& value) const = 0;
  // Whether the value is of the adapter's type or of a type derived from it.
  virtual bool isInstance(const Value& value) const = 0;
  // Whether the adapter claims every record (it was registered for Record itself).
  virtual bool isDynamic() const { return false; }
};

// The base of the application's record adapters: T is the record class.
template <class T>
requires std::derived_from<T, Record>
class TypeAdapter : public TypeAdapterBase {
 public:
  virtual std::shared_ptr<T> read(BinaryReader& reader) = 0;
  virtual void write(BinaryWriter& writer, const T& obj) = 0;

  Value readValue(BinaryReader& reader) final { return Value(read(reader)); }
  void writeValue(BinaryWriter& writer, const Value& value) final {
    const auto* obj = exactly(value);
    if (obj == nullptr) {
      obj = dynamic_cast<const T*>(value.recordPtr());
    }
    if (obj == nullptr) {
      throw TypeError("type '" + value.typeName() + "' is not a subtype of type '" +
                      readableTypeName(typeid(T)) + "'");
    }
    write(writer, *obj);
  }
  bool isExactType(const Value& value) const final {
    const Record* r = value.recordPtr();
    return r != nullptr && typeid(*r) == typeid(T);
  }
  bool isInstance(const Value& value) const final {
    return exactly(value) != nullptr || dynamic_cast<const T*>(value.recordPtr()) != nullptr;
  }
  bool isDynamic() const final { return std::is_same_v<T, Record>; }

 private:
  // The record when its run-time type is T itself: most writes, and no cast needed.
  static const T* exactly(const Value& value) {
    const Record* r = value.recordPtr();
    return r != nullptr && typeid(*r) == typeid(T) ? static_cast<const T*>(r) : nullptr;
  }
};

// One registry entry: the adapter and the tag under which its values are stored.
struct ResolvedAdapter {
  std::shared_ptr<TypeAdapterBase> adapter;
  int typeId;
};

}  // namespace vesko
