/*
 * Sends survey requests through the shared client and hands its result on unchanged.
 */
#include "model/class/surveydata.h"

#include "control/crud.h"
#include "state/services.h"

// The parameters are taken by value because the coroutine outlives the call: its own copy of
// `crud` keeps the client alive until the answer arrives.
QCoro::Task<RequestResult<QJsonObject>> postSurveyRequest(std::shared_ptr<Crud> crud,
                                                          QString endpoint,
                                                          FormFields fields) {
  // The client gives an unreadable answer as `fail`.
  co_return co_await crud->postData(endpoint, fields);
}

SurveyData::SurveyData() : crud_(Services::instance().get<Crud>()) {}

QCoro::Task<RequestResult<QJsonObject>> SurveyData::getData() {
  return postSurveyRequest(crud_, QStringLiteral("/API/survey/surveyall.php"), {});
}
