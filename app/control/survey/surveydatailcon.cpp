/*
 * Loads the doctors of one region and zone into a table and runs the row menu over it. The
 * constructor takes the region and zone from the route, onInit adds the user's zones and starts
 * the first load, and a delete or an insert that succeeds leads back to getData. Each load that
 * succeeds replaces the shared table pointer and leaves the old table as it was, so a menu opened
 * over older rows still acts on those rows.
 */
#include "control/survey/surveydatailcon.h"

#include <QJsonValue>
#include <exception>

#include "control/crud_update.h"
#include "control/decoded_list.h"
#include "control/my_service.h"
#include "control/survey/survey_row_actions.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"

namespace {

const QString kDetailsEndpoint = QStringLiteral("/API/survey/surveydetails.php");

}  // namespace

// The table starts empty, not null, so it can be read before the first answer. A missing route
// argument becomes an empty text.
SurveyDetailView::SurveyDetailView()
    : table(
          std::make_shared<SurveyDataTable>(QList<SurveyModel>{}, SurveyTableLook::doctorTable())),
      service(Services::instance().get<MyService>()) {
  const QVariantMap arguments = Navigator::arguments().toMap();
  region = arguments.value(QStringLiteral("survey_region")).toString();
  zone = arguments.value(QStringLiteral("zone")).toString();
}

void SurveyDetailView::onInit() {
  userZone = service->prefs().textOf(QStringLiteral("zone"));
  detach(getData());
}

QCoro::Task<> SurveyDetailView::getData() {
  // Holds the controller until the coroutine ends, since its route may remove it during the
  // request.
  auto self = shared_from_this();
  isLoading = true;
  update();
  const FormFields fields{{QStringLiteral("region"), region}, {QStringLiteral("zone"), zone}};
  using Table = std::shared_ptr<const SurveyDataTable>;
  const std::function<Table(QList<SurveyModel>)> build =
      measuredTable<SurveyModel, SurveyDataTable>([](QList<SurveyModel> doctors) {
        return std::make_shared<SurveyDataTable>(std::move(doctors),
                                                 SurveyTableLook::doctorTable());
      });
  try {
    table = co_await CrudUpdate().fetchBuiltWithModelAndList<SurveyModel, Table>(
        kDetailsEndpoint, fields, &SurveyModel::fromJson, build);
  } catch (const RequestError&) {
    // The client has shown its snackbar for a transport failure or an
    // unreadable answer; the rows on show stay.
  }
  isLoading = false;
  update();
}

QCoro::Task<> SurveyDetailView::deletSurvey(QString id) {
  auto self = shared_from_this();
  isLoading = true;
  update();
  // A table that has gone is not loaded again.
  if (co_await SurveyRowActions::deleteDoctor(*this, id) && isLive()) {
    // getData clears the loading flag itself; the lines below are needed for a delete that did not
    // succeed.
    co_await getData();
  }
  isLoading = false;
  update();
}

QCoro::Task<> SurveyDetailView::addDoctor() {
  auto self = this->self<SurveyDetailView>();
  const QVariant result = co_await openRoute(QStringLiteral("/surveyinsertview"));
  // An invalid result converts to an empty text, so a form closed without one loads nothing.
  if (result.toString() == QLatin1String("done") && isLive()) {
    co_await getData();
  }
}

QStringList SurveyDetailView::menuEntries(const SurveyDataTable& rows, int row) const {
  if (SurveyRowActions::zoneCovers(userZone, rows.cellText(row, QStringLiteral("zone")))) {
    return {SurveyRowActions::kEdit, SurveyRowActions::kAnalysis, SurveyRowActions::kDelete};
  }
  return {SurveyRowActions::kAnalysis};
}

void SurveyDetailView::chooseEntry(const QString& value,
                                   std::shared_ptr<const SurveyDataTable> rows,
                                   int row) {
  // The order matters: menuEntries dereferences the rows and reads the cell, so the null and range
  // checks come first. Asking it again also drops an entry the row does not offer, such as Delete
  // on a row outside the user's zones.
  if (!rows || row < 0 || row >= rows->rowCount() || !menuEntries(*rows, row).contains(value)) {
    return;
  }
  // Both callbacks capture this hold, so they can run after the route has gone.
  auto self = this->self<SurveyDetailView>();
  SurveyRowActions::choose(self, value, std::move(rows), row,
                           {[self] { return self->getData(); },
                            [self](const QString& id) { detach(self->deletSurvey(id)); }});
}
