#include "control/analysis/dr_analysis_con.h"

#include <exception>

#include "control/crud_error.h"
#include "control/crud_update.h"
#include "control/decoded_list.h"
#include "state/async.h"
#include "state/navigator.h"

void DrAnalysisCon::onInit() {
  const QVariantMap arguments = Navigator::arguments().toMap();
  drid = arguments.value(QStringLiteral("drid")).toString();
  name = arguments.value(QStringLiteral("name")).toString();
  detach(getDrData());
}

QCoro::Task<> DrAnalysisCon::getDrData() {
  auto self = this->self<DrAnalysisCon>();
  loading_ = true;
  update();
  // Built before the wait: g++ 12 cannot keep braced temporaries across it.
  const QString endpoint = QStringLiteral("/API/survey/dr_analysis.php");
  const FormFields fields{{QStringLiteral("drid"), drid}};
  QList<DailyReportModel> list;
  try {
    list = co_await CrudUpdate().fetchDataWithModelAndList<DailyReportModel>(
        endpoint, fields, &DailyReportModel::fromJson);
  } catch (const RequestError&) {
    // "No Data": a status other than "success", or a transport failure or an
    // unreadable answer whose snackbar has shown. The screen says the doctor
    // has not been visited.
  }
  reports_ = std::move(list);
  visits_ = DoctorVisits::of(reports_);
  loading_ = false;
  update();
}
