#pragma once

// VeskoListImpl: a list of the stored objects of one box that is itself storable (tag 12). On
// disk it is the box name and the objects' keys; the keys are turned into objects when the list
// is first used, against the box of that name, which must then be open. The list shares its
// objects and its box; the engine must outlive it. One thread.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "vesko/key.h"
#include "vesko/vesko_object.h"

namespace vesko {

class BoxBaseImpl;
class VeskoImpl;

class VeskoListImpl : public std::enable_shared_from_this<VeskoListImpl> {
 public:
  using Objects = std::vector<std::shared_ptr<VeskoObject>>;

  VeskoListImpl(std::string boxName, std::vector<Key> keys, VeskoImpl* engine);

  const std::string& boxName() const { return boxName_; }
  // The resolved objects.
  const Objects& delegate();
  // The resolved box; VeskoError when no box of that name is open.
  BoxBaseImpl& box();

  // The object must be stored in the list's box.
  void add(std::shared_ptr<VeskoObject> object);
  void addAll(const Objects& objects);
  void set(std::size_t index, std::shared_ptr<VeskoObject> object);
  void setLength(std::size_t length);

  std::size_t length() { return delegate().size(); }
  bool isEmpty() { return delegate().empty(); }
  bool isNotEmpty() { return !delegate().empty(); }
  // RangeError outside 0 to length - 1.
  const std::shared_ptr<VeskoObject>& elementAt(std::size_t index);
  Objects::const_iterator begin() { return delegate().begin(); }
  Objects::const_iterator end() { return delegate().end(); }

  // An object of the resolved list has been released.
  void invalidate() { invalidated_ = true; }
  bool hasDelegate() const { return resolved_; }

 private:
  void _checkElementIsValid(const VeskoObject& object);

  std::string boxName_;
  std::vector<Key> keys_;
  VeskoImpl* engine_;
  Objects delegate_;
  bool resolved_ = false;
  std::shared_ptr<BoxBaseImpl> box_;
  bool invalidated_ = false;
};

}  // namespace vesko
