#pragma once

#include <QJsonObject>
#include <QString>
#include <array>
#include <optional>
#include <string>

#include "model/db/stored_fields.h"

// The seven optional texts of a cached doctor, shared by the doctor records of
// the daily report and of the MSL field report. A plain value type.
struct DoctorFields {
  static constexpr int kCount = 7;
  // The backend's keys, in field order.
  static const std::array<const char*, kCount>& jsonKeys();

  std::optional<std::string> surveyId;
  std::optional<std::string> surveyName;
  std::optional<std::string> surveyRegion;
  std::optional<std::string> surveyPharmacy;
  std::optional<std::string> surveyClass;
  std::optional<std::string> surveySpeciality;
  std::optional<std::string> surveyZone;

  std::array<std::optional<std::string>*, kCount> all();
  std::array<const std::optional<std::string>*, kCount> all() const;

  // The seven keys in field order; an absent field is a JSON null.
  QJsonObject toJson() const;

  // How a directory row's `survey_id` is read: as a text, a number or a truth
  // value (absent for null), or whatever it holds as text ("null" when absent).
  enum class IdRule { scalar, anyAsText };
  // The doctor of a row of the doctor directory; the members other than
  // `survey_id` are texts or absent. Throws std::invalid_argument for a row
  // that is not a map or a member of another kind.
  static DoctorFields fromRow(const QJsonValue& row, IdRule idRule);

  // Count 7, then every field number with its value (null when absent).
  void write(vesko::BinaryWriter& writer) const;
  // Reads a stored field list into these fields (absent before): numbers
  // above 6 are read and ignored; a value at 0 to 6 that is neither null nor a
  // text throws TypeError.
  void readInto(vesko::BinaryReader& reader);
};

// A stored text, or "" when absent.
inline QString storedText(const std::optional<std::string>& value) {
  return value ? QString::fromStdString(*value) : QString();
}
