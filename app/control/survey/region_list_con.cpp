/*
 * Loads region rows and filters them by a search text. An answer is turned into three parallel
 * lists: the raw rows, their titles and their lower-case names. A search walks the names and
 * copies the matching rows and titles to the shown lists, and an index into those opens a region's
 * table. The three lists must be replaced together, since one index addresses all of them.
 */
#include "control/survey/region_list_con.h"

#include <QJsonArray>
#include <utility>

#include "control/text_of.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/off_ui_thread.h"

namespace {

const QLatin1String kRegionKey("survey_region");

}  // namespace

RegionListCon::RegionListCon() : search(std::make_unique<TextEditingController>()) {}

void RegionListCon::onInit() {
  detach(getData());
}

// Works on its argument alone and touches no field of the controller, which is what lets it run
// off the UI thread.
RegionListCon::Rows RegionListCon::rowsOf(const QJsonArray& answerRows) {
  Rows made;
  made.rows.reserve(answerRows.size());
  made.titles.reserve(answerRows.size());
  made.searched.reserve(answerRows.size());
  for (const QJsonValue& value : answerRows) {
    QJsonObject row = value.toObject();
    const QJsonValue region = row.value(kRegionKey);
    made.titles << regionTitle(row);
    // A row without a region name never matches a search.
    made.searched << (region.isString() ? region.toString().toLower() : QString());
    // Moved last, because the title and the name are read from the row first.
    made.rows << std::move(row);
  }
  return made;
}

QCoro::Task<> RegionListCon::getData() {
  // Keeps the controller alive during the waits below, as its route may be removed before the
  // answer comes.
  auto self = shared_from_this();
  statusRequest = StatusRequest::loading;
  update();
  const RequestResult<QJsonObject> result = co_await fetchRegions();
  if (result.isFailure()) {
    statusRequest = result.failure();
  } else if (const QJsonObject& answer = result.value();
             answer.value(QLatin1String("status")).toString() == QLatin1String("success")) {
    const QJsonArray rows = answer.value(QLatin1String("data")).toArray();
    Rows made;
    // 500 rows are still read here; 501 go to the other thread.
    if (rows.size() <= kReadInPlace) {
      made = rowsOf(rows);
    } else {
      // Thousands of rows held the UI thread; the answer is only read there meanwhile.
      // Made apart from its wait: g++ 12 destroys the temporaries of a co_await expression twice.
      auto reading = offUiThread([rows] { return rowsOf(rows); });
      made = co_await std::move(reading);
    }
    statusRequest = StatusRequest::success;
    data = std::move(made.rows);
    titles_ = std::move(made.titles);
    searched_ = std::move(made.searched);
    // Qt's implicit sharing keeps these copies cheap until one side changes.
    shownData = data;
    shownTitles = titles_;
  } else {
    statusRequest = StatusRequest::fail;
  }
  update();
}

void RegionListCon::filterData(const QString& text) {
  shownData.clear();
  shownTitles.clear();
  if (text.isEmpty()) {
    shownData = data;
    shownTitles = titles_;
  } else {
    const QString wanted = text.toLower();
    for (qsizetype i = 0; i < searched_.size(); ++i) {
      // `wanted` is not empty here, so the null text of a row without a name cannot contain it.
      if (searched_.at(i).contains(wanted)) {
        shownData.append(data.at(i));
        shownTitles.append(titles_.at(i));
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
  // The index counts in the filtered rows, so one taken before a filter shortened them can be out
  // of range.
  if (index < 0 || index >= shownData.size()) {
    return;
  }
  detach(openRoute(QStringLiteral("/table"), tableArguments(shownData.at(index))));
}
