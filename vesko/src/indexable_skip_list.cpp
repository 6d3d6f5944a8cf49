#include "vesko/indexable_skip_list.h"

#include <bit>
#include <new>
#include <random>
#include <string>

#include "vesko/errors.h"

namespace vesko {

IndexableSkipList::Node* IndexableSkipList::makeNode(int level, Frame&& frame) {
  void* memory = ::operator new(sizeof(Node) + sizeof(Link) * static_cast<std::size_t>(level + 1));
  Node* node = new (memory) Node{std::move(frame), level};
  for (int i = 0; i <= level; ++i) {
    node->links()[i] = Link{nullptr, 0};
  }
  return node;
}

void IndexableSkipList::freeNode(Node* node) {
  node->~Node();
  ::operator delete(node);
}

IndexableSkipList::IndexableSkipList() : head_(makeNode(kMaxLevels - 1, Frame())) {
  for (int i = 0; i < kMaxLevels; ++i) {
    tail_[i] = head_;
    tailRank_[i] = 0;
  }
  std::random_device device;
  random_ = (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
            reinterpret_cast<std::uintptr_t>(this);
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
  if (level >= height_) {
    level = height_;
    ++height_;
  }
  return level;
}

std::optional<Frame> IndexableSkipList::insert(Frame frame) {
  Node* update[kMaxLevels];
  std::size_t rank[kMaxLevels];
  const Key& key = frame.key;
  Node* last = tail_[0];
  if (last != head_ && keyLess(last->key(), key)) {
    for (int i = 0; i < height_; ++i) {
      update[i] = tail_[i];
      rank[i] = tailRank_[i];
    }
  } else {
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
    if (x != head_ && x->key() == key) {
      std::optional<Frame> old(std::move(x->frame));
      x->frame = std::move(frame);
      return old;
    }
  }

  const int oldHeight = height_;
  int level = randomLevel();
  for (int i = oldHeight; i < height_; ++i) {
    update[i] = head_;
    rank[i] = 0;
  }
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
      succ->links()[i].width -= mine.width - 1;
    }
  }
  for (int i = level + 1; i < height_; ++i) {
    if (Node* succ = update[i]->links()[i].next) {
      succ->links()[i].width += 1;
    }
  }
  for (int i = 0; i < height_; ++i) {
    if (i <= level && update[i] == tail_[i]) {
      tail_[i] = node;
      tailRank_[i] = pos;
    } else if (pos <= tailRank_[i]) {
      tailRank_[i] += 1;
    }
  }
  ++length_;
  return std::nullopt;
}

std::optional<Frame> IndexableSkipList::delete_(const Key& key) {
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
        mine.next->links()[i].width += mine.width - 1;
      }
    } else if (Node* succ = update[i]->links()[i].next) {
      succ->links()[i].width -= 1;
    }
  }
  for (int i = 0; i < height_; ++i) {
    if (tail_[i] == node) {
      tail_[i] = update[i];
      tailRank_[i] = rank[i];
    } else if (pos < tailRank_[i]) {
      tailRank_[i] -= 1;
    }
  }
  if (node->level + 1 == height_ && height_ > 1 && head_->links()[height_ - 1].next == nullptr) {
    --height_;
  }
  --length_;
  std::optional<Frame> removed(std::move(node->frame));
  freeNode(node);
  return removed;
}

IndexableSkipList::Node* IndexableSkipList::_getNode(const Key& key) const {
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
  Node* n = head_->links()[0].next;
  while (n != nullptr) {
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
}

bool IndexableSkipList::checkInvariants() const {
  std::size_t count = 0;
  for (Node* n = first(); n != nullptr; n = n->next()) {
    if (n->links()[0].width != 1) {
      return false;
    }
    if (n->next() != nullptr && !keyLess(n->key(), n->next()->key())) {
      return false;
    }
    ++count;
  }
  if (count != length_) {
    return false;
  }
  for (int i = 0; i < kMaxLevels; ++i) {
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
