#pragma once

// One goal of a benchmark, printed in the line that scripts/run-bench gathers into the table
// it prints once every benchmark has run:
//   goal | <figure> | <measured> | <goal> | PASS
// Standard library only, so that every benchmark can use it.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// printf into a std::string.
inline std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
inline std::string format(const char* pattern, ...) {
  char buffer[512];
  va_list arguments;
  va_start(arguments, pattern);
  std::vsnprintf(buffer, sizeof buffer, pattern, arguments);
  va_end(arguments);
  return buffer;
}

// The middle of a series of times (the upper middle of an even count).
inline double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Prints the goal and gives whether it passed. The separator " | " may not occur in the texts.
inline bool printGoal(const std::string& figure,
                      const std::string& measured,
                      const std::string& goal,
                      bool pass) {
  std::printf("goal | %s | %s | %s | %s\n", figure.c_str(), measured.c_str(), goal.c_str(),
              pass ? "PASS" : "FAIL");
  std::fflush(stdout);
  return pass;
}

// A time against a limit it must stay under.
inline bool printTimeGoal(const std::string& figure, double ms, double limitMs) {
  return printGoal(figure, format("%.2f ms", ms), format("< %.0f ms", limitMs), ms < limitMs);
}

// A ratio against a limit it must not pass (or, with atLeast, not fall below).
inline bool printRatioGoal(const std::string& figure,
                           double ratio,
                           double limit,
                           bool atLeast = false) {
  const bool pass = atLeast ? ratio >= limit : ratio <= limit;
  return printGoal(figure, format("%.2f", ratio), format("%s %.2f", atLeast ? ">=" : "<=", limit),
                   pass);
}

}  // namespace bench
