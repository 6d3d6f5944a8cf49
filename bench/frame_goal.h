#pragma once

// Shared by the benchmarks that time one step of the interface against a
// frame: the platform to draw on and the verdict on the times measured.
#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "goal_line.h"

// One frame at 60 Hz; a user sees a step that takes longer as a stutter.
inline constexpr double kFrameMs = 16.0;
// Three frames: no step may ever take longer, not even the slowest of a run.
inline constexpr double kWorstFrameMs = 50.0;

// Draws off screen unless the caller chose a platform.
inline void drawOffscreenByDefault() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
}

// The median, the 95th percentile (nearest rank) and the worst of a series of times.
struct StepTimes {
  std::size_t count = 0;
  double median = 0;
  double p95 = 0;
  double worst = 0;
};

inline StepTimes stepTimesOf(std::vector<double> timesMs) {
  StepTimes times;
  if (timesMs.empty()) {
    return times;
  }
  std::sort(timesMs.begin(), timesMs.end());
  const std::size_t n = timesMs.size();
  times.count = n;
  times.median = timesMs[n / 2];
  const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(n)));
  times.p95 = timesMs[std::clamp<std::size_t>(rank, 1, n) - 1];
  times.worst = timesMs.back();
  return times;
}

// Prints the median, the 95th percentile and the worst of `timesMs`, the times of one step,
// and judges them; gives the program's exit status (0 when every goal passed).
//
// A step meant to fit in a frame (`goalMs` at most one frame) is judged as a frame: its 95th
// percentile under `goalMs` and its worst under three frames (50 ms). A step given several
// frames (`goalMs` above one frame: the time until a result is on screen, during which the
// interface goes on drawing) is judged by its median against `goalMs`; its frames are judged
// apart, by a call for the longest stretches of the UI thread during it.
inline int reportAgainstGoal(const char* what, std::vector<double> timesMs, double goalMs) {
  const StepTimes times = stepTimesOf(std::move(timesMs));
  if (times.count == 0) {
    bench::printGoal(what, "no times", "-", false);
    return 1;
  }
  std::printf("%s (%zu times): median %.2f ms, 95th percentile %.2f ms, worst %.2f ms\n", what,
              times.count, times.median, times.p95, times.worst);
  const std::string name = what;
  bool pass = true;
  if (goalMs <= kFrameMs) {
    pass = bench::printTimeGoal(name + ", 95th percentile", times.p95, goalMs) && pass;
    pass = bench::printTimeGoal(name + ", worst", times.worst, kWorstFrameMs) && pass;
  } else {
    pass = bench::printTimeGoal(name + ", median", times.median, goalMs) && pass;
  }
  return pass ? 0 : 1;
}
