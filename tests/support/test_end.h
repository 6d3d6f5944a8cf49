#pragma once

// Steps that run at the end of every test of a program that uses the shared
// main (qt_test_main.cpp), after its fixture has gone and before the next test
// or the program's end: what the test left running ends within the test. A
// step may add a failure to the test. Steps are registered before main runs
// (by objects linked into the program); UI thread only.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

inline std::vector<std::function<void()>>& testEndSteps() {
  static std::vector<std::function<void()>> steps;
  return steps;
}

// Registers `step` from a static initializer: `const bool x = atTestEnd(...)`.
inline bool atTestEnd(std::function<void()> step) {
  testEndSteps().push_back(std::move(step));
  return true;
}

// Runs the steps; installed ahead of the result printer, so that a step's
// failure is printed with its test.
class TestEndSteps : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const auto& step : testEndSteps()) {
      step();
    }
  }
};
