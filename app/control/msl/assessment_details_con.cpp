/*
 * Shows the assessments of one quartile and runs the chooser and row actions around them. Loading
 * has two stages: fetchLastQuartile finds the default quartile, then getData loads its
 * assessments. Choosing a quartile runs just the second stage, while a successful delete or a form
 * that returns "done" starts again from the first. Both stages share loads_ and status, so that an
 * older load does not overwrite a newer one.
 */
#include "control/msl/assessment_details_con.h"

#include <QJsonArray>

#include "control/crud_transport.h"
#include "control/crud_update.h"
#include "control/msl/msl_access.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/design/dialogs.h"
#include "state/async.h"
#include "state/services.h"

namespace {

QString quartilesEndpoint() {
  return QStringLiteral("/API/msl/assessment_by_quartile.php");
}

// The quartile texts of a "success" of the quartile list, in its order.
// Nothing when it holds no list or a row without its quartile (which would
// become the quartile "null"): then the snackbar of an unreadable answer
// shows and the answer is told on standard output.
std::optional<QStringList> quartilesOrTell(const QJsonValue& answer) {
  return CrudUpdate::textsOrTell(quartilesEndpoint(), answer, QStringLiteral("assessment_quartile"),
                                 QStringLiteral("a row without its quartile"));
}

}  // namespace

AssessmentDetailsCon::AssessmentDetailsCon()
    : table(std::make_shared<AssessmentDetailsTable>()),
      service(Services::instance().get<MyService>()) {}

void AssessmentDetailsCon::onInit() {
  const std::optional<QString> position = storedPreference(QStringLiteral("position"));
  if (!position) {
    // Only a signed-in user gets here; without a position nothing is loaded.
    status = StatusRequest::fail;
    return;
  }
  // The position is kept for canChangeRows, so the row menu's rule does not follow a later change
  // of the preference.
  usersPosition = *position;
  detach(initializeQuartile());
}

QCoro::Task<> AssessmentDetailsCon::initializeQuartile() {
  auto self = this->self<AssessmentDetailsCon>();
  // The second stage: it stores the quartile before getData builds its fields from that member.
  const std::function<QCoro::Task<>(QString)> show = [this](QString found) {
    quartile = std::move(found);
    return getData();
  };
  // The lookup is handed over as a task, so loadLatestGroup can treat it and the grid load that
  // follows as one load.
  QCoro::Task<std::optional<QString>> latest = fetchLastQuartile();
  co_await loadLatestGroup(*this, loads_, status, std::move(latest), show);
}

QCoro::Task<std::optional<QString>> AssessmentDetailsCon::fetchLastQuartile() {
  auto self = this->self<AssessmentDetailsCon>();
  status = StatusRequest::loading;
  // Shows the loading state before the lookup starts to wait.
  update();
  const QString endpoint = quartilesEndpoint();
  const FormFields none;
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, none);
  if (!answer) {
    co_return std::nullopt;
  }
  if (!isSuccess(*answer)) {
    // The grid is asked for this quartile, and its answer decides the status.
    co_return QStringLiteral("No Data");
  }
  // Tested before the list is read, because quartilesOrTell may show a snackbar, which must not
  // appear once the screen has gone.
  if (!isLive()) {
    co_return std::nullopt;
  }
  const std::optional<QStringList> quartiles = quartilesOrTell(*answer);
  if (!quartiles || quartiles->isEmpty()) {
    co_return std::nullopt;
  }
  // The backend's order decides the default: from "Q2, 2024" and "Q1, 2024", in that order, the
  // first is taken without sorting here.
  co_return quartiles->first();
}

QCoro::Task<> AssessmentDetailsCon::getData() {
  auto self = this->self<AssessmentDetailsCon>();
  const QString endpoint = QStringLiteral("/API/msl/assessment_details.php");
  // The fields are built from the quartile as it is now; a choice made during the wait does not
  // change this request.
  const FormFields fields{{QStringLiteral("quartile"), quartile}};
  const std::function<std::shared_ptr<AssessmentDetailsTable>(QList<QuartileDetailsModel>)> make =
      [](QList<QuartileDetailsModel> rows) {
        return std::make_shared<AssessmentDetailsTable>(std::move(rows));
      };
  const std::function<void(std::shared_ptr<const AssessmentDetailsTable>)> apply =
      [this](std::shared_ptr<const AssessmentDetailsTable> built) { table = std::move(built); };
  co_await loadLatestTable<QuartileDetailsModel, AssessmentDetailsTable>(
      *this, loads_, status, endpoint, fields, &QuartileDetailsModel::fromJson, make, apply);
}

QCoro::Task<QVariantList> AssessmentDetailsCon::getQuartileData(QString filter) {
  auto self = this->self<AssessmentDetailsCon>();
  const QString endpoint = quartilesEndpoint();
  const FormFields none;
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, none);
  QVariantList choices;
  if (!answer || !isSuccess(*answer) || !isLive()) {
    co_return choices;
  }
  for (const QString& each : quartilesOrTell(*answer).value_or(QStringList())) {
    // The match is case-sensitive and may fall anywhere in the text: "2024" keeps both "Q1, 2024"
    // and "Q2, 2024", while "q1" keeps neither. An empty filter keeps the whole list.
    if (each.contains(filter)) {
      choices.append(QVariantMap{{QStringLiteral("quartile"), each}});
    }
  }
  co_return choices;
}

// Changes just the shown quartile; the table keeps its old rows until getData runs, as
// chooseQuartile arranges.
void AssessmentDetailsCon::setQuartile(const QString& chosen) {
  quartile = chosen;
  update();
}

void AssessmentDetailsCon::chooseQuartile(const QString& chosen) {
  setQuartile(chosen);
  detach(getData());
}

QCoro::Task<> AssessmentDetailsCon::deleteAssessment(QString assessmentID) {
  auto self = this->self<AssessmentDetailsCon>();
  const QString endpoint = QStringLiteral("/API/msl/assessment_delete.php");
  const FormFields fields{{QStringLiteral("assessmentID"), assessmentID}};
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  // The answer must be tested first, since isSuccess dereferences it.
  if (!answer || !isSuccess(*answer) || !isLive()) {
    co_return;  // a grid that has gone is not reloaded
  }
  // The deleted row may have been the last of its quartile, so the default is looked up afresh
  // instead of reloading the current one.
  co_await initializeQuartile();
  if (isLive()) {
    dialogWithoutBtn(QStringLiteral("Success"), QStringLiteral("The selection has been deleted"),
                     DialogType::success);
  }
}

bool AssessmentDetailsCon::isVisible() const {
  // A missing preference reaches the rule as an empty optional and not as an empty text.
  return isAssessmentEditor(storedPreference(QStringLiteral("position")));
}

bool AssessmentDetailsCon::canChangeRows() const {
  return isAssessmentEditor(usersPosition);
}

QVariantMap AssessmentDetailsCon::editArguments(const AssessmentDetailsTable& rows, int row) const {
  QVariantMap arguments{{QStringLiteral("isEditing"), true}};
  // The names serve both as cell names and as argument keys. The row's userID is not passed on,
  // which is why the form's validateForm does not ask for a user during an edit.
  for (const char* name :
       {"assessmentID", "name", "zone", "quartile", "a1", "a2", "a3", "a4", "a5", "a6", "aTotal"}) {
    const QString key = QString::fromLatin1(name);
    arguments.insert(key, rows.cellText(row, key));
  }
  return arguments;
}

QCoro::Task<> AssessmentDetailsCon::editAssessment(
    std::shared_ptr<const AssessmentDetailsTable> rows,
    int row) {
  return openForm(editArguments(*rows, row));
}

void AssessmentDetailsCon::confirmDelete(const AssessmentDetailsTable& rows, int row) {
  // Copied before the dialog opens, so the later deletion does not depend on rows still existing.
  const QString assessmentID = rows.cellText(row, QStringLiteral("assessmentID"));
  const QString name = rows.cellText(row, QStringLiteral("name"));
  auto self = this->self<AssessmentDetailsCon>();
  dialogWithBtn(DialogType::info, QStringLiteral("Attention !!"), QStringLiteral("Yes"),
                [self, assessmentID] { detach(self->deleteAssessment(assessmentID)); },
                QStringLiteral("No"), {},
                {.desc = QStringLiteral("Are you sure to delete ") + name +
                         QStringLiteral(" from assessment?")});
}

QCoro::Task<> AssessmentDetailsCon::addAssessment() {
  return openForm({});
}

QCoro::Task<> AssessmentDetailsCon::openForm(QVariantMap arguments) {
  auto self = this->self<AssessmentDetailsCon>();
  // Built before the wait: g++ 12 cannot keep temporaries across it.
  const QString form = QStringLiteral("/AssessmentFormView");
  // Adding passes an invalid QVariant, which the form reads as no arguments and so as a new
  // assessment.
  const QVariant given = arguments.isEmpty() ? QVariant() : QVariant(arguments);
  const QVariant result = co_await openRoute(form, given);
  if (result.toString() == QLatin1String("done") && isLive()) {
    // The saved assessment may belong to a new quartile, so the default is looked up again before
    // the grid loads.
    co_await initializeQuartile();
  }
}
