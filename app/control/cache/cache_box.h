#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "vesko/vesko.h"

// The boxes of the caches that the backend can fill again (the doctors of the
// field-report form, the users, the drug stores and the pharmacies). A cache
// that cannot be opened would otherwise stay unusable for good: every read
// fails and nothing repairs it. UI thread only.

namespace cache_box_detail {
// Prints why `name` could not be opened and deletes its files.
void discardUnopenable(std::string_view name, const char* reason);
}  // namespace cache_box_detail

// The cache box `name`, opened (an open box is taken as it is). A box whose files
// cannot be opened is deleted and made anew, empty, so that its next read
// fills it from the backend; `madeAnew` runs before it is opened again (to
// forget what the old contents stood for). Throws when the new box cannot be
// opened either, or when another instance holds the box.
template <class E>
std::shared_ptr<vesko::BoxImpl<E>> openCacheBox(std::string_view name,
                                                const std::function<void()>& madeAnew = {}) {
  auto& engine = vesko::Vesko();
  try {
    return engine.openBox<E>(name);
  } catch (const vesko::FileLockError&) {
    throw;  // the files are another running instance's
  } catch (const std::exception& error) {
    cache_box_detail::discardUnopenable(name, error.what());
  }
  if (madeAnew) {
    madeAnew();
  }
  return engine.openBox<E>(name);
}
