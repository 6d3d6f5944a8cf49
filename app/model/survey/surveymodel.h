#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "control/json_view.h"

// One doctor of the directory as the backend's survey rows deliver it. Every
// member may be absent. A plain value type.
struct SurveyModel {
  std::optional<qint64> surveyId;
  std::optional<QString> surveyName;  // a pharmacy's name where the entry is a pharmacy
  std::optional<QString> surveyClass;
  std::optional<QString> surveySpeciality;
  std::optional<QString> surveyPharmacy;
  std::optional<QString> surveyRegion;
  std::optional<QString> surveyZone;
  std::optional<QString> surveyDay;         // the clinic time
  std::optional<QString> surveyOff;         // the days off, joined with ", "
  std::optional<QString> surveyPrescribed;  // the prescribing status
  std::optional<QString> surveyNotes;

  // A missing or null key is an absent member. Throws RequestError for a row
  // that cannot be read: a member of another JSON type, or a survey_creation
  // that is no date text (parseDateText). The creation time is checked only;
  // the record does not keep it.
  static SurveyModel fromJson(const JsonObjectView& json);

  bool operator==(const SurveyModel&) const = default;
};
