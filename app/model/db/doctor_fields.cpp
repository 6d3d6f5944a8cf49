#include "model/db/doctor_fields.h"

#include <QString>
#include <stdexcept>

#include "control/text_of.h"
#include "vesko/format.h"

namespace {

// A text as UTF-8. Most texts of the directory are ASCII: those are narrowed
// in place, without the intermediate byte array of toStdString().
std::string utf8Of(const QString& text) {
  const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
  const auto size = static_cast<std::size_t>(text.size());
  std::string narrow(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    if (units[i] >= 0x80) {
      return text.toStdString();
    }
    narrow[i] = static_cast<char>(units[i]);
  }
  return narrow;
}

std::optional<std::string> doctorMemberText(const QJsonValue& value,
                                            const QString& key,
                                            bool anyScalar) {
  if (value.isString()) {
    return utf8Of(value.toString());
  }
  if (value.isNull() || value.isUndefined()) {
    return std::nullopt;
  }
  if (anyScalar && (value.isDouble() || value.isBool())) {
    return textOf(value).toStdString();
  }
  throw std::invalid_argument("The doctor's " + key.toStdString() + " is a " +
                              jsonKindName(value).toStdString() + ", not a text");
}

// The field a member of a directory row fills, -1 for another member.
int doctorFieldOf(const QString& key) {
  const auto& keys = DoctorFields::jsonKeys();
  for (int i = 0; i < DoctorFields::kCount; ++i) {
    if (key == QLatin1String(keys[static_cast<std::size_t>(i)])) {
      return i;
    }
  }
  return -1;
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
    // The tagged values written in place: a download stores thousands of
    // doctors at once, and a Value would copy every text first.
    writer.writeByte(i);
    if (*fields[i]) {
      writer.writeByte(vesko::format::kTagString);
      writer.writeString(**fields[i]);
    } else {
      writer.writeByte(vesko::format::kTagNull);
    }
  }
}

void DoctorFields::readInto(vesko::BinaryReader& reader) {
  // Read straight into the fields (opening a box reads every doctor); a later
  // pair of an index replaces an earlier one.
  auto fields = all();
  const int count = reader.readByte();
  for (int i = 0; i < count; ++i) {
    const int index = reader.readByte();
    if (index >= kCount) {
      reader.read();  // not a field of the record: read past it
      continue;
    }
    const int tag = reader.readByte();
    if (tag == vesko::format::kTagString) {
      *fields[index] = reader.readString();
    } else if (tag == vesko::format::kTagNull) {
      fields[index]->reset();
    } else {
      throw vesko::TypeError("the doctor's field " + std::to_string(index) + " (tag " +
                             std::to_string(tag) + ") is not a text");
    }
  }
}

DoctorFields DoctorFields::fromRow(const QJsonValue& value, IdRule idRule) {
  if (!value.isObject()) {
    throw std::invalid_argument("A doctor row is a " + jsonKindName(value).toStdString() +
                                ", not a map");
  }
  DoctorFields doctor;
  auto fields = doctor.all();
  // One pass over the members: a download reads thousands of rows.
  const QJsonObject row = value.toObject();
  bool hasId = false;
  for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
    const QString key = it.key();
    const int field = doctorFieldOf(key);
    if (field < 0) {
      continue;
    }
    const QJsonValue member = it.value();
    if (field == 0 && idRule == IdRule::anyAsText) {
      *fields[0] = member.isString() ? utf8Of(member.toString()) : textOf(member).toStdString();
      hasId = true;
    } else {
      *fields[field] = doctorMemberText(member, key, field == 0);
    }
  }
  if (idRule == IdRule::anyAsText && !hasId) {
    doctor.surveyId = "null";
  }
  return doctor;
}
