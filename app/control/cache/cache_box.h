#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "vesko/vesko.h"

// The boxes of the caches that the backend can fill again (the doctors of the
// field-report form, the users, the drug stores and the pharmacies). A cache
// that cannot be opened, whose open found damage (it lost records) or whose
// records are of another type would otherwise stay wrong for good: every
// read fails, or offers part of what was downloaded, and nothing repairs it.
// UI thread only.

namespace cache_box_detail {
// Prints why `name` is made anew and deletes its files (closing it when open).
void discard(std::string_view name, const std::string& reason);
// Why the open box cannot serve as its cache: it lost records to damage.
std::optional<std::string> damaged(const vesko::BoxBaseImpl& box);
}  // namespace cache_box_detail

// The cache box `name`, opened (an open box is taken as it is). A box whose
// files cannot be opened, that lost records to damage or whose records are
// not of type E is deleted and made anew, empty, so that its next read fills
// it from the backend; `madeAnew` runs before it is opened again (to forget
// what the old contents stood for). Throws when the new box cannot be opened
// either, or when another instance holds the box.
template <class E>
std::shared_ptr<vesko::BoxImpl<E>> openCacheBox(std::string_view name,
                                                const std::function<void()>& madeAnew = {}) {
  auto& engine = vesko::Vesko();
  std::optional<std::string> unusable;
  try {
    const bool wasOpen = engine.isBoxOpen(name);
    auto box = engine.openBox<E>(name);
    unusable = cache_box_detail::damaged(*box);
    if constexpr (!std::is_same_v<E, vesko::Value>) {
      // Checked once, when the box is read from its file.
      if (!unusable && !wasOpen) {
        try {
          for (const auto& value : box->values()) {
            (void)value;
          }
        } catch (const std::exception& error) {
          unusable = std::string("its records are of another type: ") + error.what();
        }
      }
    }
    if (!unusable) {
      return box;
    }
  } catch (const vesko::FileLockError&) {
    throw;  // the files are another running instance's
  } catch (const std::exception& error) {
    unusable = std::string("it cannot be opened: ") + error.what();
  }
  cache_box_detail::discard(name, *unusable);
  if (madeAnew) {
    madeAnew();
  }
  return engine.openBox<E>(name);
}
