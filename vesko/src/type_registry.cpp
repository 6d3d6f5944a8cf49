/*
 * Keeps the type adapters and finds the one for a type id or a value. Adapters sit in entries_ in
 * the order they were registered, and indexOfTypeId_ holds the position for each id, or -1 where
 * none is registered. Registration fills both; a lookup by id goes through the index, a lookup by
 * value scans entries_.
 */
#include "vesko/type_registry.h"

#include <iostream>
#include <string>

#include "vesko/format.h"

namespace vesko {

TypeRegistryImpl::TypeRegistryImpl() {
  indexOfTypeId_.fill(-1);
}

void TypeRegistryImpl::registerAnyAdapter(std::shared_ptr<TypeAdapterBase> adapter, bool internal) {
  if (!adapter) {
    throw ArgumentError("Invalid argument(s) (adapter): Must not be null");
  }
  if (adapter->isDynamic()) {
    std::cout << "Registering type adapters for dynamic type is must be avoided, otherwise all "
                 "the write requests to Vesko will be handled by given adapter. Please "
                 "explicitly provide adapter type on registerAdapter method to avoid this kind "
                 "of issues. For example if you want to register MyTypeAdapter for MyType class "
                 "you can call like this: registerAdapter<MyType>(MyTypeAdapter())"
              << std::endl;
  }
  int id = adapter->typeId();
  if (!internal) {
    if (id < 0 || id > format::kMaxUserTypeId) {
      throw VeskoError("TypeId " + std::to_string(id) + " not allowed.");
    }
    // The offset is added only after the range check, so users are held to their own numbering;
    // the message below subtracts it again to name the id they gave.
    id += format::kUserTypeIdOffset;
    if (indexOfTypeId_[static_cast<std::size_t>(id)] >= 0) {
      throw VeskoError("There is already a TypeAdapter for typeId " +
                       std::to_string(id - format::kUserTypeIdOffset) + ".");
    }
  } else if (id < 0 || id > 255) {
    throw VeskoError("TypeId " + std::to_string(id) + " not allowed.");
  }
  auto& slot = indexOfTypeId_[static_cast<std::size_t>(id)];
  // A taken slot gets here only for internal adapters, as the user branch has thrown already.
  // Replacing in place keeps the position, and with it the precedence in findAdapterForValue.
  if (slot >= 0) {
    entries_[static_cast<std::size_t>(slot)] = ResolvedAdapter{std::move(adapter), id};
    return;
  }
  // Read before the push, the size is the position the new entry will have.
  slot = static_cast<std::int16_t>(entries_.size());
  entries_.push_back(ResolvedAdapter{std::move(adapter), id});
}

const ResolvedAdapter* TypeRegistryImpl::findAdapterForTypeId(int typeId) const {
  if (typeId < 0 || typeId > 255) {
    return nullptr;
  }
  std::int16_t i = indexOfTypeId_[static_cast<std::size_t>(typeId)];
  return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)];
}

const ResolvedAdapter* TypeRegistryImpl::findAdapterForValue(const Value& value) const {
  // An adapter of the exact type wins over one of a base type. The exact test is a type
  // comparison; the instance test a cast, so it runs only when no adapter is exact (every
  // write of a record asks this).
  for (const auto& entry : entries_) {
    if (entry.adapter->isExactType(value)) {
      return &entry;
    }
  }
  for (const auto& entry : entries_) {
    if (entry.adapter->isInstance(value)) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace vesko
