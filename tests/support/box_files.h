#pragma once

// The record store's files as a test damages and compares them: a box closed
// so that its file can be changed, and the file's bytes.
#include "file_bytes.h"
#include "vesko/vesko.h"

// Closes the box `name` of the application's store when it is open.
inline void closeBoxIfOpen(const char* name) {
  if (auto box = vesko::Vesko().getBoxWithoutCheckInternal(name)) {
    box->close();
  }
}
