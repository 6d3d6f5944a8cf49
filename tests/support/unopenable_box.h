#pragma once

// A box file in the store's folder that the application's engine cannot open: its one record
// carries a record type no adapter of the application reads (written by an older or newer
// release, or damaged in a way its check sum does not catch).
#include <memory>
#include <string>

#include "vesko/binary_reader.h"
#include "vesko/binary_writer.h"
#include "vesko/vesko.h"

namespace unopenable_box_detail {

struct ForeignRecord : vesko::Record {};

class ForeignAdapter : public vesko::TypeAdapter<ForeignRecord> {
 public:
  // Far from the application's own type identifiers.
  int typeId() const override { return 200; }
  std::shared_ptr<ForeignRecord> read(vesko::BinaryReader&) override {
    return std::make_shared<ForeignRecord>();
  }
  void write(vesko::BinaryWriter& writer, const ForeignRecord&) override { writer.writeByte(0); }
};

}  // namespace unopenable_box_detail

// Writes the box `name` into `folder` (the application's store folder) with one foreign record,
// through an engine of its own that is gone when this returns.
inline void writeUnopenableBox(const std::string& folder, const char* name) {
  vesko::VeskoImpl engine;
  engine.init(folder);
  engine.registerAdapter(std::make_shared<unopenable_box_detail::ForeignAdapter>());
  engine.openBox<vesko::Value>(name)->put(
      "foreign", vesko::Value(std::make_shared<unopenable_box_detail::ForeignRecord>()));
}
