#include "model/db/doctor_fields.h"

#include <QString>
#include <stdexcept>

#include "control/text_of.h"

namespace {

std::optional<std::string> doctorMemberText(const QJsonObject& row,
                                            const char* key,
                                            bool anyScalar) {
  const QJsonValue value = row.value(QLatin1String(key));
  if (value.isNull() || value.isUndefined()) {
    return std::nullopt;
  }
  if (value.isString() || (anyScalar && (value.isDouble() || value.isBool()))) {
    return textOf(value).toStdString();
  }
  throw std::invalid_argument(std::string("The doctor's ") + key + " is a " +
                              jsonKindName(value).toStdString() + ", not a text");
}

}  // namespace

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

DoctorFields DoctorFields::fromRow(const QJsonValue& value, IdRule idRule) {
  if (!value.isObject()) {
    throw std::invalid_argument("A doctor row is a " + jsonKindName(value).toStdString() +
                                ", not a map");
  }
  const QJsonObject row = value.toObject();
  DoctorFields doctor;
  auto fields = doctor.all();
  *fields[0] =
      idRule == IdRule::anyAsText
          ? std::optional<std::string>(textOf(row.value(QLatin1String("survey_id"))).toStdString())
          : doctorMemberText(row, "survey_id", true);
  for (int i = 1; i < kCount; ++i) {
    *fields[i] = doctorMemberText(row, jsonKeys()[i], false);
  }
  return doctor;
}
