#include "model/class/surveydata.h"

#include <exception>
#include <optional>

#include "control/crud.h"
#include "control/decoded_list.h"
#include "state/services.h"

QCoro::Task<RequestResult<QJsonObject>> postSurveyRequest(std::shared_ptr<Crud> crud,
                                                          QString endpoint,
                                                          FormFields fields) {
  std::optional<RequestResult<QJsonObject>> result;
  try {
    result.emplace(co_await crud->postData(endpoint, fields));
  } catch (const std::exception&) {
    printUnreadableAnswer(endpoint, std::current_exception());
  }
  if (!result) {
    co_return StatusRequest::fail;
  }
  co_return std::move(*result);
}

SurveyData::SurveyData() : crud_(Services::instance().get<Crud>()) {}

QCoro::Task<RequestResult<QJsonObject>> SurveyData::getData() {
  return postSurveyRequest(crud_, QStringLiteral("/API/survey/surveyall.php"), {});
}
