#include "model/db/doctor_fields.h"

#include <QString>

const std::array<const char*, DoctorFields::kCount>& DoctorFields::jsonKeys() {
  static const std::array<const char*, kCount> keys = {
      "survey_id",    "survey_name",       "survey_region", "survey_pharmacy",
      "survey_class", "survey_speciality", "survey_zone"};
  return keys;
}

std::array<std::optional<std::string>*, DoctorFields::kCount> DoctorFields::all() {
  return {&surveyId,    &surveyName,       &surveyRegion, &surveyPharmacy,
          &surveyClass, &surveySpeciality, &surveyZone};
}

std::array<const std::optional<std::string>*, DoctorFields::kCount> DoctorFields::all() const {
  return {&surveyId,    &surveyName,       &surveyRegion, &surveyPharmacy,
          &surveyClass, &surveySpeciality, &surveyZone};
}

QJsonObject DoctorFields::toJson() const {
  QJsonObject json;
  const auto fields = all();
  for (int i = 0; i < kCount; ++i) {
    json.insert(QLatin1String(jsonKeys()[i]),
                *fields[i] ? QJsonValue(QString::fromStdString(**fields[i])) : QJsonValue());
  }
  return json;
}

void DoctorFields::write(vesko::BinaryWriter& writer) const {
  writer.writeByte(kCount);
  const auto fields = all();
  for (int i = 0; i < kCount; ++i) {
    stored_fields::writeField(writer, i, vesko::Value(*fields[i]));
  }
}

DoctorFields DoctorFields::read(vesko::BinaryReader& reader) {
  const auto stored = stored_fields::readAll(reader);
  DoctorFields doctor;
  auto fields = doctor.all();
  for (int i = 0; i < kCount; ++i) {
    *fields[i] = stored_fields::optional<std::string>(stored, i);
  }
  return doctor;
}
