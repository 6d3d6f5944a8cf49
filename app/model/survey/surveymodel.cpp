/*
 * Turns one survey row into a SurveyModel through the shared JsonMembers readers, which receive
 * the record name "doctor" with each key. The members are read one after another into a local
 * object, so a throw leaves the caller with no partial doctor.
 */
#include "model/survey/surveymodel.h"

#include "control/crud_error.h"
#include "model/class/json_members.h"
#include "model/function/date_text.h"

namespace {

const char kSurveyRecord[] = "doctor";

std::optional<QString> surveyText(const JsonObjectView& json, const char* key) {
  return JsonMembers::optionalText(json, key, kSurveyRecord);
}

}  // namespace

SurveyModel SurveyModel::fromJson(const JsonObjectView& json) {
  SurveyModel doctor;
  doctor.surveyId = JsonMembers::optionalInteger(json, "survey_id", kSurveyRecord);
  doctor.surveyName = surveyText(json, "survey_name");
  doctor.surveyClass = surveyText(json, "survey_class");
  doctor.surveySpeciality = surveyText(json, "survey_speciality");
  doctor.surveyPharmacy = surveyText(json, "survey_pharmacy");
  doctor.surveyRegion = surveyText(json, "survey_region");
  doctor.surveyZone = surveyText(json, "survey_zone");
  doctor.surveyDay = surveyText(json, "survey_day");
  doctor.surveyOff = surveyText(json, "survey_off");
  doctor.surveyPrescribed = surveyText(json, "survey_prescribed");
  doctor.surveyNotes = surveyText(json, "survey_notes");
  // An absent creation time passes, while a present one must parse. This comes last, so a member
  // of the wrong type is reported before a bad date.
  if (const std::optional<QString> creation = surveyText(json, "survey_creation");
      creation && !parseDateText(*creation)) {
    throw RequestError(
        QStringLiteral("The doctor's survey_creation is no date: %1").arg(*creation));
  }
  return doctor;
}
