// The test program of the record store. Invoked with --vesko-child it runs a child process of
// the crash and lock tests instead of the tests; --vesko-crash-rounds=N shortens the crash tests.

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "child_process.h"
#include "crash_ops.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], vesko::test::kChildFlag) == 0) {
    return vesko::test::runChild(argc - 2, argv + 2);
  }
  ::testing::InitGoogleTest(&argc, argv);
  constexpr const char* kRounds = "--vesko-crash-rounds=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kRounds, std::strlen(kRounds)) == 0) {
      vesko::test::crashRoundLimit = std::atoi(argv[i] + std::strlen(kRounds));
    }
  }
  return RUN_ALL_TESTS();
}
