#pragma once

// The record of the fuzzers: stored as the application stores its records, a field count, then
// for every field its index and its value.

#include <memory>
#include <utility>
#include <vector>

#include "vesko/binary_reader.h"
#include "vesko/binary_writer.h"
#include "vesko/type_adapter.h"
#include "vesko/vesko_object.h"

namespace vesko::fuzz {

class Fields : public VeskoObject {
 public:
  std::vector<std::pair<int, Value>> fields;
};

class FieldsAdapter : public TypeAdapter<Fields> {
 public:
  int typeId() const override { return 0; }
  std::shared_ptr<Fields> read(BinaryReader& reader) override {
    auto f = std::make_shared<Fields>();
    int count = reader.readByte();
    for (int i = 0; i < count; ++i) {
      int index = reader.readByte();
      f->fields.emplace_back(index, reader.read());
    }
    return f;
  }
  void write(BinaryWriter& writer, const Fields& f) override {
    writer.writeByte(static_cast<int>(f.fields.size()));
    for (const auto& [index, value] : f.fields) {
      writer.writeByte(index);
      writer.write(value);
    }
  }
};

}  // namespace vesko::fuzz
