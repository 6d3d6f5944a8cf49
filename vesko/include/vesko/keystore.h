#pragma once

// Keystore: all live records of one box in memory, ordered by key. Every change of the box is
// applied here as a KeyTransaction, which can be undone (the oldest first). It also
// hands out automatic integer keys, counts the dead frames of the file, binds stored objects to
// their box and announces changes. Owned by its box; one thread.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "vesko/change_notifier.h"
#include "vesko/frame.h"
#include "vesko/indexable_skip_list.h"

namespace vesko {

class BoxBaseImpl;

// The undo record of one write batch.
struct KeyTransaction {
  // The keys that the batch gave a value, in batch order.
  std::vector<Key> added;
  // The frames that the batch replaced or removed.
  std::unordered_map<Key, Frame> deleted;
};

// A lazy view of the index in key order; `Project` maps a frame to what the view yields.
template <class Project>
class IndexView {
 public:
  using Node = IndexableSkipList::Node;

  class iterator {
   public:
    using difference_type = std::ptrdiff_t;
    using value_type = std::decay_t<decltype(Project{}(std::declval<Frame&>()))>;
    iterator() = default;
    explicit iterator(Node* n) : n_(n) {}
    decltype(auto) operator*() const { return Project{}(n_->frame()); }
    iterator& operator++() {
      n_ = n_->next();
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      n_ = n_->next();
      return old;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.n_ == b.n_; }

   private:
    Node* n_ = nullptr;
  };

  explicit IndexView(const IndexableSkipList* index) : index_(index) {}
  iterator begin() const { return iterator(index_->first()); }
  iterator end() const { return iterator(); }
  std::size_t size() const { return index_->length(); }

 private:
  const IndexableSkipList* index_;
};

struct ProjectFrame {
  Frame& operator()(Frame& f) const { return f; }
};
struct ProjectKey {
  const Key& operator()(const Frame& f) const { return f.key; }
};
struct ProjectValue {
  const Value& operator()(const Frame& f) const { return f.value; }
};

class Keystore {
 public:
  // box: the owner that stored objects are bound to; notifier: where changes are announced.
  // Either may be null (decoding without a box).
  Keystore(BoxBaseImpl* box, ChangeNotifier* notifier);
  Keystore(const Keystore&) = delete;
  Keystore& operator=(const Keystore&) = delete;

  // Applies one frame; returns the frame it replaced or removed, or none.
  std::optional<Frame> insert(Frame&& frame, bool notify = true, bool lazy = false);
  // Loading a file: the frame to read the next frame of the file into, and applying it as
  // insert() without announcements would. A frame whose key follows the last, as the frames of a
  // file mostly do, joins the index where it was read, without a move.
  Frame& frameToLoad() { return index_.loadingFrame(); }
  void loadFrame();
  // Throws the binding errors that storing the batch would meet, before any of it is applied.
  void checkBindings(const std::vector<Frame>& frames) const;
  // Applies a batch and queues its undo record; false (nothing queued) when nothing changed.
  bool beginTransaction(std::vector<Frame> frames);
  void commitTransaction();
  void cancelTransaction();
  // Empties the index; returns the number of records removed.
  std::size_t clear();

  IndexView<ProjectFrame> frames() const { return IndexView<ProjectFrame>(&index_); }
  IndexView<ProjectKey> getKeys() const { return IndexView<ProjectKey>(&index_); }
  IndexView<ProjectValue> getValues() const { return IndexView<ProjectValue>(&index_); }
  std::size_t length() const { return index_.length(); }
  // The frame of a key, or nullptr.
  const Frame* get(const Key& key) const;
  // The frame at a position; RangeError outside 0 to length - 1.
  const Frame& getAt(std::size_t index) const;
  bool containsKey(const Key& key) const { return index_._getNode(key) != nullptr; }

  std::int64_t autoIncrement() { return ++autoIncrement_; }
  std::int64_t deletedEntries() const { return deletedEntries_; }
  void resetDeletedEntries() { deletedEntries_ = 0; }
  // The bytes that the live frames take in the file.
  std::uint64_t liveBytes() const { return liveBytes_; }
  void close();

  // Room for `n` records in all, and the end of a load (see IndexableSkipList::reserve).
  void reserve(std::size_t n) { index_.reserve(n); }
  void endLoad() { index_.endLoad(); }

  const IndexableSkipList& index() const { return index_; }

 private:
  void announce(const Key& key, const Value& value, bool deleted) {
    if (notifier_ != nullptr) {
      notifier_->notify(key, value, deleted);
    }
  }

  // Binds the frame's stored object, if any, to this box under its key; gives the object.
  VeskoObject* bindObject(const Frame& frame);

  // Raises the automatic key to an integer key above it.
  void noteKey(const Key& key) {
    if (const std::int64_t* i = key.intIf(); i != nullptr && *i > autoIncrement_) {
      autoIncrement_ = *i;
    }
  }

  BoxBaseImpl* box_;
  ChangeNotifier* notifier_;
  IndexableSkipList index_;
  std::deque<KeyTransaction> transactions_;
  std::int64_t deletedEntries_ = 0;
  std::uint64_t liveBytes_ = 0;
  std::int64_t autoIncrement_ = -1;
};

}  // namespace vesko
