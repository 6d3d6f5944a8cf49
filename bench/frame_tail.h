#pragma once

// The tail of a frame step's times: a user feels the slow frames, not the
// median. Printed beside the shared verdict of frame_goal.h.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

// Prints the 95th percentile and the worst of `timesMs` against one frame
// (16 ms) and three (50 ms); gives the program's exit status.
inline int reportFrameTail(const char* what, std::vector<double> timesMs) {
  std::sort(timesMs.begin(), timesMs.end());
  const std::size_t at =
      static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(timesMs.size()))) - 1;
  const double p95 = timesMs[std::min(at, timesMs.size() - 1)];
  const double worst = timesMs.back();
  const bool ok = p95 < 16 && worst < 50;
  std::printf("%s: p95 %.2f ms (goal < 16 ms), worst %.2f ms (goal < 50 ms): %s\n", what, p95,
              worst, ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
