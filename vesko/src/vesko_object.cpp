/*
 * Keeps the bookkeeping that ties an object to its box, its key and the lists that contain it.
 * bind sets the box and key, and dispose clears them along with the list links, after telling the
 * lists to refresh themselves. The lists call the link functions whenever an object gains or loses
 * a place.
 */
#include "vesko/vesko_object.h"

#include <algorithm>

#include "vesko/box.h"
#include "vesko/errors.h"
#include "vesko/value.h"
#include "vesko/vesko_list.h"

namespace vesko {

VeskoObject* VeskoObjectInternal::of(const Value& value) {
  Record* r = value.recordPtr();
  return r != nullptr ? r->veskoObject() : nullptr;
}

void VeskoObjectInternal::bind(VeskoObject& object, BoxBaseImpl& box, const Key& key) {
  if (object.boxIdentity_ != &box) {
    object.box_ = box.weak_from_this();
    object.boxIdentity_ = &box;
  }
  // Binding again with the same box and key changes nothing, and list links are left alone in any
  // case.
  if (!object.key_ || !(*object.key_ == key)) {
    object.key_ = key;
  }
}

void VeskoObjectInternal::dispose(VeskoObject& object) {
  for (auto& link : object.listLinks_) {
    // Lists aren't edited here; they are only marked. On its next read a marked list drops the
    // objects whose links are gone, which is why the links are cleared below.
    if (auto l = link.handle.lock(); l && l->hasDelegate()) {
      l->invalidate();
    }
  }
  object.listLinks_.clear();
  object.box_.reset();
  object.boxIdentity_ = nullptr;
  object.key_.reset();
}

void VeskoObjectInternal::_requireInitialized(const VeskoObject& object) {
  if (object.boxIdentity_ == nullptr) {
    throw VeskoError("This object is currently not in a box.");
  }
}

const Key& VeskoObjectInternal::keyOf(const VeskoObject& object) {
  // bind sets box and key together and dispose clears both, so testing the box is enough before
  // reading the key.
  _requireInitialized(object);
  return *object.key_;
}

void VeskoObjectInternal::linkVeskoList(VeskoObject& object,
                                        const std::shared_ptr<VeskoListImpl>& list) {
  _requireInitialized(object);
  // One entry per list, with a count of places: in [a, b, a] the object a has one entry with 2
  // places. The handle is weak, so objects and lists don't keep each other alive.
  for (auto& link : object.listLinks_) {
    if (link.list == list.get()) {
      ++link.places;
      return;
    }
  }
  object.listLinks_.push_back({list.get(), list, 1});
}

void VeskoObjectInternal::unlinkVeskoList(VeskoObject& object, const VeskoListImpl* list) {
  auto& links = object.listLinks_;
  for (auto it = links.begin(); it != links.end(); ++it) {
    if (it->list == list) {
      // The entry goes only with the last place. Without an entry, as after dispose, nothing
      // happens.
      if (--it->places == 0) {
        links.erase(it);
      }
      return;
    }
  }
}

void VeskoObjectInternal::forgetVeskoList(VeskoObject& object, const VeskoListImpl* list) {
  auto& links = object.listLinks_;
  // Drops the entry whatever its count, as the whole list is going away.
  links.erase(std::remove_if(links.begin(), links.end(),
                             [list](const VeskoObject::ListLink& l) { return l.list == list; }),
              links.end());
}

bool VeskoObjectInternal::isLinkedTo(const VeskoObject& object, const VeskoListImpl* list) {
  return std::any_of(object.listLinks_.begin(), object.listLinks_.end(),
                     [list](const VeskoObject::ListLink& l) { return l.list == list; });
}

}  // namespace vesko
