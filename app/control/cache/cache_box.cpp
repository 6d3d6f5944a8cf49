/*
 * Serves openCacheBox with its two steps that need no record type: damaged words the reason a box
 * is unusable, and discard prints such a reason and deletes the files.
 */
#include "control/cache/cache_box.h"

#include <iostream>

namespace cache_box_detail {

void discard(std::string_view name, const std::string& reason) {
  std::cout << "The cache box " << name << " is made anew and filled again (" << reason << ")."
            << std::endl;
  vesko::Vesko().deleteBoxFromDisk(name);
}

std::optional<std::string> damaged(const vesko::BoxBaseImpl& box) {
  if (box.unreadFrames() == 0) {
    return std::nullopt;
  }
  return "its file was damaged: " + std::to_string(box.unreadFrames()) +
         " records could not be read";
}

}  // namespace cache_box_detail
