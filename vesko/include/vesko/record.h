#pragma once

// The base of the application's record classes. Records are held by std::shared_ptr; a box
// stores the pointer, so the same object is handed out again by reads.

#include <string>
#include <typeinfo>

namespace vesko {

class VeskoObject;

class Record {
 public:
  virtual ~Record() = default;
  // This record as an object a box binds to itself, or null. A virtual call: the keystore asks
  // it of every record it stores or drops, where a cast would cost a type-hierarchy walk.
  virtual VeskoObject* veskoObject() noexcept { return nullptr; }
  // The record as text (in messages and joined lists): "Instance of '<class>'" unless the class
  // says otherwise.
  virtual std::string toString() const;
};

// The class name of a type without namespaces ("DrnameForTest"), for messages.
std::string readableTypeName(const std::type_info& type);

}  // namespace vesko
