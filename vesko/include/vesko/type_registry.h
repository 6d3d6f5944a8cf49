#pragma once

// The type registry: stored type ids to adapters. Used on the store's thread only; adapters are
// shared with the registry's owner.

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

#include "vesko/type_adapter.h"

namespace vesko {

class TypeRegistry {
 public:
  virtual ~TypeRegistry() = default;
  // The entry of a stored type id, or nullptr.
  virtual const ResolvedAdapter* findAdapterForTypeId(int typeId) const = 0;
  // The first entry whose type is exactly the value's, else the first of which the value is an
  // instance, in registration order; nullptr when none.
  virtual const ResolvedAdapter* findAdapterForValue(const Value& value) const = 0;
};

class TypeRegistryImpl : public TypeRegistry {
 public:
  TypeRegistryImpl();

  // Registers an application adapter under typeId + 32 (internal: under typeId itself).
  // Throws VeskoError "TypeId <id> not allowed." or "There is already a TypeAdapter for typeId
  // <id>."; the registry is then unchanged.
  template <class A>
  requires std::derived_from<A, TypeAdapterBase>
  void registerAdapter(std::shared_ptr<A> adapter, bool internal = false) {
    registerAnyAdapter(std::move(adapter), internal);
  }
  void registerAnyAdapter(std::shared_ptr<TypeAdapterBase> adapter, bool internal = false);

  const ResolvedAdapter* findAdapterForTypeId(int typeId) const override;
  const ResolvedAdapter* findAdapterForValue(const Value& value) const override;

 private:
  std::vector<ResolvedAdapter> entries_;  // in registration order
  std::array<std::int16_t, 256> indexOfTypeId_;
};

}  // namespace vesko
