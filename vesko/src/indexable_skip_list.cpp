/*
 * Keeps frames sorted by key in a skip list that also finds them by position, beside a hash table
 * that finds a node by key. A node's link stores its width, the level-0 steps from the node before
 * it on that level, so summed widths give a rank, with the head at 0. Insertion and deletion keep
 * links, widths, the tail and its rank on each level, the table and the length in step. A load
 * fills a spare node through loadingFrame(), links it with appendLoadingFrame() and finishes with
 * endLoad(). Nodes come from a pool that recycles them by level.
 */
#include "vesko/indexable_skip_list.h"

#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <span>
#include <string>

#include "vesko/errors.h"

namespace vesko {

IndexableSkipList::Node* IndexableSkipList::NodeTable::find(const Key& key,
                                                            std::size_t hash) const {
  // With no slots the mask below would wrap round to all ones.
  if (size_ == 0) {
    return nullptr;
  }
  std::size_t mask = size_ - 1;
  // Ends at the first empty slot: the load limit in insert() leaves some free, and erase() leaves
  // no gap inside a probe run.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.node == nullptr) {
      return nullptr;
    }
    if (slot.hash == hash && slot.node->key() == key) {
      return slot.node;
    }
  }
}

// No equal key is looked for, so the caller must know that the key is absent.
void IndexableSkipList::NodeTable::insert(Node* node, std::size_t hash) {
  // At most 70% full, so that probe runs stay short.
  if ((count_ + 1) * 10 > size_ * 7) {
    // With 16 slots the 11th entry still fits (110 <= 112), while the 12th (120 > 112) doubles the
    // table. Sizes stay powers of two, as the masks need.
    rehash(size_ == 0 ? 16 : size_ * 2);
  }
  std::size_t mask = size_ - 1;
  std::size_t i = hash & mask;
  while (slots_[i].node != nullptr) {
    i = (i + 1) & mask;
  }
  slots_[i] = Slot{hash, node};
  ++count_;
}

// The node must be in the table: the first loop compares addresses and has no other end.
void IndexableSkipList::NodeTable::erase(const Node* node, std::size_t hash) {
  std::size_t mask = size_ - 1;
  std::size_t i = hash & mask;
  while (slots_[i].node != node) {
    i = (i + 1) & mask;
  }
  // Backward-shift deletion: move later members of the probe run into the hole.
  for (std::size_t j = (i + 1) & mask;; j = (j + 1) & mask) {
    if (slots_[j].node == nullptr) {
      break;
    }
    std::size_t home = slots_[j].hash & mask;
    // An entry may fill the hole at i unless its home slot lies after i and up to j, going round
    // the end; a probe from such a home would miss it. With the hole at 5 and j at 7, home 5 moves
    // and home 6 stays. With the hole at 15 and j at 1, home 15 moves and home 0 stays.
    bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
    if (movable) {
      slots_[i] = slots_[j];
      i = j;
    }
  }
  slots_[i] = Slot{0, nullptr};
  --count_;
}

void IndexableSkipList::NodeTable::rehash(std::size_t size) {
  std::unique_ptr<Slot[]> old = std::move(slots_);
  std::size_t oldSize = size_;
  // Zeroed in one call: on memory that is not in the cache, far faster than slot by slot.
  slots_ = std::make_unique_for_overwrite<Slot[]>(size);
  std::memset(slots_.get(), 0, size * sizeof(Slot));
  size_ = size;
  std::size_t mask = size - 1;
  for (const Slot& slot : std::span(old.get(), oldSize)) {
    if (slot.node != nullptr) {
      // The stored hash saves reading each node's key again.
      std::size_t i = slot.hash & mask;
      while (slots_[i].node != nullptr) {
        i = (i + 1) & mask;
      }
      slots_[i] = slot;
    }
  }
}

// The smallest power of two, from 16 up, that keeps n entries and one more within the 70% limit:
// 10 entries get 16 slots (110 <= 112), 11 get 32.
std::size_t IndexableSkipList::NodeTable::slotsFor(std::size_t n) {
  std::size_t size = 16;
  while (size * 7 < n * 10 + 10) {
    size *= 2;
  }
  return size;
}

void IndexableSkipList::NodeTable::reserve(std::size_t n) {
  std::size_t size = slotsFor(n);
  if (size > size_) {
    rehash(size);
  }
}

void IndexableSkipList::NodeTable::shrinkToFit() {
  // Only far too large a table: growing back by doubling would cost more than the room saved.
  std::size_t size = slotsFor(count_);
  // For 100 entries slotsFor() gives 256, so a table of 512 slots stays and one of 1024 shrinks.
  if (size_ >= 4 * size) {
    rehash(size);
  }
}

void IndexableSkipList::NodeTable::clear() {
  slots_.reset();
  size_ = 0;
  count_ = 0;
}

namespace {

constexpr std::size_t kSlabSize = 64 * 1024;

// Counts level + 1 links and rounds up to the node's alignment, so that the next node cut from the
// slab is aligned too: with an alignment of 8, 44 becomes 48.
std::size_t nodeSize(int level) {
  std::size_t size = sizeof(IndexableSkipList::Node) +
                     sizeof(IndexableSkipList::Link) * static_cast<std::size_t>(level + 1);
  constexpr std::size_t kAlign = alignof(IndexableSkipList::Node);
  return (size + kAlign - 1) & ~(kAlign - 1);
}

// Pool memory may still hold a former node's bytes, so each link needs a value before the node is
// used.
IndexableSkipList::Node* clearLinks(IndexableSkipList::Node* node) {
  for (int i = 0; i <= node->level; ++i) {
    node->links()[i] = IndexableSkipList::Link{nullptr, 0};
  }
  return node;
}

}  // namespace

void* IndexableSkipList::NodePool::allocate(int level) {
  // There is one free list per level, so a recycled block has exactly the size asked for.
  if (FreeNode* f = free_[level]) {
    free_[level] = f->next;
    return f;
  }
  std::size_t size = nodeSize(level);
  if (static_cast<std::size_t>(end_ - cursor_) < size) {
    addSlab();
  }
  void* p = cursor_;
  cursor_ += size;
  return p;
}

void IndexableSkipList::NodePool::addSlab() {
  slabs_.push_back(::operator new(kSlabSize));
  cursor_ = static_cast<char*>(slabs_.back());
  end_ = cursor_ + kSlabSize;
}

// The list pointer is written into the block itself, so the node must already be destroyed.
void IndexableSkipList::NodePool::deallocate(void* node, int level) {
  auto* f = static_cast<FreeNode*>(node);
  f->next = free_[level];
  free_[level] = f;
}

// Runs no node destructors, so no live node may remain. The null cursor makes the next allocate()
// add a slab.
void IndexableSkipList::NodePool::release() {
  for (void* slab : slabs_) {
    ::operator delete(slab);
  }
  slabs_.clear();
  cursor_ = end_ = nullptr;
  for (auto& f : free_) {
    f = nullptr;
  }
}

IndexableSkipList::Node* IndexableSkipList::makeNode(int level, Frame&& frame) {
  return clearLinks(new (pool_.allocate(level)) Node(std::move(frame), level));
}

IndexableSkipList::Node* IndexableSkipList::makeNode(int level) {
  return clearLinks(new (pool_.allocate(level)) Node(level));
}

void IndexableSkipList::freeNode(Node* node) {
  // Read first: the destructor ends the node's life, and the pool needs the level to pick the
  // list.
  int level = node->level;
  node->~Node();
  pool_.deallocate(node, level);
}

// The head has links on all levels and stands in as the tail of each empty one.
IndexableSkipList::IndexableSkipList() : head_(makeNode(kMaxLevels - 1)) {
  for (int i = 0; i < kMaxLevels; ++i) {
    tail_[i] = head_;
    tailRank_[i] = 0;
  }
  std::random_device device;
  random_ = (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
            reinterpret_cast<std::uintptr_t>(this);
  // The generator never leaves zero, so a zero seed would give the same bits each time.
  if (random_ == 0) {
    random_ = 0x9E3779B97F4A7C15ull;
  }
}

IndexableSkipList::~IndexableSkipList() {
  clear();
  freeNode(head_);
}

int IndexableSkipList::randomLevel() {
  // xorshift64*: each level is a fair coin; a run of zero bits is the level, at most 11.
  random_ ^= random_ >> 12;
  random_ ^= random_ << 25;
  random_ ^= random_ >> 27;
  std::uint64_t bits = random_ * 0x2545F4914F6CDD1Dull;
  int level = std::countr_zero(bits | (std::uint64_t{1} << (kMaxLevels - 1)));
  // The list grows by one level at a time: with height_ at 3, a draw of 7 gives level 3 and
  // height_ 4.
  if (level >= height_) {
    level = height_;
    ++height_;
  }
  return level;
}

// The key must be greater than the last one; insert() checks this before it calls.
void IndexableSkipList::append(Frame&& frame) {
  linkLast(makeNode(randomLevel(), std::move(frame)));
}

// Hands out the same node until appendLoadingFrame() takes it, so a frame that went through
// insert() instead leaves the node for the next one.
Frame& IndexableSkipList::loadingFrame() {
  if (loading_ == nullptr) {
    loading_ = makeNode(randomLevel());
  }
  return loading_->frame();
}

void IndexableSkipList::endLoad() {
  table_.shrinkToFit();
  releaseLoadingFrame();
}

void IndexableSkipList::releaseLoadingFrame() {
  if (loading_ != nullptr) {
    freeNode(loading_);
    loading_ = nullptr;
  }
}

void IndexableSkipList::appendLoadingFrame() {
  Node* node = loading_;
  loading_ = nullptr;
  // The height that its level was drawn against may have fallen since (a deletion frame).
  if (node->level >= height_) {
    height_ = node->level + 1;
  }
  linkLast(node);
}

// After the last key, as when a file is loaded: only the levels of the new node change, since
// every tail has no successor and the new rank is the largest. The tails of levels not in use are
// the head, at rank 0.
void IndexableSkipList::linkLast(Node* node) {
  const std::size_t pos = tailRank_[0] + 1;
  for (int i = 0; i <= node->level; ++i) {
    tail_[i]->links()[i].next = node;
    // Measured from the level's former tail, so before tailRank_ changes: rank 9 after a tail at
    // rank 6 gets width 3.
    node->links()[i].width = pos - tailRank_[i];
    tail_[i] = node;
    tailRank_[i] = pos;
  }
  table_.insert(node, node->key().hash());
  ++length_;
}

std::optional<Frame> IndexableSkipList::insert(Frame&& frame) {
  Node* update[kMaxLevels];
  std::size_t rank[kMaxLevels];
  const Key& key = frame.key;
  // A key after the last one, as when a file is loaded, cannot be present.
  if (length_ > 0 && keyLess(tail_[0]->key(), key)) {
    append(std::move(frame));
    return std::nullopt;
  }
  // A key already present keeps its node, so links, widths, ranks and the table entry stay as they
  // are.
  if (Node* present = table_.find(key, key.hash())) {
    std::optional<Frame> old(std::move(present->frame()));
    present->frame() = std::move(frame);
    return old;
  }
  Node* x = head_;
  std::size_t r = 0;
  for (int i = height_ - 1; i >= 0; --i) {
    Node* n;
    while ((n = x->links()[i].next) != nullptr && !keyLess(key, n->key())) {
      r += n->links()[i].width;
      x = n;
    }
    update[i] = x;
    rank[i] = r;
  }

  // randomLevel() may open a level that the search did not visit; there the head, at rank 0, comes
  // before the new node.
  const int oldHeight = height_;
  int level = randomLevel();
  for (int i = oldHeight; i < height_; ++i) {
    update[i] = head_;
    rank[i] = 0;
  }
  // key refers into frame, so it must not be read after this move.
  Node* node = makeNode(level, std::move(frame));
  const std::size_t pos = rank[0] + 1;
  for (int i = 0; i <= level; ++i) {
    Link& prev = update[i]->links()[i];
    Node* succ = prev.next;
    Link& mine = node->links()[i];
    mine.next = succ;
    mine.width = pos - rank[i];
    prev.next = node;
    if (succ != nullptr) {
      // The old width is split in two, plus the step the new node adds. Between ranks 2 and 6
      // (width 4), a node at rank 4 takes width 2, and the successor, now at rank 7, keeps 4 - 1 =
      // 3.
      succ->links()[i].width -= mine.width - 1;
    }
  }
  // Above the new node's level, the link that passes over it spans one more step.
  for (int i = level + 1; i < height_; ++i) {
    if (Node* succ = update[i]->links()[i].next) {
      succ->links()[i].width += 1;
    }
  }
  for (int i = 0; i < height_; ++i) {
    // The node becomes the tail where it was linked behind the old one; a tail at or after its
    // position moves up one rank.
    if (i <= level && update[i] == tail_[i]) {
      tail_[i] = node;
      tailRank_[i] = pos;
    } else if (pos <= tailRank_[i]) {
      tailRank_[i] += 1;
    }
  }
  table_.insert(node, node->key().hash());
  ++length_;
  return std::nullopt;
}

std::optional<Frame> IndexableSkipList::delete_(const Key& key) {
  const std::size_t hash = key.hash();
  if (table_.find(key, hash) == nullptr) {
    return std::nullopt;
  }
  Node* update[kMaxLevels];
  std::size_t rank[kMaxLevels];
  Node* x = head_;
  std::size_t r = 0;
  for (int i = height_ - 1; i >= 0; --i) {
    Node* n;
    while ((n = x->links()[i].next) != nullptr && keyLess(n->key(), key)) {
      r += n->links()[i].width;
      x = n;
    }
    update[i] = x;
    rank[i] = r;
  }
  Node* node = x->links()[0].next;
  if (node == nullptr || !(node->key() == key)) {
    return std::nullopt;
  }
  const std::size_t pos = rank[0] + 1;
  for (int i = 0; i < height_; ++i) {
    if (i <= node->level) {
      Link& mine = node->links()[i];
      update[i]->links()[i].next = mine.next;
      if (mine.next != nullptr) {
        // The reverse of the split in insert(): widths 2 and 3 join to 2 + 3 - 1 = 4.
        mine.next->links()[i].width += mine.width - 1;
      }
    } else if (Node* succ = update[i]->links()[i].next) {
      succ->links()[i].width -= 1;
    }
  }
  for (int i = 0; i < height_; ++i) {
    if (tail_[i] == node) {
      // The node before the deleted one takes over, and its rank is not changed by the deletion.
      tail_[i] = update[i];
      tailRank_[i] = rank[i];
    } else if (pos < tailRank_[i]) {
      tailRank_[i] -= 1;
    }
  }
  // Drops at most one level per deletion, and height_ stays at least 1.
  if (node->level + 1 == height_ && height_ > 1 && head_->links()[height_ - 1].next == nullptr) {
    --height_;
  }
  // The table entry goes while the node still exists, and the frame is moved out before freeNode()
  // destroys it.
  table_.erase(node, hash);
  --length_;
  std::optional<Frame> removed(std::move(node->frame()));
  freeNode(node);
  return removed;
}

IndexableSkipList::Node* IndexableSkipList::_getNode(const Key& key) const {
  return table_.find(key, key.hash());
}

// Goes by key order alone, without the table, so checkInvariants() can compare the two ways to a
// node.
IndexableSkipList::Node* IndexableSkipList::searchNode(const Key& key) const {
  Node* x = head_;
  for (int i = height_ - 1; i >= 0; --i) {
    Node* n;
    while ((n = x->links()[i].next) != nullptr && keyLess(n->key(), key)) {
      x = n;
    }
  }
  Node* candidate = x->links()[0].next;
  return candidate != nullptr && candidate->key() == key ? candidate : nullptr;
}

IndexableSkipList::Node* IndexableSkipList::_getNodeAt(std::size_t index) const {
  if (index >= length_) {
    throw RangeError("RangeError (index): Index out of range: index should be less than " +
                     std::to_string(length_) + ": " + std::to_string(index));
  }
  if (index + 1 == length_) {
    return tail_[0];
  }
  Node* x = head_;
  // Ranks start at 1, so the walk stops at rank index and returns the next node. For index 4 with
  // a level-1 node at rank 3, r falls from 4 to 1, then to 0 at rank 4, and the node at rank 5 is
  // returned.
  std::size_t r = index;
  for (int i = height_ - 1; i >= 0; --i) {
    Node* n;
    while ((n = x->links()[i].next) != nullptr && r >= n->links()[i].width) {
      r -= n->links()[i].width;
      x = n;
    }
  }
  return x->links()[0].next;
}

void IndexableSkipList::clear() {
  releaseLoadingFrame();
  Node* n = head_->links()[0].next;
  while (n != nullptr) {
    // Read before freeNode(), which gives the node's memory to the free list.
    Node* next = n->links()[0].next;
    freeNode(n);
    n = next;
  }
  for (int i = 0; i < kMaxLevels; ++i) {
    head_->links()[i] = Link{nullptr, 0};
    tail_[i] = head_;
    tailRank_[i] = 0;
  }
  height_ = 1;
  length_ = 0;
  table_.clear();
}

bool IndexableSkipList::checkInvariants() const {
  std::size_t count = 0;
  for (Node* n = first(); n != nullptr; n = n->next()) {
    if (n->links()[0].width != 1) {
      return false;
    }
    // Keys must rise strictly, which also rules out duplicates.
    if (n->next() != nullptr && !keyLess(n->key(), n->next()->key())) {
      return false;
    }
    ++count;
  }
  if (count != length_ || table_.size() != length_) {
    return false;
  }
  for (Node* n = first(); n != nullptr; n = n->next()) {
    if (table_.find(n->key(), n->key().hash()) != n || searchNode(n->key()) != n) {
      return false;
    }
  }
  for (int i = 0; i < kMaxLevels; ++i) {
    // Levels not in use must be bare, since linkLast() and insert() count on the head being their
    // tail.
    if (i >= height_) {
      if (head_->links()[i].next != nullptr || tail_[i] != head_) {
        return false;
      }
      continue;
    }
    // Positions at level 0, to check the widths and the tail of level i.
    std::size_t pos = 0;
    const Node* atLevel = head_;
    const Node* walker = head_;
    std::size_t walkerPos = 0;
    // The walker follows level 0 and never turns back, so checking a level costs at most one pass
    // over the list.
    while (atLevel->links()[i].next != nullptr) {
      const Node* next = atLevel->links()[i].next;
      if (next->level < i) {
        return false;
      }
      while (walker != next) {
        walker = walker->links()[0].next;
        ++walkerPos;
        if (walker == nullptr) {
          return false;
        }
      }
      if (walkerPos - pos != next->links()[i].width) {
        return false;
      }
      pos = walkerPos;
      atLevel = next;
    }
    if (tail_[i] != atLevel || tailRank_[i] != pos) {
      return false;
    }
  }
  return true;
}

}  // namespace vesko
