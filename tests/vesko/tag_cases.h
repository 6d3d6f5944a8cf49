#pragma once

// Values of every tag with the smallest and the largest elements the format takes, for the
// round-trip table and the box that the Linux and the Windows builds exchange.

#include <memory>
#include <string>
#include <vector>

#include "same_value.h"
#include "support.h"

namespace vesko::test {

// A record stored under the largest type id (223, tag 255): one value.
class Blob : public Record {
 public:
  explicit Blob(Value v) : value(std::move(v)) {}
  Value value;
};

class BlobAdapter : public TypeAdapter<Blob> {
 public:
  int typeId() const override { return 223; }
  std::shared_ptr<Blob> read(BinaryReader& reader) override {
    return std::make_shared<Blob>(reader.read());
  }
  void write(BinaryWriter& writer, const Blob& blob) override { writer.write(blob.value); }
};

// Person (tag 32) and Blob (tag 255).
void registerTagCaseAdapters(VeskoImpl& engine);

struct TagCase {
  std::string name;
  Value value;
};

// The name of the box whose objects the VeskoList cases hold.
inline constexpr const char* kListedBox = "listed";

// Every tag, each with its smallest and its largest elements. The VeskoList cases hold objects
// of the box kListedBox, which must be open in `engine` (a box of Person); this stores them.
std::vector<TagCase> everyTagCase(VeskoImpl& engine);

// Records compared field by field (Person, Blob).
bool sameTagCaseRecord(const Record& written, const Record& read);

}  // namespace vesko::test
