#include "model/db/drname_for_test.h"

std::shared_ptr<DrnameForTest> DrnameForTestAdapter::read(vesko::BinaryReader& reader) {
  auto doctor = std::make_shared<DrnameForTest>();
  doctor->readInto(reader);
  return doctor;
}

void DrnameForTestAdapter::write(vesko::BinaryWriter& writer, const DrnameForTest& obj) {
  obj.DoctorFields::write(writer);
}
