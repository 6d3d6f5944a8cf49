/*
 * Loads the training summaries of one trainee and opens the detailed list behind one of them.
 * getConcat posts the identifier taken by onInit, and summariesOf converts the answer as a whole
 * before rows is touched. showDetails then reads the prepared rows to build the next route's
 * arguments.
 */
#include "control/msl/view_training_details_con.h"

#include <QVariantMap>
#include <exception>

#include "control/crud_error.h"
#include "control/crud_transport.h"
#include "control/crud_update.h"
#include "control/decoded_list.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/session.h"

namespace {

// The prepared rows of a successful answer; nothing for another answer.
std::optional<QList<TrainingSummary>> summariesOf(const QJsonValue& answer) {
  if (!isSuccess(answer)) {
    return std::nullopt;
  }
  QList<TrainingSummary> prepared;
  // One unusable row throws and discards those already prepared, so a partial list is never shown.
  for (const QJsonValue& row : dataRows(answer)) {
    if (!row.isObject()) {
      throw RequestError(QStringLiteral("Expected a row object but got ") + jsonKindName(row));
    }
    prepared.append(prepareTrainingSummary(row.toObject()));
  }
  return prepared;
}

}  // namespace

void ViewTrainingDetailsCon::onInit() {
  userID = Navigator::arguments().toMap().value(QStringLiteral("id")).toString();
  detach(getConcat());
}

QCoro::Task<> ViewTrainingDetailsCon::getConcat() {
  auto self = this->self<ViewTrainingDetailsCon>();
  status = StatusRequest::loading;
  update();
  const QString endpoint = QStringLiteral("/API/msl/training_details.php");
  const FormFields fields{{QStringLiteral("userID"), userID}};
  // Stays empty after a missing answer, a refusal or an unreadable row, so the one test below
  // covers all three.
  std::optional<QList<TrainingSummary>> prepared;
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  try {
    if (answer) {
      prepared = summariesOf(*answer);
    }
  } catch (const RequestError& error) {
    unreadableAnswer(endpoint, error.message());  // told on standard output only
  }
  if (prepared) {
    rows = std::move(*prepared);
    status = StatusRequest::success;
  } else {
    status = StatusRequest::fail;
  }
  update();
}

void ViewTrainingDetailsCon::showDetails(int row) {
  // Guards the index, as a row number may no longer fit once rows has been replaced.
  if (row < 0 || row >= rows.size()) {
    return;
  }
  const TrainingSummary& summary = rows[row];
  // text() yields a string even for a numeric identifier; the opened screen's controller refuses a
  // userID of another type.
  const QVariantMap arguments{{QStringLiteral("userID"), summary.text("training_user_id")},
                              {QStringLiteral("name"), summary.text("training_name")}};
  detach(openRoute(QStringLiteral("/ViewTrainingMoreDetailsView"), arguments));
}
