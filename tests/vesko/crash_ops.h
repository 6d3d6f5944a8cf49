#pragma once

// The write operations of the crash tests: a sequence that the child process runs and the
// parent replays, the same for both from the mode and the seed.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "vesko/box.h"

namespace vesko::test {

struct CrashOp {
  // Entries of one batch; a value of none deletes the key.
  std::vector<std::pair<std::int64_t, std::optional<std::string>>> entries;
};

using CrashModel = std::map<std::int64_t, std::string>;

// The most kill rounds a crash test runs, 0 for each test's own number; set by
// --vesko-crash-rounds=N where starting a process is slow (under Wine).
inline int crashRoundLimit = 0;

// The i-th operation of a mode ("puts", "batches" or "compaction").
inline CrashOp crashOpAt(const std::string& mode, std::uint32_t seed, std::uint32_t i) {
  std::mt19937 rng(seed * 7919u + i);
  CrashOp op;
  auto text = [&](std::size_t n) {
    std::string s(n, 'a');
    for (auto& c : s) {
      c = static_cast<char>('a' + rng() % 26);
    }
    return s;
  };
  if (mode == "puts") {
    op.entries.emplace_back(rng() % 300, text(rng() % 200));
  } else if (mode == "batches") {
    std::size_t n = 1 + rng() % 150;
    for (std::size_t k = 0; k < n; ++k) {
      op.entries.emplace_back(rng() % 2000, text(rng() % 300));
    }
  } else {
    // A few hot keys with large values: a compaction every few dozen operations.
    if (rng() % 8 == 0) {
      op.entries.emplace_back(rng() % 6, std::nullopt);
    } else {
      op.entries.emplace_back(rng() % 6, text(500 + rng() % 1500));
    }
  }
  return op;
}

// Applies the first `count` entries of an operation to a model.
inline void applyCrashOp(const CrashOp& op, CrashModel& model, std::size_t count) {
  for (std::size_t k = 0; k < count && k < op.entries.size(); ++k) {
    const auto& [key, value] = op.entries[k];
    if (value) {
      model[key] = *value;
    } else {
      model.erase(key);
    }
  }
}

// Runs one operation on a box as the application would: a put, a batch or a delete.
inline void runCrashOp(const CrashOp& op, BoxImpl<std::string>& box) {
  if (op.entries.size() == 1 && !op.entries[0].second) {
    box.delete_(op.entries[0].first);
  } else if (op.entries.size() == 1) {
    box.put(op.entries[0].first, *op.entries[0].second);
  } else {
    std::vector<std::pair<Key, std::string>> batch;
    for (const auto& [key, value] : op.entries) {
      batch.emplace_back(key, *value);
    }
    box.putAll(std::move(batch));
  }
}

}  // namespace vesko::test
