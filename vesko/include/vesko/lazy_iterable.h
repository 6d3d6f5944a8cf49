#pragma once

// LazyIterable: a sequence whose elements are computed while it is iterated, anew for every
// pass (the map, where, take, ... of a VeskoList). It holds its source through the functions it
// was made from, so it may outlive the call that made it; iterate it on its source's thread.
// Copies share the source. An iterator is a single pass: copies of it share their position.

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace vesko {

template <class T>
class LazyIterable {
 public:
  // Gives the next element of one pass, or none at its end.
  using Next = std::function<std::optional<T>()>;
  // Starts a pass.
  using Start = std::function<Next()>;

  explicit LazyIterable(Start start) : start_(std::move(start)) {}

  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    explicit iterator(Next next) : next_(std::make_shared<Next>(std::move(next))) { advance(); }

    const T& operator*() const { return *current_; }
    const T* operator->() const { return &*current_; }
    iterator& operator++() {
      advance();
      return *this;
    }
    void operator++(int) { advance(); }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it.current_; }

   private:
    void advance() { current_ = (*next_)(); }

    std::shared_ptr<Next> next_;
    std::optional<T> current_;
  };

  iterator begin() const { return iterator(start_()); }
  std::default_sentinel_t end() const { return {}; }

  // The results of `convert` on the elements.
  template <class F>
  auto map(F convert) const {
    using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
    return LazyIterable<R>([start = start_, convert]() -> typename LazyIterable<R>::Next {
      return [next = start(), convert]() mutable -> std::optional<R> {
        if (std::optional<T> e = next()) {
          return convert(*e);
        }
        return std::nullopt;
      };
    });
  }

  // The elements that pass `test`.
  LazyIterable where(std::function<bool(const T&)> test) const {
    return LazyIterable([start = start_, test]() -> Next {
      return [next = start(), test]() mutable -> std::optional<T> {
        while (std::optional<T> e = next()) {
          if (test(*e)) {
            return e;
          }
        }
        return std::nullopt;
      };
    });
  }

  // The first `count` elements; the source is not read beyond them.
  LazyIterable take(std::size_t count) const {
    return LazyIterable([start = start_, count]() -> Next {
      return [next = start(), left = count]() mutable -> std::optional<T> {
        if (left == 0) {
          return std::nullopt;
        }
        --left;
        return next();
      };
    });
  }

  // The elements before the first that fails `test`.
  LazyIterable takeWhile(std::function<bool(const T&)> test) const {
    return LazyIterable([start = start_, test]() -> Next {
      return [next = start(), test, done = false]() mutable -> std::optional<T> {
        if (done) {
          return std::nullopt;
        }
        std::optional<T> e = next();
        if (!e || !test(*e)) {
          done = true;
          return std::nullopt;
        }
        return e;
      };
    });
  }

  // The elements after the first `count`.
  LazyIterable skip(std::size_t count) const {
    return LazyIterable([start = start_, count]() -> Next {
      return [next = start(), left = count]() mutable -> std::optional<T> {
        for (; left > 0; --left) {
          if (!next()) {
            left = 0;
            return std::nullopt;
          }
        }
        return next();
      };
    });
  }

  // These elements, then those of `other`.
  LazyIterable followedBy(LazyIterable other) const {
    return LazyIterable([start = start_, other = std::move(other)]() -> Next {
      return [next = start(), other, second = false]() mutable -> std::optional<T> {
        if (!second) {
          if (std::optional<T> e = next()) {
            return e;
          }
          second = true;
          next = other.start_();
        }
        return next();
      };
    });
  }

  std::vector<T> toList() const {
    std::vector<T> out;
    for (const T& e : *this) {
      out.push_back(e);
    }
    return out;
  }

 private:
  template <class>
  friend class LazyIterable;

  Start start_;
};

// A pass over a copy of `elements`.
template <class T>
LazyIterable<T> lazyOf(std::vector<T> elements) {
  auto shared = std::make_shared<const std::vector<T>>(std::move(elements));
  return LazyIterable<T>([shared]() -> typename LazyIterable<T>::Next {
    return [shared, i = std::size_t{0}]() mutable -> std::optional<T> {
      if (i >= shared->size()) {
        return std::nullopt;
      }
      return (*shared)[i++];
    };
  });
}

}  // namespace vesko
