/*
 * Loads the zone rows behind a screen and opens the region list of the zone picked by its index in
 * them.
 */
#include "control/survey/surveycon.h"

#include <QJsonArray>

#include "control/text_of.h"
#include "state/async.h"
#include "state/navigator.h"

namespace {

const QLatin1String kZoneKey("survey_zone");

}  // namespace

void SurveyView::onInit() {
  detach(getData());
}

QCoro::Task<> SurveyView::getData() {
  auto self = shared_from_this();
  statusRequest = StatusRequest::loading;
  update();
  const RequestResult<QJsonObject> result = co_await surveyData_.getData();
  // hasValue comes first so that value() is not read from a failed result.
  if (result.hasValue() &&
      result.value().value(QLatin1String("status")).toString() == QLatin1String("success")) {
    for (const QJsonValue& row : result.value().value(QLatin1String("data")).toArray()) {
      data.append(row.toObject());
    }
    statusRequest = StatusRequest::success;
  } else {
    statusRequest = StatusRequest::fail;
  }
  update();
}

QString SurveyView::zoneTitle(const QJsonObject& row) {
  return textOf(row.value(kZoneKey));
}

void SurveyView::openZone(int index) {
  if (index < 0 || index >= data.size()) {
    return;
  }
  // The zone travels as its raw JSON value rather than as the title text, so an absent zone is not
  // sent as a displayed placeholder.
  detach(openRoute(
      QStringLiteral("/surveybyregion"),
      QVariantMap{{QStringLiteral("survey_zone"), data.at(index).value(kZoneKey).toVariant()}}));
}
