#include "control/survey/region_list_con.h"

#include <QJsonArray>

#include "control/text_of.h"
#include "state/async.h"
#include "state/navigator.h"

namespace {

const QLatin1String kRegionKey("survey_region");

}  // namespace

RegionListCon::RegionListCon() : search(std::make_unique<TextEditingController>()) {}

void RegionListCon::onInit() {
  detach(getData());
}

QCoro::Task<> RegionListCon::getData() {
  auto self = shared_from_this();
  statusRequest = StatusRequest::loading;
  update();
  const RequestResult<QJsonObject> result = co_await fetchRegions();
  if (result.isFailure()) {
    statusRequest = result.failure();
  } else if (const QJsonObject& answer = result.value();
             answer.value(QLatin1String("status")).toString() == QLatin1String("success")) {
    statusRequest = StatusRequest::success;
    data.clear();
    shownData.clear();
    for (const QJsonValue& row : answer.value(QLatin1String("data")).toArray()) {
      data.append(row.toObject());
    }
    shownData = data;
  } else {
    statusRequest = StatusRequest::fail;
  }
  update();
}

void RegionListCon::filterData(const QString& text) {
  shownData.clear();
  if (text.isEmpty()) {
    shownData = data;
  } else {
    const QString wanted = text.toLower();
    for (const QJsonObject& row : data) {
      const QJsonValue region = row.value(kRegionKey);
      if (region.isString() && region.toString().toLower().contains(wanted)) {
        shownData.append(row);
      }
    }
  }
  update();
}

QString RegionListCon::regionTitle(const QJsonObject& row) {
  return textOf(row.value(kRegionKey));
}

QVariantMap RegionListCon::tableArguments(const QJsonObject& row) {
  return {{QStringLiteral("survey_region"), textOf(row.value(kRegionKey))},
          {QStringLiteral("zone"), textOf(row.value(QLatin1String("survey_zone")))}};
}

void RegionListCon::openRegion(int index) {
  if (index < 0 || index >= shownData.size()) {
    return;
  }
  detach(openRoute(QStringLiteral("/table"), tableArguments(shownData.at(index))));
}
