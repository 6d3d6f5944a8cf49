#pragma once

// Counts the nesting of lists, maps and records while a value is written or read, and refuses
// nesting deeper than the format allows, so that damaged data cannot exhaust the stack.

#include <string>

#include "vesko/errors.h"
#include "vesko/format.h"

namespace vesko {

class DepthGuard {
 public:
  // `what` opens the message: "Cannot read" or "Cannot write".
  DepthGuard(int& depth, const char* what) : depth_(depth) {
    if (++depth_ > format::kMaxNestingDepth) {
      --depth_;
      throw VeskoError(std::string(what) + ", values are nested more than " +
                       std::to_string(format::kMaxNestingDepth) + " levels deep.");
    }
  }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace vesko
