#include "model/db/dr_name_for_msl.h"

std::shared_ptr<DrNameForMSL> DrNameForMSLAdapter::read(vesko::BinaryReader& reader) {
  auto doctor = std::make_shared<DrNameForMSL>();
  doctor->readInto(reader);
  return doctor;
}

void DrNameForMSLAdapter::write(vesko::BinaryWriter& writer, const DrNameForMSL& obj) {
  obj.DoctorFields::write(writer);
}
