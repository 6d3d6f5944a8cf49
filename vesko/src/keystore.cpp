/*
 * Holds a box's records in a skip list index and keeps object bindings, announced changes and the
 * counts of replaced entries and live bytes in step with it. Loading enters by loadFrame(), which
 * announces nothing, and batches of changes by beginTransaction(), which notes the keys a batch
 * added and the frames it replaced. Batches are settled oldest first: commitTransaction() drops
 * the notes, while cancelTransaction() uses them to undo the batch around any younger ones.
 */
#include "vesko/keystore.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "vesko/errors.h"
#include "vesko/vesko_object.h"

namespace vesko {
namespace {

// An unbound object passes, and so does one bound to this box under an equal key, so the same
// object can be saved again.
void checkBinding(const VeskoObject& object, const BoxBaseImpl* box, const Key& key) {
  const BoxBaseImpl* bound = VeskoObjectInternal::boxOf(object);
  if (bound == nullptr) {
    return;
  }
  if (bound != box) {
    throw VeskoError(
        "The same instance of an VeskoObject cannot be stored in two different boxes.");
  }
  const Key& old = *object.key();
  if (!(old == key)) {
    throw VeskoError(
        "The same instance of an VeskoObject cannot be stored with two different keys (\"" +
        old.toString() + "\" and \"" + key.toString() + "\").");
  }
}

bool contains(const std::vector<Key>& keys, const Key& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

Keystore::Keystore(BoxBaseImpl* box, ChangeNotifier* notifier) : box_(box), notifier_(notifier) {}

std::optional<Frame> Keystore::insert(Frame&& frame, bool notify, bool lazy) {
  std::optional<Frame> result;
  if (frame.deleted) {
    result = index_.delete_(frame.key);
    // Deleting an absent key changes no count, announces nothing and returns an empty result.
    if (result) {
      ++deletedEntries_;
      liveBytes_ -= result->length.value_or(0);
      if (VeskoObject* old = VeskoObjectInternal::of(result->value)) {
        VeskoObjectInternal::dispose(*old);
      }
      if (notify) {
        announce(frame.key, Value(), true);
      }
    }
    return result;
  }
  noteKey(frame.key);
  // Throws on a conflicting binding before the index, the byte count or the notifier learns of the
  // frame.
  VeskoObject* object = bindObject(frame);
  if (notify) {
    announce(frame.key, frame.value, false);
  }
  liveBytes_ += frame.length.value_or(0);
  // The frame may be moved away here, so its value is announced and its length counted first.
  result = lazy ? index_.insert(frame.toLazy()) : index_.insert(std::move(frame));
  if (result) {
    ++deletedEntries_;
    liveBytes_ -= result->length.value_or(0);
    VeskoObject* old = VeskoObjectInternal::of(result->value);
    // An object saved again under its own key replaces itself and must not be disposed.
    if (old != nullptr && old != object) {
      VeskoObjectInternal::dispose(*old);
    }
  }
  return result;
}

// Without a box, objects are neither checked nor bound.
VeskoObject* Keystore::bindObject(const Frame& frame) {
  VeskoObject* object = VeskoObjectInternal::of(frame.value);
  if (object != nullptr && box_ != nullptr) {
    checkBinding(*object, box_, frame.key);
    VeskoObjectInternal::bind(*object, *box_, frame.key);
  }
  return object;
}

void Keystore::loadFrame() {
  Frame& frame = index_.loadingFrame();
  // Deletions and keys out of order take the general way. insert() leaves the index's loading node
  // in place, so the next frame is read into it again.
  if (frame.deleted || !index_.followsLast(frame.key)) {
    insert(std::move(frame), false);
    return;
  }
  // A new last key, as most frames of a file are: appended in place, a stored object bound to
  // its box first as insert() would.
  bindObject(frame);
  noteKey(frame.key);
  liveBytes_ += frame.length.value_or(0);
  index_.appendLoadingFrame();
}

void Keystore::checkBindings(const std::vector<Frame>& frames) const {
  if (box_ == nullptr) {
    return;
  }
  // Objects met earlier in the batch count as bound to their first key. They are kept in one
  // open-addressing table of twice the batch's size: a batch of thousands of objects then costs
  // one allocation instead of one per object.
  struct Seen {
    const VeskoObject* object = nullptr;
    const Key* key = nullptr;
  };
  std::vector<Seen> seen;
  std::size_t mask = 0;
  for (const Frame& frame : frames) {
    const VeskoObject* object = frame.deleted ? nullptr : VeskoObjectInternal::of(frame.value);
    if (object == nullptr) {
      continue;
    }
    checkBinding(*object, box_, frame.key);
    if (seen.empty()) {
      // At least twice as many slots as frames, rounded up to a power of two for the mask: 3
      // frames get 8, 100 get 256. The table is made only when the first object turns up.
      seen.resize(std::bit_ceil(std::max<std::size_t>(2 * frames.size(), 8)));
      mask = seen.size() - 1;
    }
    // Fibonacci hashing of the address; the table never fills, so the probe ends.
    auto at = static_cast<std::size_t>(
        (reinterpret_cast<std::uintptr_t>(object) * 0x9E3779B97F4A7C15ull) >> 32);
    for (;; ++at) {
      Seen& slot = seen[at & mask];
      if (slot.object == nullptr) {
        slot = {object, &frame.key};
        break;
      }
      if (slot.object == object) {
        // Meeting an object again under the same key is allowed; only a second key throws.
        if (!(*slot.key == frame.key)) {
          throw VeskoError(
              "The same instance of an VeskoObject cannot be stored with two different keys (\"" +
              slot.key->toString() + "\" and \"" + frame.key.toString() + "\").");
        }
        break;
      }
    }
  }
}

bool Keystore::beginTransaction(std::vector<Frame> frames) {
  KeyTransaction transaction;
  transaction.added.reserve(frames.size());
  for (Frame& frame : frames) {
    if (!frame.deleted) {
      transaction.added.push_back(frame.key);
    }
    // Copied, because insert() may move the frame away, key included.
    Key key = frame.key;
    std::optional<Frame> old = insert(std::move(frame), true);
    if (old) {
      // The first frame replaced is the one from before the batch.
      transaction.deleted.try_emplace(std::move(key), std::move(*old));
    }
  }
  // Nothing was added or replaced, as when each frame deletes an absent key. No transaction is
  // queued, so no commit or cancel may follow for this batch.
  if (transaction.added.empty() && transaction.deleted.empty()) {
    return false;
  }
  transactions_.push_back(std::move(transaction));
  return true;
}

void Keystore::commitTransaction() {
  // Drops the oldest transaction; the queue must not be empty.
  transactions_.pop_front();
}

void Keystore::cancelTransaction() {
  KeyTransaction canceled = std::move(transactions_.front());
  transactions_.pop_front();

  for (auto& [key, frame] : canceled.deleted) {
    bool handedOn = false;
    // If a younger batch touched the key, the index keeps that batch's state and the old frame
    // becomes what it would restore. With A replaced by B here and B by C in a younger batch, C
    // stays, and canceling the younger one too brings back A.
    for (KeyTransaction& younger : transactions_) {
      if (younger.deleted.count(key) != 0 || contains(younger.added, key)) {
        younger.deleted.insert_or_assign(key, std::move(frame));
        handedOn = true;
        break;
      }
    }
    if (!handedOn) {
      // Kept for the announcement, since the frame is moved into the index first.
      Value value = frame.value;
      liveBytes_ += frame.length.value_or(0);
      if (std::optional<Frame> replaced = index_.insert(std::move(frame))) {
        liveBytes_ -= replaced->length.value_or(0);
      }
      announce(key, value, false);
    }
  }

  for (const Key& key : canceled.added) {
    // A key with a replaced frame was dealt with by the loop above; what remains are keys where
    // this batch replaced nothing.
    bool overridden = canceled.deleted.count(key) != 0;
    bool found = false;
    for (KeyTransaction& younger : transactions_) {
      if (auto it = younger.deleted.find(key); it != younger.deleted.end()) {
        // The younger batch had noted this batch's frame as the one to restore. Without the entry,
        // canceling that batch leaves the key absent.
        if (!overridden) {
          younger.deleted.erase(it);
        }
        found = true;
        break;
      }
      if (contains(younger.added, key)) {
        found = true;
        break;
      }
    }
    if (found || overridden) {
      continue;
    }
    // No younger batch touched the key, so it leaves the index; if it is already gone, nothing is
    // announced.
    if (std::optional<Frame> removed = index_.delete_(key)) {
      liveBytes_ -= removed->length.value_or(0);
      announce(key, Value(), true);
    }
  }
}

std::size_t Keystore::clear() {
  std::size_t count = index_.length();
  bool needsWalk = notifier_ != nullptr || box_ != nullptr;
  if (needsWalk) {
    std::vector<Frame> removed;
    removed.reserve(count);
    for (Frame& f : frames()) {
      // Moving the frames out empties their keys too, but index_.clear() follows only links and
      // reads no key. Objects are disposed and deletions announced once the index is empty.
      removed.push_back(std::move(f));
    }
    index_.clear();
    for (Frame& f : removed) {
      if (VeskoObject* object = VeskoObjectInternal::of(f.value)) {
        VeskoObjectInternal::dispose(*object);
      }
      announce(f.key, Value(), true);
    }
  } else {
    index_.clear();
  }
  deletedEntries_ = 0;
  liveBytes_ = 0;
  autoIncrement_ = -1;
  return count;
}

// Points into the index, or is null for an absent key. A later insert() of the key replaces the
// frame behind the pointer, and a deletion ends its life.
const Frame* Keystore::get(const Key& key) const {
  IndexableSkipList::Node* node = index_._getNode(key);
  return node != nullptr ? &node->frame() : nullptr;
}

// The index counts from 0 in key order; one past the end throws RangeError.
const Frame& Keystore::getAt(std::size_t index) const {
  return index_._getNodeAt(index)->frame();
}

void Keystore::close() {
  if (notifier_ != nullptr) {
    notifier_->close();
  }
}

}  // namespace vesko
