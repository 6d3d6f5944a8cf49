#include "vesko/vesko_list.h"

#include <algorithm>

#include "vesko/box.h"
#include "vesko/errors.h"
#include "vesko/vesko.h"

namespace vesko {

VeskoListImpl::VeskoListImpl(std::string boxName, std::vector<Key> keys, VeskoImpl* engine)
    : boxName_(std::move(boxName)), keys_(std::move(keys)), engine_(engine) {}

BoxBaseImpl& VeskoListImpl::box() {
  if (!box_) {
    if (engine_ != nullptr) {
      box_ = engine_->getBoxWithoutCheckInternal(boxName_);
    }
    if (!box_) {
      throw VeskoError("To use this list, you have to open the box \"" + boxName_ + "\" first.");
    }
  }
  return *box_;
}

const VeskoListImpl::Objects& VeskoListImpl::delegate() {
  if (invalidated_) {
    Objects kept;
    for (auto& object : delegate_) {
      if (VeskoObjectInternal::isLinkedTo(*object, this)) {
        kept.push_back(std::move(object));
      }
    }
    delegate_ = std::move(kept);
    invalidated_ = false;
  } else if (!resolved_) {
    BoxBaseImpl& b = box();
    auto self = shared_from_this();
    for (const Key& key : keys_) {
      const Frame* frame = b.keystore().get(key);
      if (frame == nullptr) {
        continue;
      }
      auto object = frame->value.asRecord<VeskoObject>();
      if (!object) {
        continue;
      }
      VeskoObjectInternal::linkVeskoList(*object, self);
      delegate_.push_back(std::move(object));
    }
    resolved_ = true;
  }
  return delegate_;
}

void VeskoListImpl::_checkElementIsValid(const VeskoObject& object) {
  if (VeskoObjectInternal::boxOf(object) != &box()) {
    throw VeskoError("VeskoObjects needs to be in the box \"" + boxName_ + "\".");
  }
}

void VeskoListImpl::add(std::shared_ptr<VeskoObject> object) {
  delegate();
  _checkElementIsValid(*object);
  VeskoObjectInternal::linkVeskoList(*object, shared_from_this());
  delegate_.push_back(std::move(object));
}

void VeskoListImpl::addAll(const Objects& objects) {
  delegate();
  auto self = shared_from_this();
  for (const auto& object : objects) {
    _checkElementIsValid(*object);
    VeskoObjectInternal::linkVeskoList(*object, self);
  }
  delegate_.insert(delegate_.end(), objects.begin(), objects.end());
}

void VeskoListImpl::set(std::size_t index, std::shared_ptr<VeskoObject> object) {
  const auto& objects = delegate();
  if (index >= objects.size()) {
    throw RangeError("RangeError (index): Index out of range: index should be less than " +
                     std::to_string(objects.size()) + ": " + std::to_string(index));
  }
  _checkElementIsValid(*object);
  VeskoObjectInternal::linkVeskoList(*object, shared_from_this());
  std::shared_ptr<VeskoObject> old = std::move(delegate_[index]);
  delegate_[index] = std::move(object);
  VeskoObjectInternal::unlinkVeskoList(*old, this);
}

void VeskoListImpl::setLength(std::size_t length) {
  delegate();
  for (std::size_t i = length; i < delegate_.size(); ++i) {
    VeskoObjectInternal::unlinkVeskoList(*delegate_[i], this);
  }
  if (length < delegate_.size()) {
    delegate_.resize(length);
  } else if (length > delegate_.size()) {
    // Lists of stored objects hold no empty places.
    throw TypeError("type 'Null' is not a subtype of type 'VeskoObject'");
  }
}

const std::shared_ptr<VeskoObject>& VeskoListImpl::elementAt(std::size_t index) {
  const auto& objects = delegate();
  if (index >= objects.size()) {
    throw RangeError("RangeError (index): Index out of range: index should be less than " +
                     std::to_string(objects.size()) + ": " + std::to_string(index));
  }
  return objects[index];
}

}  // namespace vesko
