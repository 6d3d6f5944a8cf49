// The roles of child processes.

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "child_process.h"

namespace vesko::test {

int runChild(int argc, char** argv) {
  if (argc < 1) {
    return 2;
  }
  std::fprintf(stderr, "unknown child role %s\n", argv[0]);
  return 2;
}

}  // namespace vesko::test
