/*
 * Loads the list of field-report authors and leads from it to an author's reports or to an empty
 * report form. The start and a form that returns "done" both go through fetchData, which puts the
 * decoded rows into `records`; openAuthor later reads them by index.
 */
#include "control/msl/field_by_name_con.h"

#include <QVariantMap>

#include "state/async.h"

void FieldByNameCon::onInit() {
  detach(fetchData());
}

QCoro::Task<> FieldByNameCon::fetchData() {
  auto self = this->self<FieldByNameCon>();
  // Built before the wait: g++ 12 cannot keep braced temporaries across it.
  const QString endpoint = QStringLiteral("/API/msl/field_by_name.php");
  const std::function<void(QList<FieldModel>)> apply = [this](QList<FieldModel> rows) {
    records = std::move(rows);
  };
  const FormFields none;
  co_await loadLatestList<FieldModel>(*this, loads_, status, endpoint, none, &FieldModel::fromJson,
                                      apply);
}

void FieldByNameCon::openAuthor(int index) {
  // An index outside the present list opens nothing; with 3 records, 0 to 2 pass.
  if (index < 0 || index >= records.size()) {
    return;
  }
  const FieldModel& author = records.at(index);
  detach(openRoute(QStringLiteral("/FieldDetailsView"),
                   QVariantMap{{QStringLiteral("userID"), QString::number(author.fieldById)},
                               {QStringLiteral("name"), author.fieldBy}}));
}

QCoro::Task<> FieldByNameCon::addReport() {
  auto self = this->self<FieldByNameCon>();
  const QString form = QStringLiteral("/FieldReportFormView");
  const QVariant result = co_await openRoute(form);
  // A null result reads as empty text and skips the reload.
  if (result.toString() == QLatin1String("done") && isLive()) {
    co_await fetchData();
  }
}
