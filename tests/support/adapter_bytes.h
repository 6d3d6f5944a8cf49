#pragma once

// The stored bytes of the application's record adapters: a registry of the
// adapters a test names (with the store's built-in ones) that writes one
// value and reads one back. Not thread-safe; one per test.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "vesko/binary_reader.h"
#include "vesko/binary_writer.h"
#include "vesko/vesko.h"

class AdapterBytesTest : public ::testing::Test {
 protected:
  using Bytes = std::vector<std::uint8_t>;

  Bytes write(const vesko::Value& value) {
    vesko::BinaryWriterImpl writer(registry_);
    writer.write(value);
    auto bytes = writer.toBytes();
    return Bytes(bytes.begin(), bytes.end());
  }
  template <class T>
  std::shared_ptr<T> read(const Bytes& bytes) {
    vesko::BinaryReaderImpl reader(bytes.data(), bytes.size(), registry_);
    return reader.read().asRecord<T>();
  }

  vesko::VeskoImpl registry_;  // with the built-in adapters (date-times)
};
