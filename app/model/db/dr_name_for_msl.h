#pragma once

#include <functional>
#include <memory>

#include "model/db/doctor_fields.h"
#include "vesko/type_adapter.h"
#include "vesko/vesko_object.h"

// One doctor of a zone, cached for the MSL field reports in the box
// "DrNameBox". Shared with the box that holds it; store thread only.
class DrNameForMSL : public vesko::VeskoObject, public DoctorFields {
 public:
  DrNameForMSL() = default;
  explicit DrNameForMSL(DoctorFields fields) : DoctorFields(std::move(fields)) {}
  explicit DrNameForMSL(ToBeRead toBeRead) : DoctorFields(toBeRead) {}
};

// Record type 2.
class DrNameForMSLAdapter : public vesko::TypeAdapter<DrNameForMSL> {
 public:
  explicit DrNameForMSLAdapter(int typeId = 2) : typeId_(typeId) {}

  int typeId() const override { return typeId_; }
  std::shared_ptr<DrNameForMSL> read(vesko::BinaryReader& reader) override;
  void write(vesko::BinaryWriter& writer, const DrNameForMSL& obj) override;

  std::size_t hashCode() const { return std::hash<int>()(typeId_); }
  friend bool operator==(const DrNameForMSLAdapter&, const DrNameForMSLAdapter&) { return true; }

 private:
  int typeId_;
  RecordSlabs slabs_;
};
