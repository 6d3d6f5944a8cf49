#include "control/cache/cache_box.h"

#include <iostream>

namespace cache_box_detail {

void discardUnopenable(std::string_view name, const char* reason) {
  std::cout << "The cache box " << name << " cannot be opened (" << reason
            << "); it is made anew and filled again." << std::endl;
  vesko::Vesko().deleteBoxFromDisk(name);
}

}  // namespace cache_box_detail
