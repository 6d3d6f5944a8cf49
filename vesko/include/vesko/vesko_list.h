#pragma once

// VeskoListImpl: a list of the stored objects of one box that is itself storable (tag 12). On
// disk it is the box name and the objects' keys; the keys are turned into objects when the list
// is first used, against the box of that name, which must then be open. The list shares its
// objects and refers to its box weakly (a list stored in its own box must not keep the box
// alive); the engine must outlive it. Made with std::make_shared. One thread.
//
// Iteration (range-for, forEach and every lazy sequence) fails with a
// ConcurrentModificationError when the list's length changes before the pass ends.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "vesko/errors.h"
#include "vesko/key.h"
#include "vesko/lazy_iterable.h"
#include "vesko/vesko_object.h"

namespace vesko {

class BoxBaseImpl;
class VeskoImpl;

class VeskoListImpl : public std::enable_shared_from_this<VeskoListImpl> {
 public:
  using Object = std::shared_ptr<VeskoObject>;
  using Objects = std::vector<Object>;
  using Test = std::function<bool(const Object&)>;

  VeskoListImpl(std::string boxName, std::vector<Key> keys, VeskoImpl* engine);
  ~VeskoListImpl();
  VeskoListImpl(const VeskoListImpl&) = delete;
  VeskoListImpl& operator=(const VeskoListImpl&) = delete;

  const std::string& boxName() const { return boxName_; }
  // The keys the list was made from, in list order.
  const std::vector<Key>& keys() const { return keys_; }
  // The resolved objects.
  const Objects& delegate();
  // The resolved box; VeskoError when no box of that name is open.
  std::shared_ptr<BoxBaseImpl> box();

  // Changing. An object must be stored in the list's box ("VeskoObjects needs to be in the box
  // ..."); a failed test leaves the list unchanged.
  void add(Object object);
  // Tests and links object by object, then appends them all.
  void addAll(const Objects& objects);
  // RangeError outside 0 to length - 1.
  void set(std::size_t index, Object object);
  // Only shortens: a list of stored objects holds no empty places (TypeError).
  void setLength(std::size_t length);
  // RangeError outside 0 to length.
  void insert(std::size_t index, Object object);
  // Removes the first place that holds the object; false when none does.
  bool remove(const Object& object);
  Object removeAt(std::size_t index);
  // StateError "No element" when empty.
  Object removeLast();
  // The places from start to end (exclusive); RangeError for a range outside the list.
  void removeRange(std::size_t start, std::size_t end);
  // Puts objects[skipCount], ... in the places from start to end; StateError "Too few
  // elements" when `objects` has fewer.
  void setRange(std::size_t start,
                std::size_t end,
                const Objects& objects,
                std::size_t skipCount = 0);
  // compare(a, b) < 0 when a comes first.
  void sort(const std::function<int(const Object&, const Object&)>& compare);
  void clear() { setLength(0); }

  // Reading.
  std::size_t length() { return delegate().size(); }
  bool isEmpty() { return delegate().empty(); }
  bool isNotEmpty() { return !delegate().empty(); }
  // StateError "No element" when empty; single() also "Too many elements".
  Object first();
  Object last();
  Object single();
  // RangeError outside 0 to length - 1.
  const Object& elementAt(std::size_t index);
  const Object& operator[](std::size_t index) { return elementAt(index); }
  LazyIterable<Object>::iterator begin() { return elements().begin(); }
  std::default_sentinel_t end() { return {}; }
  void forEach(const std::function<void(const Object&)>& action);
  bool contains(const VeskoObject* object);
  bool contains(const Object& object) { return contains(object.get()); }
  bool any(const Test& test);
  // The first position from `start` whose object passes, or -1.
  std::int64_t indexWhere(const Test& test, std::size_t start = 0);

  // Lazy sequences over the list.
  LazyIterable<Object> elements();
  template <class F>
  auto map(F convert) {
    return elements().map(std::move(convert));
  }
  LazyIterable<Object> where(Test test) { return elements().where(std::move(test)); }
  LazyIterable<Object> take(std::size_t count) { return elements().take(count); }
  LazyIterable<Object> takeWhile(Test test) { return elements().takeWhile(std::move(test)); }
  LazyIterable<Object> skip(std::size_t count) { return elements().skip(count); }
  LazyIterable<Object> followedBy(LazyIterable<Object> other) {
    return elements().followedBy(std::move(other));
  }
  LazyIterable<Object> followedBy(Objects other) { return followedBy(lazyOf(std::move(other))); }
  // RangeError for a range outside the list.
  LazyIterable<Object> getRange(std::size_t start, std::size_t end);
  LazyIterable<Object> reversed();
  // The objects as T; an object of another class fails with TypeError when it is reached.
  template <class T>
  LazyIterable<std::shared_ptr<T>> cast() {
    return elements().map([](const Object& o) {
      auto t = std::dynamic_pointer_cast<T>(o);
      if (!t) {
        throwCastError(*o, readableTypeName(typeid(T)));
      }
      return t;
    });
  }

  // New lists of the objects.
  Objects sublist(std::size_t start, std::optional<std::size_t> end = std::nullopt);
  Objects toList();
  // The objects' texts (Record::toString) between separators.
  std::string join(const std::string& separator = "");
  // combine(combine(first, second), third), ...; StateError "No element" when empty.
  Object reduce(const std::function<Object(const Object&, const Object&)>& combine);

  // An object of the resolved list has been released.
  void invalidate() { invalidated_ = true; }
  bool hasDelegate() const { return resolved_; }

 private:
  void _checkElementIsValid(const VeskoObject& object);
  // ConcurrentModificationError unless the list still has `length` objects.
  void checkLength(std::size_t length);
  void checkRange(std::size_t start, std::size_t end);
  [[noreturn]] static void throwCastError(const VeskoObject& object, const std::string& type);

  std::string boxName_;
  std::vector<Key> keys_;
  VeskoImpl* engine_;
  Objects delegate_;
  bool resolved_ = false;
  std::weak_ptr<BoxBaseImpl> box_;
  bool invalidated_ = false;
};

}  // namespace vesko
