/*
 * Reading builds records in the adapter's slabs; writing emits only the shared doctor fields.
 */
#include "model/db/dr_name_for_msl.h"

std::shared_ptr<DrNameForMSL> DrNameForMSLAdapter::read(vesko::BinaryReader& reader) {
  return DoctorFields::readRecord<DrNameForMSL>(reader, slabs_);
}

void DrNameForMSLAdapter::write(vesko::BinaryWriter& writer, const DrNameForMSL& obj) {
  obj.DoctorFields::write(writer);
}
