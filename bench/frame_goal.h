#pragma once

// Shared by the benchmarks that time one step of the interface against a
// frame: the platform to draw on and the verdict on the times measured.
#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <vector>

// Draws off screen unless the caller chose a platform.
inline void drawOffscreenByDefault() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
}

// Prints the median and the worst of `timesMs` and whether the median stays
// under `goalMs`; gives the program's exit status.
inline int reportAgainstGoal(const char* what, std::vector<double> timesMs, double goalMs) {
  std::sort(timesMs.begin(), timesMs.end());
  const double median = timesMs[timesMs.size() / 2];
  std::printf("%s (median of %zu): %.2f ms, worst %.2f ms\n", what, timesMs.size(), median,
              timesMs.back());
  std::printf("median %.2f ms (goal < %.0f ms): %s\n", median, goalMs,
              median < goalMs ? "PASS" : "FAIL");
  return median < goalMs ? 0 : 1;
}
