/*
 * Both directions use the DoctorFields layout, and records being read take their memory from the
 * adapter's slabs.
 */
#include "model/db/drname_for_test.h"

std::shared_ptr<DrnameForTest> DrnameForTestAdapter::read(vesko::BinaryReader& reader) {
  return DoctorFields::readRecord<DrnameForTest>(reader, slabs_);
}

void DrnameForTestAdapter::write(vesko::BinaryWriter& writer, const DrnameForTest& obj) {
  obj.DoctorFields::write(writer);
}
