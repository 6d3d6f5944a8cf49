#pragma once

// The stores that the record store is measured against, behind one small interface. Each keeps
// integer keys (4 bytes, big-endian, so that byte order is key order) and the same value bytes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vesko::bench {

class Peer {
 public:
  virtual ~Peer() = default;
  virtual std::string name() const = 0;
  // Opens (creating) the store in `dir`.
  virtual void open(const std::string& dir) = 0;
  virtual void close() = 0;
  // One batch (one transaction) of all entries.
  virtual void putAll(const std::vector<std::uint32_t>& keys,
                      const std::vector<std::string>& values) = 0;
  // One entry, as its own batch.
  virtual void put(std::uint32_t key, const std::string& value) = 0;
  // The size of the value of a key (0 when absent).
  virtual std::size_t get(std::uint32_t key) = 0;
  // Reads every entry's value out; returns about the number of value bytes read.
  virtual std::size_t scan() = 0;
};

std::unique_ptr<Peer> makeSqlite();   // WAL, synchronous off
std::unique_ptr<Peer> makeLmdb();     // no sync
std::unique_ptr<Peer> makeLevelDb();  // no sync, no compression

}  // namespace vesko::bench
