#pragma once

// IndexableSkipList: the ordered in-memory index of a box, from key to Frame, with positional
// access. A skip list of at most 12 levels whose links carry the number of level-0 steps they
// span. It owns its nodes; a node pointer stays valid until its key is deleted or the list is
// cleared. One thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "vesko/frame.h"

namespace vesko {

class IndexableSkipList {
 public:
  static constexpr int kMaxLevels = 12;

  struct Node;
  struct Link {
    Node* next;
    // Level-0 steps from the node's predecessor at this level to the node.
    std::size_t width;
  };

  // A Frame, so that the level fits in the frame's padding, followed by its links.
  struct Node : Frame {
    Node(Frame&& frame, int level)
        : Frame(std::move(frame)), level(static_cast<std::uint8_t>(level)) {}
    explicit Node(int level) : level(static_cast<std::uint8_t>(level)) {}
    std::uint8_t level;  // 0 to 11; the node has level + 1 links
    Frame& frame() { return *this; }
    const Key& key() const { return Frame::key; }
    Link* links() { return reinterpret_cast<Link*>(this + 1); }
    const Link* links() const { return reinterpret_cast<const Link*>(this + 1); }
    Node* next() const { return links()[0].next; }
  };

  IndexableSkipList();
  ~IndexableSkipList();
  IndexableSkipList(const IndexableSkipList&) = delete;
  IndexableSkipList& operator=(const IndexableSkipList&) = delete;

  // Puts the frame under its key; returns the frame it replaced, or none.
  std::optional<Frame> insert(Frame&& frame);
  // Removes a key; returns its frame, or none when absent.
  std::optional<Frame> delete_(const Key& key);
  // The node of a key, or nullptr.
  Node* _getNode(const Key& key) const;
  // The same found by walking the levels (kept for checking the table).
  Node* searchNode(const Key& key) const;
  // The node at a position in key order; RangeError outside 0 to length - 1.
  Node* _getNodeAt(std::size_t index) const;
  void clear();
  std::size_t length() const { return length_; }

  // Level-0 traversal in key order.
  Node* first() const { return head_->links()[0].next; }

  // True when the key sorts after every key present, so that append() may take it.
  bool followsLast(const Key& key) const { return length_ == 0 || keyLess(tail_[0]->key(), key); }
  // Puts a frame whose key follows the last (see followsLast) at the end; no search, and only the
  // new node's levels change.
  void append(Frame&& frame);
  // Loading a file: a frame outside the list to read the next frame of the file into, and putting
  // it at the end as append() would, in place. Its key must follow the last. A frame not appended
  // stays for the next.
  Frame& loadingFrame();
  void appendLoadingFrame();

  // Makes room in the hash table for `n` entries in all, as when the size of a file being loaded
  // has been estimated; a table that outgrows it grows as usual.
  void reserve(std::size_t n) { table_.reserve(n); }
  // The end of a load: gives back hash table room that an overestimated reserve left unused, and
  // the frame kept for loading.
  void endLoad();

  // Walks every level and checks order, widths and the cached tail; for tests.
  bool checkInvariants() const;

 private:
  // A hash table from key to node beside the list: looking a key up costs no walk through the
  // levels, whose cap of 12 makes walks long in large boxes. Open addressing, linear probing.
  class NodeTable {
   public:
    Node* find(const Key& key, std::size_t hash) const;
    void insert(Node* node, std::size_t hash);
    void erase(const Node* node, std::size_t hash);
    void clear();
    // Makes room for `n` entries in all.
    void reserve(std::size_t n);
    // Shrinks a table that is far larger than its entries need.
    void shrinkToFit();
    std::size_t size() const { return count_; }

   private:
    struct Slot {
      std::size_t hash;
      Node* node;  // null: empty
    };
    void rehash(std::size_t size);
    // The number of slots that holds n entries at most 70% full.
    static std::size_t slotsFor(std::size_t n);
    std::unique_ptr<Slot[]> slots_;
    std::size_t size_ = 0;  // a power of two, or 0
    std::size_t count_ = 0;
  };

  // Nodes come from slabs, with a free list per level: no allocation per record, and nodes
  // made one after the other lie next to each other.
  class NodePool {
   public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    ~NodePool() { release(); }
    void* allocate(int level);
    void deallocate(void* node, int level);
    void release();

   private:
    struct FreeNode {
      FreeNode* next;
    };
    void addSlab();
    std::vector<void*> slabs_;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
    FreeNode* free_[kMaxLevels] = {};
  };

  // A node of the level, its frame moved from `frame` or else empty, with empty links.
  Node* makeNode(int level, Frame&& frame);
  Node* makeNode(int level);
  void linkLast(Node* node);
  void releaseLoadingFrame();
  void freeNode(Node* node);
  int randomLevel();

  NodePool pool_;
  Node* head_;
  int height_ = 1;
  std::size_t length_ = 0;
  // The last node of each level and its position (head: 0), so that keys arriving in ascending
  // order, as when a file is loaded, are appended without a search.
  Node* tail_[kMaxLevels];
  std::size_t tailRank_[kMaxLevels];
  std::uint64_t random_;
  NodeTable table_;
  // The node of loadingFrame(), not in the list.
  Node* loading_ = nullptr;
};

}  // namespace vesko
