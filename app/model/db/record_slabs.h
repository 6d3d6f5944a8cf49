#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>

// Heap room for records made by the thousand one after the other (a box's
// doctors as it opens, the doctors of one download): blocks cut in turn from
// 32 KiB slabs. A record of a few hundred bytes, too large for the heap's
// quick lists, otherwise costs a search on every allocation and a merge with
// its neighbours on every release. A slab goes back to the heap with its last
// block; a record kept alive keeps its slab. Blocks may be released on any
// thread; a RecordSlabs itself is used on one.
class RecordSlabs {
 public:
  static constexpr std::size_t kSlabBytes = 32 * 1024;
  // Larger blocks come from the heap.
  static constexpr std::size_t kMaxBlock = kSlabBytes / 8;

  RecordSlabs() = default;
  // A copy (of an adapter that holds one) starts slabs of its own.
  RecordSlabs(const RecordSlabs&) {}
  RecordSlabs& operator=(const RecordSlabs&) { return *this; }
  ~RecordSlabs() { letGo(); }

  // A block of `size` bytes (at most kMaxBlock), aligned as the heap aligns.
  void* allocate(std::size_t size) {
    const std::size_t step = (kHeader + size + kAlign - 1) & ~(kAlign - 1);
    if (slab_ == nullptr || cursor_ + step > kSlabBytes) {
      letGo();
      slab_ = new (::operator new(kSlabBytes)) Slab;
      cursor_ = kAlign;
    }
    char* block = reinterpret_cast<char*>(slab_) + cursor_ + kHeader;
    cursor_ += step;
    ++handedOut_;
    // Each block's slab stands before it.
    *reinterpret_cast<Slab**>(block - sizeof(Slab*)) = slab_;
    return block;
  }

  // Releases a block of allocate().
  static void release(void* block) {
    (*reinterpret_cast<Slab**>(static_cast<char*>(block) - sizeof(Slab*)))->drop(1);
  }

 private:
  static constexpr std::size_t kAlign = alignof(std::max_align_t);
  static constexpr std::size_t kHeader = kAlign;
  // The count starts above any number of blocks a slab can hold, plus one for
  // its maker: handing out needs no change of it, and the maker takes off
  // what it did not hand out when it moves on.
  static constexpr std::size_t kHold = kSlabBytes + 1;

  struct Slab {
    std::atomic<std::size_t> live{kHold};
    void drop(std::size_t n) {
      if (live.fetch_sub(n, std::memory_order_acq_rel) == n) {
        this->~Slab();
        ::operator delete(this);
      }
    }
  };
  static_assert(sizeof(Slab) <= kAlign);

  void letGo() {
    if (slab_ != nullptr) {
      Slab* slab = slab_;
      const std::size_t unused = kHold - handedOut_;
      slab_ = nullptr;
      handedOut_ = 0;
      slab->drop(unused);
    }
  }

  Slab* slab_ = nullptr;
  std::size_t cursor_ = 0;
  std::size_t handedOut_ = 0;
};

// The allocator through which std::allocate_shared takes a record and its
// count from a RecordSlabs. Only allocating uses the RecordSlabs: a record may
// outlive it.
template <class T>
class SlabAllocator {
 public:
  using value_type = T;

  explicit SlabAllocator(RecordSlabs& slabs) : slabs_(&slabs) {}
  template <class U>
  SlabAllocator(const SlabAllocator<U>& other) : slabs_(other.slabs_) {}  // NOLINT: rebinding

  T* allocate(std::size_t n) {
    return inSlab(n) ? static_cast<T*>(slabs_->allocate(sizeof(T)))
                     : std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) {
    if (inSlab(n)) {
      RecordSlabs::release(p);
    } else {
      std::allocator<T>().deallocate(p, n);
    }
  }

  template <class U>
  friend bool operator==(const SlabAllocator& a, const SlabAllocator<U>& b) {
    return a.slabs_ == b.slabs_;
  }

 private:
  template <class U>
  friend class SlabAllocator;

  static constexpr bool inSlab(std::size_t n) {
    return n == 1 && sizeof(T) <= RecordSlabs::kMaxBlock &&
           alignof(T) <= alignof(std::max_align_t);
  }

  RecordSlabs* slabs_;
};
