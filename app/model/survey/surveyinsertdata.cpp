/*
 * Sends the doctor form as one request: the constructor takes the shared Crud from Services, and
 * postData() names the fields and passes them with it to postSurveyRequest(). The Crud therefore
 * has to be registered before this object is made. Nothing is checked or trimmed here, so empty
 * texts go out as given.
 */
#include "model/survey/surveyinsertdata.h"

#include "control/crud.h"
#include "model/class/surveydata.h"
#include "state/services.h"

SurveyInsertData::SurveyInsertData() : crud_(Services::instance().get<Crud>()) {}

QCoro::Task<RequestResult<QJsonObject>> SurveyInsertData::postData(const QString& drname,
                                                                   const QString& clas,
                                                                   const QString& speciality,
                                                                   const QString& pharmacy,
                                                                   const QString& region,
                                                                   const QString& zone,
                                                                   const QString& day,
                                                                   const QString& off,
                                                                   const QString& prescribed,
                                                                   const QString& notes) {
  // Not a coroutine itself: it returns the helper's task, and the caller awaits that. All ten
  // arguments are of one type, so swapped ones still compile; the order here must match the
  // callers'. The keys, "clas" included, are the names the request carries.
  return postSurveyRequest(crud_, QStringLiteral("/API/survey/surveyinsert.php"),
                           {{QStringLiteral("drname"), drname},
                            {QStringLiteral("clas"), clas},
                            {QStringLiteral("speciality"), speciality},
                            {QStringLiteral("pharmacy"), pharmacy},
                            {QStringLiteral("region"), region},
                            {QStringLiteral("zone"), zone},
                            {QStringLiteral("day"), day},
                            {QStringLiteral("off"), off},
                            {QStringLiteral("prescribed"), prescribed},
                            {QStringLiteral("notes"), notes}});
}
