#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names the cases of a parameterised table after their `what` (a C string),
// letters and digits kept, everything else "_".
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name;
    for (const char* c = info.param.what; *c; ++c) {
      name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
  }
};
