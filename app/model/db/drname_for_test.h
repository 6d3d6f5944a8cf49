#pragma once

#include <QJsonObject>
#include <memory>

#include "model/db/doctor_fields.h"
#include "vesko/type_adapter.h"
#include "vesko/vesko_object.h"

// One doctor of the user's zones, cached in the box "MyBox". Shared with the
// box that holds it; store thread only.
class DrnameForTest : public vesko::VeskoObject, public DoctorFields {
 public:
  DrnameForTest() = default;
  explicit DrnameForTest(DoctorFields fields) : DoctorFields(std::move(fields)) {}
  explicit DrnameForTest(ToBeRead toBeRead) : DoctorFields(toBeRead) {}
};

// Record type 0.
class DrnameForTestAdapter : public vesko::TypeAdapter<DrnameForTest> {
 public:
  static constexpr int kTypeId = 0;

  int typeId() const override { return kTypeId; }
  std::shared_ptr<DrnameForTest> read(vesko::BinaryReader& reader) override;
  void write(vesko::BinaryWriter& writer, const DrnameForTest& obj) override;

  std::size_t hashCode() const { return kTypeId; }
  friend bool operator==(const DrnameForTestAdapter&, const DrnameForTestAdapter&) { return true; }

 private:
  RecordSlabs slabs_;
};
