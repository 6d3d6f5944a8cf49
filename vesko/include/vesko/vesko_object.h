#pragma once

// VeskoObject: the base of record classes whose instances know the box and the key under which
// they are stored. The box binds an object when it is stored and releases it when its record is
// replaced by another object, removed or cleared. Objects are shared (std::shared_ptr) between
// the application and the box; the box is referred to weakly. One thread.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "vesko/key.h"
#include "vesko/record.h"

namespace vesko {

class BoxBaseImpl;
class VeskoListImpl;

class VeskoObject : public Record {
 public:
  // The box that holds this object, or null.
  std::shared_ptr<BoxBaseImpl> box() const { return box_.lock(); }
  // The key under which the box holds this object, or none.
  const std::optional<Key>& key() const { return key_; }

  VeskoObject* veskoObject() noexcept final { return this; }

 protected:
  VeskoObject() = default;
  // A copy is a new object: it is in no box.
  VeskoObject(const VeskoObject&) : Record() {}
  VeskoObject& operator=(const VeskoObject&) { return *this; }

 private:
  friend struct VeskoObjectInternal;

  std::weak_ptr<BoxBaseImpl> box_;
  const BoxBaseImpl* boxIdentity_ = nullptr;
  std::optional<Key> key_;
  // Insertion-ordered: the VeskoLists that hold this object and how many places each. A list
  // takes its links away when it is destroyed.
  struct ListLink {
    const VeskoListImpl* list;
    std::weak_ptr<VeskoListImpl> handle;
    int places;
  };
  std::vector<ListLink> listLinks_;
};

// The engine's side of stored objects.
struct VeskoObjectInternal {
  // The object of a value, or nullptr.
  static VeskoObject* of(const class Value& value);
  static const BoxBaseImpl* boxOf(const VeskoObject& object) { return object.boxIdentity_; }
  static void bind(VeskoObject& object, BoxBaseImpl& box, const Key& key);
  // Releases the object: its lists are marked for re-resolving, box and key become none.
  static void dispose(VeskoObject& object);
  // VeskoError "This object is currently not in a box." when the object has no box.
  static void _requireInitialized(const VeskoObject& object);
  static const Key& keyOf(const VeskoObject& object);
  static void linkVeskoList(VeskoObject& object, const std::shared_ptr<VeskoListImpl>& list);
  static void unlinkVeskoList(VeskoObject& object, const VeskoListImpl* list);
  // Removes every link to a list that is going away.
  static void forgetVeskoList(VeskoObject& object, const VeskoListImpl* list);
  static bool isLinkedTo(const VeskoObject& object, const VeskoListImpl* list);
};

}  // namespace vesko
