/*
 * Turns a stored list of keys into live objects from a box and offers ordered list operations on
 * them. The keys are looked up on first use by delegate(), which also drops disposed objects
 * later, so methods go through it, directly or by helpers such as checkRange(), before they touch
 * delegate_. Objects hold a counted link back to each list they sit in; add, addAll, set and
 * setLength keep these counts in step with the places, and the other changes build on them.
 * forEach, any, reduce and the lazy iterables throw if the length changes midway.
 */
#include "vesko/vesko_list.h"

#include <algorithm>

#include "vesko/box.h"
#include "vesko/errors.h"
#include "vesko/vesko.h"

namespace vesko {
namespace {

[[noreturn]] void throwIndexError(std::size_t index, std::size_t length) {
  throw RangeError("RangeError (index): Index out of range: index should be less than " +
                   std::to_string(length) + ": " + std::to_string(index));
}

[[noreturn]] void throwNotInRange(const char* name,
                                  std::size_t value,
                                  std::size_t low,
                                  std::size_t high) {
  throw RangeError(std::string("RangeError (") + name +
                   "): Invalid value: Not in inclusive range " + std::to_string(low) + ".." +
                   std::to_string(high) + ": " + std::to_string(value));
}

}  // namespace

VeskoListImpl::VeskoListImpl(std::string boxName, std::vector<Key> keys, VeskoImpl* engine)
    : boxName_(std::move(boxName)), keys_(std::move(keys)), engine_(engine) {}

VeskoListImpl::~VeskoListImpl() {
  // The objects outlive many lists (each read of a stored list makes one): leave no link behind.
  for (const Object& object : delegate_) {
    // Links are matched by the list's address, so an entry left behind could be taken for a new
    // list created at the same address, while its expired handle would no longer reach any list.
    VeskoObjectInternal::forgetVeskoList(*object, this);
  }
}

std::shared_ptr<BoxBaseImpl> VeskoListImpl::box() {
  // box_ is a weak reference, so the list doesn't keep its box alive. Once the box is gone, the
  // name is looked up again through the engine; with no engine or no open box the call throws.
  std::shared_ptr<BoxBaseImpl> found = box_.lock();
  if (!found) {
    if (engine_ != nullptr) {
      found = engine_->getBoxWithoutCheckInternal(boxName_);
    }
    if (!found) {
      throw VeskoError("To use this list, you have to open the box \"" + boxName_ + "\" first.");
    }
    box_ = found;
  }
  return found;
}

const VeskoListImpl::Objects& VeskoListImpl::delegate() {
  // Disposing an object clears its links, so the ones still linked to this list are those to keep.
  // A disposed object loses all its places at once, and the order of the rest stays. This branch
  // needs no open box.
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
    std::shared_ptr<BoxBaseImpl> b = box();
    auto self = shared_from_this();
    // Keys with no frame, or whose value isn't a VeskoObject, are skipped without an error, so
    // positions can differ from those in keys_: with keys 1, 2, 3 and 2 missing, index 1 holds the
    // object of key 3.
    for (const Key& key : keys_) {
      const Frame* frame = b->keystore().get(key);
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
  // Compares box identity, not names, and throws if this list's own box can't be found.
  if (VeskoObjectInternal::boxOf(object) != box().get()) {
    throw VeskoError("VeskoObjects needs to be in the box \"" + boxName_ + "\".");
  }
}

void VeskoListImpl::checkLength(std::size_t length) {
  // Going through delegate() first means that an object disposed during an iteration is dropped
  // here and noticed. Only the length is compared, so replacing an element with set passes.
  if (delegate().size() != length) {
    throw ConcurrentModificationError(
        "Concurrent modification during iteration: Instance of 'VeskoList'.");
  }
}

void VeskoListImpl::checkRange(std::size_t start, std::size_t end) {
  std::size_t length = delegate().size();
  if (start > length) {
    throwNotInRange("start", start, 0, length);
  }
  // start is tested first, so end is measured against a valid start; start == end is allowed, even
  // at the list's end.
  if (end < start || end > length) {
    throwNotInRange("end", end, start, length);
  }
}

void VeskoListImpl::throwCastError(const VeskoObject& object, const std::string& type) {
  throw TypeError("type '" + readableTypeName(typeid(object)) + "' is not a subtype of type '" +
                  type + "' in type cast");
}

void VeskoListImpl::add(Object object) {
  // Resolve before appending: otherwise the stored keys would later be added behind the new
  // object. The checks and the link also come before the push, so a rejected object never enters
  // the list.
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

void VeskoListImpl::set(std::size_t index, Object object) {
  const auto& objects = delegate();
  if (index >= objects.size()) {
    throwIndexError(index, objects.size());
  }
  _checkElementIsValid(*object);
  // Links the new object before unlinking the old one. If both are the same object, its count goes
  // from 1 to 2 and back to 1, and its link is never dropped.
  VeskoObjectInternal::linkVeskoList(*object, shared_from_this());
  Object old = std::move(delegate_[index]);
  delegate_[index] = std::move(object);
  VeskoObjectInternal::unlinkVeskoList(*old, this);
}

void VeskoListImpl::setLength(std::size_t length) {
  delegate();
  // Growing would need empty places, which the list can't hold, so only shortening or keeping the
  // length is possible.
  if (length > delegate_.size()) {
    throw TypeError("type 'Null' is not a subtype of type 'VeskoObject'");
  }
  // Unlinks once per removed place, so an object that also sits before the cut keeps its link.
  for (std::size_t i = length; i < delegate_.size(); ++i) {
    VeskoObjectInternal::unlinkVeskoList(*delegate_[i], this);
  }
  delegate_.resize(length);
}

// The general list algorithms below change the list only through add, set and setLength, so the
// objects' links to the list always count its places.

void VeskoListImpl::insert(std::size_t index, Object object) {
  std::size_t length = this->length();
  if (index > length) {
    throwNotInRange("index", index, 0, length);
  }
  // Appends first to gain a place, then shifts from the back so that nothing is overwritten before
  // it is copied. Inserting x at 1 in [a, b, c] gives [a, b, c, x], then [a, b, c, c], [a, b, b,
  // c] and finally [a, x, b, c].
  add(object);
  if (index != length) {
    for (std::size_t i = length; i > index; --i) {
      set(i, delegate_[i - 1]);
    }
    set(index, std::move(object));
  }
}

bool VeskoListImpl::remove(const Object& object) {
  const auto& objects = delegate();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Compares pointers, so only the first place holding this very object is removed.
    if (objects[i] == object) {
      removeRange(i, i + 1);
      return true;
    }
  }
  return false;
}

VeskoListImpl::Object VeskoListImpl::removeAt(std::size_t index) {
  // Takes a copy, because elementAt returns a reference to a place that removeRange overwrites or
  // drops.
  Object result = elementAt(index);
  removeRange(index, index + 1);
  return result;
}

VeskoListImpl::Object VeskoListImpl::removeLast() {
  // last() throws on an empty list, which keeps the subtraction below from wrapping around.
  Object result = last();
  setLength(delegate_.size() - 1);
  return result;
}

void VeskoListImpl::removeRange(std::size_t start, std::size_t end) {
  checkRange(start, end);
  std::size_t length = delegate_.size();
  std::size_t size = end - start;
  if (size == 0) {
    return;
  }
  // Moves the tail forward over the gap, then cuts the leftover end. Removing 1 to 2 from [a, b,
  // c, d] gives [a, c, c, d], [a, c, d, d] and, after setLength(3), [a, c, d].
  for (std::size_t i = end; i < length; ++i) {
    set(i - size, delegate_[i]);
  }
  setLength(length - size);
}

void VeskoListImpl::setRange(std::size_t start,
                             std::size_t end,
                             const Objects& objects,
                             std::size_t skipCount) {
  checkRange(start, end);
  std::size_t count = end - start;
  if (count == 0) {
    return;
  }
  // The first test keeps the unsigned subtraction from wrapping when skipCount exceeds the size.
  // Both run before the first write, so too few elements leave the list unchanged.
  if (skipCount > objects.size() || objects.size() - skipCount < count) {
    throw StateError("Too few elements");
  }
  for (std::size_t i = 0; i < count; ++i) {
    set(start + i, objects[skipCount + i]);
  }
}

void VeskoListImpl::sort(const std::function<int(const Object&, const Object&)>& compare) {
  // Sorts a copy and writes it back through set, which keeps the link counts right. Equal elements
  // keep their order.
  Objects sorted = toList();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const Object& a, const Object& b) { return compare(a, b) < 0; });
  setRange(0, sorted.size(), sorted);
}

VeskoListImpl::Object VeskoListImpl::first() {
  const auto& objects = delegate();
  if (objects.empty()) {
    throw StateError("No element");
  }
  return objects.front();
}

VeskoListImpl::Object VeskoListImpl::last() {
  const auto& objects = delegate();
  if (objects.empty()) {
    throw StateError("No element");
  }
  return objects.back();
}

VeskoListImpl::Object VeskoListImpl::single() {
  const auto& objects = delegate();
  if (objects.empty()) {
    throw StateError("No element");
  }
  if (objects.size() > 1) {
    throw StateError("Too many elements");
  }
  return objects.front();
}

const VeskoListImpl::Object& VeskoListImpl::elementAt(std::size_t index) {
  const auto& objects = delegate();
  if (index >= objects.size()) {
    throwIndexError(index, objects.size());
  }
  return objects[index];
}

LazyIterable<VeskoListImpl::Object> VeskoListImpl::elements() {
  auto self = shared_from_this();
  return LazyIterable<Object>([self]() -> LazyIterable<Object>::Next {
    // The length is taken when an iteration starts, not when elements() is called. Capturing self
    // keeps the list alive for as long as the iterable is.
    std::size_t length = self->length();
    return [self, length, index = std::size_t{0}]() mutable -> std::optional<Object> {
      // Checked before the end test, so a change made after the last element still throws instead
      // of ending quietly.
      self->checkLength(length);
      if (index >= length) {
        return std::nullopt;
      }
      return self->delegate_[index++];
    };
  });
}

LazyIterable<VeskoListImpl::Object> VeskoListImpl::getRange(std::size_t start, std::size_t end) {
  // The bounds are checked at the call, though the elements are read later.
  checkRange(start, end);
  return elements().skip(start).take(end - start);
}

LazyIterable<VeskoListImpl::Object> VeskoListImpl::reversed() {
  auto self = shared_from_this();
  return LazyIterable<Object>([self]() -> LazyIterable<Object>::Next {
    std::size_t length = self->length();
    return [self, length, left = length]() mutable -> std::optional<Object> {
      self->checkLength(length);
      if (left == 0) {
        return std::nullopt;
      }
      // left is one past the next index, so a length of 3 yields indexes 2, 1, 0.
      return self->delegate_[--left];
    };
  });
}

void VeskoListImpl::forEach(const std::function<void(const Object&)>& action) {
  std::size_t length = this->length();
  for (std::size_t i = 0; i < length; ++i) {
    action(delegate_[i]);
    // Stops before the next index is read from a list that has become shorter.
    checkLength(length);
  }
}

bool VeskoListImpl::contains(const VeskoObject* object) {
  const auto& objects = delegate();
  return std::any_of(objects.begin(), objects.end(),
                     [object](const Object& o) { return o.get() == object; });
}

bool VeskoListImpl::any(const Test& test) {
  std::size_t length = this->length();
  for (std::size_t i = 0; i < length; ++i) {
    if (test(delegate_[i])) {
      return true;
    }
    checkLength(length);
  }
  return false;
}

std::int64_t VeskoListImpl::indexWhere(const Test& test, std::size_t start) {
  // The length is asked for again on each round, so a test that changes the list causes no
  // concurrent modification error here.
  for (std::size_t i = start; i < length(); ++i) {
    if (test(delegate_[i])) {
      return static_cast<std::int64_t>(i);
    }
  }
  return -1;
}

VeskoListImpl::Objects VeskoListImpl::sublist(std::size_t start, std::optional<std::size_t> end) {
  std::size_t stop = end.value_or(length());
  checkRange(start, stop);
  return Objects(delegate_.begin() + static_cast<std::ptrdiff_t>(start),
                 delegate_.begin() + static_cast<std::ptrdiff_t>(stop));
}

VeskoListImpl::Objects VeskoListImpl::toList() {
  return delegate();
}

std::string VeskoListImpl::join(const std::string& separator) {
  std::string out;
  // A flag rather than out.empty(), since the first text may be empty: "" and "a" joined by ","
  // must give ",a".
  bool firstElement = true;
  for (const Object& object : *this) {
    if (!firstElement) {
      out += separator;
    }
    firstElement = false;
    out += object->toString();
  }
  return out;
}

VeskoListImpl::Object VeskoListImpl::reduce(
    const std::function<Object(const Object&, const Object&)>& combine) {
  std::size_t length = this->length();
  if (length == 0) {
    throw StateError("No element");
  }
  // A single element is returned as it is, without calling combine.
  Object value = delegate_[0];
  for (std::size_t i = 1; i < length; ++i) {
    value = combine(value, delegate_[i]);
    checkLength(length);
  }
  return value;
}

}  // namespace vesko
