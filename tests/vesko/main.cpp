// The test program of the record store. Invoked with --vesko-child it runs a child process of
// the crash and lock tests instead of the tests.

#include <cstring>

#include <gtest/gtest.h>

#include "child_process.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], vesko::test::kChildFlag) == 0) {
    return vesko::test::runChild(argc - 2, argv + 2);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
