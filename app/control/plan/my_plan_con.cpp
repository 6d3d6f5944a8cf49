/*
 * Keeps a user's plans in a local box in step with the backend and drives the dialogs that add and
 * edit them. The identity is read from the preferences first, because the fetch, the clearing of
 * foreign records and the inserts depend on it. A dialog fills the shared text controllers;
 * insertPlan and updatePlan read them before posting and change the box only after a successful
 * answer. planDialog_ holds the latest dialog's number, which both take before the await to tell
 * their own dialog from a later one.
 */
#include "control/plan/my_plan_con.h"

#include <QUuid>
#include <vector>

#include "control/crud_update.h"
#include "control/my_service.h"
#include "model/function/date_text.h"
#include "model/function/snack_exception.h"
#include "model/plan/plan_record.h"
#include "state/async.h"
#include "state/navigator.h"
#include "vesko/vesko.h"
#include "view/plan/plan_dialogs.h"

namespace {

const QString kFetchPlan = QStringLiteral("/API/plan/new_fetch_plan.php");
const QString kInsertPlan = QStringLiteral("/API/plan/new_plan_insert.php");
const QString kUpdatePlan = QStringLiteral("/API/plan/new_plan_update.php");

vesko::Value planText(const QString& text) {
  return vesko::Value(text.toStdString());
}

}  // namespace

MyPlanCon::MyPlanCon()
    : PlanCalendarCon(QStringLiteral("planBox")),
      dateController(std::make_unique<TextEditingController>()),
      noteController(std::make_unique<TextEditingController>()) {
  connect(noteController.get(), &TextEditingController::textChanged, this,
          [this](const QString& text) { isNoteEmpty.set(text.isEmpty()); });
}

void MyPlanCon::onInit() {
  const Preferences& prefs = myService().prefs();
  userID = prefs.getString(QStringLiteral("id")).value_or(QString());
  userName = prefs.getString(QStringLiteral("username")).value_or(QString());
  // Started last, since fetchPlan puts userID into its request; detached, so onInit does not wait
  // for the answer.
  detach(fetchPlan());
}

void MyPlanCon::onReady() {
  checkIfFirstLaunch();
}

QCoro::Task<> MyPlanCon::fetchPlan() {
  auto self = shared_from_this();
  // Named first: g++ 12 cannot keep a braced list alive across co_await.
  const FormFields fields{{QStringLiteral("userID"), userID}};
  co_await synchronise(kFetchPlan, fields);
}

// Drops each record whose plan_by_id is not the current user's, so plans left by another account
// do not stay in the box. Keys and values are walked side by side, which relies on both coming in
// the same order. The keys are collected first and deleted after the loop, so the box does not
// change while it is being iterated.
void MyPlanCon::prepareBox(PlanBox& box) {
  std::vector<vesko::Key> others;
  auto key = box.keys().begin();
  for (const vesko::Value& value : box.values()) {
    if (plan_record::text(value, "plan_by_id") != userID) {
      others.push_back(*key);
    }
    ++key;
  }
  if (!others.empty()) {
    box.deleteAll(others);
  }
}

void MyPlanCon::checkIfFirstLaunch() {
  if (!isLive()) {
    return;
  }
  Preferences& prefs = myService().prefs();
  // A missing preference counts as a first launch. The flag is stored as false after the tutorial
  // is shown, so later calls skip it.
  if (prefs.getBool(QStringLiteral("firstLaunch")).value_or(true)) {
    showTutorial();
    update();
    prefs.setBool(QStringLiteral("firstLaunch"), false);
  }
}

void MyPlanCon::showTutorial() {
  showPlanTutorial();
}

void MyPlanCon::addPlanOn(QDate date) {
  if (!date.isValid() || !isLive()) {
    return;
  }
  if (date.dayOfWeek() == Qt::Friday) {
    snackException(QStringLiteral("Friday is an off day. No plans can be added."),
                   QStringLiteral("Off Day"));
    return;
  }
  dateController->setText(dateText(date));
  // Set by hand because the note may still hold text from before, and the textChanged handler runs
  // only when that text changes.
  isNoteEmpty.set(noteController->text().isEmpty());
  planDialog_ = showAddPlanDialog(self<MyPlanCon>());
}

void MyPlanCon::editPlan(const QString& id, const QString& date, const QString& note) {
  if (!isLive()) {
    return;
  }
  dateController->setText(date);
  noteController->setText(note);
  planDialog_ = showEditPlanDialog(self<MyPlanCon>(), id);
}

void MyPlanCon::showPlan(const QString& date, const QString& note) {
  if (isLive()) {
    showPlanNote(date, note);
  }
}

bool MyPlanCon::isLatestDialog(int dialog) const {
  return dialog == planDialog_;
}

void MyPlanCon::endPlanDialog(int dialog) {
  // A negative number means that no dialog was recorded, so there is no route to close. If dialog
  // 3 ends while planDialog_ is 5, route 3 is closed and 5 stays the latest.
  if (dialog >= 0) {
    closeShownRoute(dialog);
  }
  if (isLatestDialog(dialog)) {
    planDialog_ = -1;
  }
}

QCoro::Task<> MyPlanCon::insertPlan() {
  auto self = shared_from_this();
  // The answer may come after this dialog was left and another opened: it
  // closes and clears only its own.
  const int dialog = planDialog_;
  // Kept in the box exactly as sent: the five texts in this order.
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // The texts are copied before the request, so typing during the wait cannot make the stored
  // record differ from what was sent.
  const FormFields fields{{QStringLiteral("plan_id"), id},
                          {QStringLiteral("plan_date"), dateController->text()},
                          {QStringLiteral("plan_name"), userName},
                          {QStringLiteral("plan_note"), noteController->text()},
                          {QStringLiteral("plan_by_id"), userID}};
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(kInsertPlan, fields);
  // Without an answer, or once the controller is no longer live, the box and the dialog are left
  // alone and only the update at the end runs.
  if (answer && isLive()) {
    if (isSuccess(*answer)) {
      vesko::Map record;
      for (const auto& [name, value] : fields) {
        record.set(vesko::Value(name.toStdString()), planText(value.toString()));
      }
      // The box may not be open yet at this point, so it is opened before the first record is
      // added.
      if (!box) {
        box = vesko::Vesko().openBox<vesko::Value>("planBox");
      }
      box->add(vesko::Value(std::move(record)));
      if (isLatestDialog(dialog)) {
        dateController->clear();
        noteController->clear();
      }
      endPlanDialog(dialog);
      showBoxValues();
      update();
      snackException(QStringLiteral("Plan Inserted Successfully"), QStringLiteral("Success"), true);
    } else {
      snackException(QStringLiteral("Failed to insert plan."), QStringLiteral("Error"));
    }
  }
  update();
}

// Gives the zero-based place of the first record with this plan_id, in the form getAt and putAt
// take: the third record gives 2. It holds only until the box changes, so look it up again after
// an await. A box that is not open yields nothing, like an unknown identifier.
std::optional<std::size_t> MyPlanCon::positionOf(const QString& id) const {
  if (!box) {
    return std::nullopt;
  }
  std::size_t position = 0;
  for (const vesko::Value& value : box->values()) {
    if (plan_record::has(value, "plan_id") && plan_record::text(value, "plan_id") == id) {
      return position;
    }
    ++position;
  }
  return std::nullopt;
}

QCoro::Task<> MyPlanCon::updatePlan(QString id) {
  auto self = shared_from_this();
  const int dialog = planDialog_;
  const std::optional<std::size_t> position = positionOf(id);
  if (!position) {
    snackException(QStringLiteral("Plan not found."), QStringLiteral("Error"));
    co_return;
  }
  const QString note = noteController->text();
  // A found position also proves that box is set, so it can be read here. An unchanged note sends
  // no request and leaves the dialog open.
  if (plan_record::text(box->getAt(*position), "plan_note") == note) {
    snackException(QStringLiteral("No changes detected in the plan."),
                   QStringLiteral("No Changes"));
    co_return;
  }
  const FormFields fields{{QStringLiteral("plan_id"), id}, {QStringLiteral("plan_note"), note}};
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(kUpdatePlan, fields);
  // With no answer the dialog and its text stay as they are, so the user can try again.
  if (!answer || !isLive()) {
    co_return;
  }
  // A refusal closes the dialog but leaves the stored record with its old note.
  if (!isSuccess(*answer)) {
    endPlanDialog(dialog);
    snackException(
        QStringLiteral("Failed to update plan. This plan is not on the server and is stored "
                       "locally."),
        QStringLiteral("Error"));
    co_return;
  }
  // The box may have changed while the request ran: the record is found again.
  if (const std::optional<std::size_t> now = positionOf(id)) {
    // The whole record is read, given the new note and put back in its place, so its other fields
    // are kept.
    vesko::Value record = box->getAt(*now);
    record.as<vesko::Map>().set(vesko::Value("plan_note"), planText(note));
    box->putAt(*now, std::move(record));
  }
  // A dialog opened during the request uses the same noteController, so its text is cleared only
  // if this dialog is still the latest. The test comes before endPlanDialog, which resets
  // planDialog_.
  if (isLatestDialog(dialog)) {
    noteController->clear();
  }
  endPlanDialog(dialog);
  showBoxValues();
  update();
  snackException(QStringLiteral("Plan Updated Successfully"), QStringLiteral("Success"), true);
}
