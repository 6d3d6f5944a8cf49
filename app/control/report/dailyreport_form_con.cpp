/*
 * Runs the daily report form, for a new report or, when the arguments carry isEdit, for changing
 * an existing one. Items and responses are two lists matched by position, and each change to them
 * also renews the joined texts that are sent. submitReport checks the form and posts it through
 * _addReport or _updateReport, which leave the form's route on success and may send a help request
 * to the chosen leader. Doctors and items are searched in boxes that are filled when found empty.
 * The coroutines hold the controller with self, so its members survive a wait even when the route
 * has gone.
 */
#include "control/report/dailyreport_form_con.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <exception>
#include <vector>

#include "control/cache/product_names.h"
#include "control/cache/shared_caches.h"
#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/design/dialogs.h"
#include "model/function/check_net.h"
#include "model/function/date_pick.h"
#include "model/function/get_dr_list.h"
#include "model/function/lowered_search.h"
#include "model/function/send_notification_class.h"
#include "model/function/time_now.h"
#include "model/list/applist.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/off_ui_thread.h"
#include "state/services.h"
#include "vesko/vesko.h"

namespace {

// Both a value that is sent and the mark that no leader is involved: the comparisons with need
// depend on this exact text.
const QString kNeedNone = QStringLiteral("None");
// Written by join and read back by entriesOf, so both must use the same separator, and an entry
// that contained it would come back as two.
const QString kJoin = QStringLiteral(", ");

// The buttons of the insert's dialog, pressed after the form and its
// controller have gone: a plain replacement, bound to no route.
void replaceEveryRoute(const QString& route) {
  // Without a root navigator the button does nothing.
  if (Navigator* navigator = Navigator::root()) {
    navigator->replaceAll(route);
  }
}

// The integer of a "COUNT(*)" member, as a number or a text of digits.
std::optional<int> countOf(const QJsonValue& value) {
  // Both 3 and "3" give 3. Other kinds, a missing member included, become an empty text in
  // toString(), which does not parse and so gives no count.
  if (value.isDouble()) {
    return value.toInt();
  }
  bool ok = false;
  const int count = value.toString().toInt(&ok);
  return ok ? std::optional<int>(count) : std::nullopt;
}

// The doctors whose name or pharmacy contains `query`, both in lower case, in box order. Off the
// UI thread: the records are only read.
QList<std::shared_ptr<DrnameForTest>> doctorsMatching(
    const std::vector<std::shared_ptr<DrnameForTest>>& doctors,
    const QString& query) {
  const LoweredSearch search(query);
  QList<std::shared_ptr<DrnameForTest>> found;
  for (const std::shared_ptr<DrnameForTest>& doctor : doctors) {
    // Null entries are passed over; the pharmacy is looked at only when the name does not match.
    if (doctor &&
        (search.foundIn(doctor->surveyName()) || search.foundIn(doctor->surveyPharmacy()))) {
      found.append(doctor);
    }
  }
  return found;
}

}  // namespace

DailyReporFormtCon::DailyReporFormtCon(QVariantMap arguments)
    : service(Services::instance().get<MyService>()), arguments_(std::move(arguments)) {}

void DailyReporFormtCon::onInit() {
  // Taken with box() and not openBox(), so both boxes are expected to be open before the form
  // starts.
  itemBox = vesko::Vesko().box<std::string>("item");
  doctorBox = vesko::Vesko().box<DrnameForTest>("MyBox");
  const Preferences& prefs = service->prefs();
  userName = prefs.textOf(QStringLiteral("username"));
  userCompany = prefs.textOf(QStringLiteral("company"));
  userID = prefs.textOf(QStringLiteral("id"));
  // The default of a new report; an edit replaces it with the type from its arguments.
  visitType = QStringLiteral("Face to Face");
  const auto text = [this](const char* key) {
    return arguments_.value(QLatin1String(key)).toString();
  };
  // A missing isEdit reads as false, so a route opened without arguments starts a new report.
  if (arguments_.value(QStringLiteral("isEdit")).toBool()) {
    editMode = true;
    visitType = text("visitedType");
    fieldDate.setText(text("date"));
    doctorName = text("drname");
    sequence = text("sequence");
    items = text("items");
    responses = text("responses");
    companions = text("visit");
    need = text("need");
    issue.setText(text("issue"));
    note.setText(text("note"));
    drZone = text("zone");
    reportID = text("reportid");
    // The joined texts are split back into the two lists, whose positions pair up: items "A, B"
    // with responses "X, Y" give X to A and Y to B.
    itemList.set(entriesOf(items));
    responseList.set(entriesOf(responses));
  } else {
    need = kNeedNone;
    companions = QStringLiteral("Alone");
  }
}

// An empty text needs its own case: split() would return one empty entry, and checkItems() would
// then take it for a chosen item.
QStringList DailyReporFormtCon::entriesOf(const QString& text) {
  return text.isEmpty() ? QStringList() : text.split(kJoin);
}

// Works out the sequence text from the backend's count for the doctor, the user and the chosen
// date. An answer that cannot be used leaves the text as it was.
QCoro::Task<> DailyReporFormtCon::getSequence() {
  auto self = this->self<DailyReporFormtCon>();
  // A count for no doctor would be stored with the next report.
  if (doctorId.isEmpty()) {
    co_return;
  }
  // The number marks this request. Choosing a first doctor raises the counter to 1 and its request
  // takes 2; choosing another makes it 3 and then 4, so the first answer, still holding 2, is
  // dropped when it arrives.
  const int ask = ++sequenceAsk_;
  const FormFields fields{{QStringLiteral("drid"), doctorId},
                          {QStringLiteral("id"), service->prefs().textOf(QStringLiteral("id"))},
                          {QStringLiteral("month"), fieldDate.text()}};
  const QString endpoint = QStringLiteral("/API/report/calculatesequence.php");
  const auto answer = co_await CrudUpdate().postData(endpoint, fields);
  // Only the answer for the latest doctor and date counts.
  if (ask != sequenceAsk_ || !answer || !isSuccess(*answer)) {
    co_return;
  }
  const QJsonValue data = (*answer)[QLatin1String("data")];
  if (!data.isArray() || data.toArray().isEmpty()) {
    co_return;
  }
  const auto count = countOf(data.toArray().first()[QLatin1String("COUNT(*)")]);
  if (!count) {
    co_return;
  }
  // The report being written is counted too: a count of 2 gives "3 times".
  sequence = QString::number(*count + 1) + QStringLiteral(" times");
  update();
}

bool DailyReporFormtCon::validateForm() {
  // The fields on screen check themselves and show their messages.
  if (formKey.fieldCount() > 0) {
    return formKey.validate();
  }
  // Reached only when no field is registered with formKey. A check returns a message when it
  // fails, so an empty result means that it passed.
  bool valid =
      !checkFieldDate() && !checkItems() && !checkNeed() && !checkCompanions() && !checkNote();
  // Goes by the items, not by the responses: an item without an entry in the response list counts
  // as unanswered, since responseAt() gives an empty text for it.
  for (int i = 0; i < itemList().size(); ++i) {
    valid = valid && !checkResponse(i);
  }
  // Leader and issue are required only while their block applies, so an edit whose need was left
  // alone is not asked for them.
  if (leaderBlockShown()) {
    valid = valid && !checkLeader() && !checkIssue();
  }
  return valid;
}

QCoro::Task<> DailyReporFormtCon::submitReport() {
  auto self = this->self<DailyReporFormtCon>();
  if (!validateForm()) {
    dialogWithoutBtn(QStringLiteral("Attention !!"),
                     QStringLiteral("You have forgotten some requirements."), DialogType::warning);
  } else if (editMode) {
    co_await _updateReport();
  } else {
    co_await _addReport();
  }
  update();
}

// Adds a report in a fixed order: the time is fetched, the fields are posted, the route is
// replaced, and only then the help request and the success dialog follow. Leaving early at any
// step before that keeps the form as it is.
QCoro::Task<> DailyReporFormtCon::_addReport() {
  auto self = this->self<DailyReporFormtCon>();
  QString timestamp;
  bool noTime = false;
  try {
    timestamp = co_await timeNow();
  } catch (const std::exception&) {
    noTime = true;  // its snackbar is shown; the form stays for another try
  }
  if (noTime || !isLive()) {
    co_return;  // or the form has gone while the time was asked for
  }
  // Read after the wait for the time, like the fields below, so the report carries what the form
  // holds when it is posted. With "None" the issue goes out empty, even if a text had been typed.
  const bool noNeed = need == kNeedNone;
  const FormFields fields{{QStringLiteral("drid"), doctorId},
                          {QStringLiteral("timestamp"), timestamp},
                          {QStringLiteral("fieldate"), fieldDate.text()},
                          {QStringLiteral("drname"), doctorName},
                          {QStringLiteral("drClass"), doctorClass},
                          {QStringLiteral("speciality"), speciality},
                          {QStringLiteral("pharmacy"), pharmacy},
                          {QStringLiteral("region"), region},
                          {QStringLiteral("zone"), zone},
                          {QStringLiteral("sequence"), sequence},
                          {QStringLiteral("items"), items},
                          {QStringLiteral("responses"), responses},
                          {QStringLiteral("visited"), companions},
                          {QStringLiteral("needs"), noNeed ? kNeedNone : needWithLeader},
                          {QStringLiteral("issueDescription"), noNeed ? QString() : issue.text()},
                          {QStringLiteral("note"), note.text()},
                          {QStringLiteral("usersid"), userID},
                          {QStringLiteral("usersname"), userName},
                          {QStringLiteral("visitedType"), visitType}};
  const QString endpoint = QStringLiteral("/API/report/new_dailyreport_insert.php");
  const auto answer = co_await CrudUpdate().postData(endpoint, fields);
  if (!answer || !isLive()) {
    co_return;  // the client has shown why, or the form has gone
  }
  if (!isSuccess(*answer)) {
    dialogWithoutBtn(QStringLiteral("You have forgotten some requirements."), QString(),
                     DialogType::warning);
    co_return;
  }
  // The form's own route, also under a dialog or a screen opened over it;
  // the routes below it stay.
  replaceOwnRoute(QStringLiteral("/home"));
  // noNeed was fixed before the post, so a help request follows the need that was actually sent,
  // even if the choice changed during the wait.
  if (!noNeed) {
    sendHelpRequest(zone);
  }
  dialogWithBtn(
      DialogType::success, QStringLiteral("The daily report call was successfully added"),
      QStringLiteral("Add more"), [] { replaceEveryRoute(QStringLiteral("/dailyreportform")); },
      QStringLiteral("Go Database"),
      [] { replaceEveryRoute(QStringLiteral("/DatabaseDetailsView")); },
      {.btnCancelColor = AppColor::peach});
}

QCoro::Task<> DailyReporFormtCon::_updateReport() {
  auto self = this->self<DailyReporFormtCon>();
  // Three cases: an untouched need goes back exactly as it came with the arguments, "None" goes
  // alone, and a newly chosen need goes with the leader's name that chooseLeader() joined to it.
  const QString needs = needUnchanged ? need : (need == kNeedNone ? kNeedNone : needWithLeader);
  // The report is identified by reportid alone; unlike a new report, an edit sends neither the
  // doctor's fields nor the user's.
  const FormFields fields{{QStringLiteral("fieldDate"), fieldDate.text()},
                          {QStringLiteral("sequence"), sequence},
                          {QStringLiteral("items"), items},
                          {QStringLiteral("responses"), responses},
                          {QStringLiteral("visited"), companions},
                          {QStringLiteral("needs"), needs},
                          {QStringLiteral("issueDescription"), issue.text()},
                          {QStringLiteral("note"), note.text()},
                          {QStringLiteral("visitedType"), visitType},
                          {QStringLiteral("reportid"), reportID}};
  const QString endpoint = QStringLiteral("/API/report/new_edit_report.php");
  const auto answer = co_await CrudUpdate().postData(endpoint, fields);
  if (!answer || !isLive()) {
    co_return;
  }
  if (!isSuccess(*answer)) {
    noInernet();
    co_return;
  }
  // The result tells whoever opened the form that the report was saved, in the same way as this
  // controller waits for "done" from the doctor screens.
  closeOwnRoute(QStringLiteral("done"));
  if (leaderAsked()) {
    sendHelpRequest(drZone);
  }
  dialogWithoutBtn(QStringLiteral("Success"), QStringLiteral("The information has been updated"),
                   DialogType::success);
}

// Needs an earlier chooseLeader(), which sets leaderId and needWithLeader. The zone is a parameter
// because a new report has it from the chosen doctor and an edit from the route's arguments.
void DailyReporFormtCon::sendHelpRequest(const QString& doctorZone) const {
  const QString content = QStringLiteral("Issue descripition on ") + doctorName +
                          QStringLiteral(" from ") + doctorZone + QStringLiteral(" zone:") +
                          QLatin1Char('\n') + issue.text();
  // Not awaited: its outcome changes nothing in the form.
  detach(SendNotificationService().sendForByUserID(
      QStringLiteral("New Request"), QStringLiteral("Help request By ") + userName, leaderId,
      content, needWithLeader, QStringLiteral("need")));
}

// Each call asks the backend anew with the position and the company; the query is not sent but
// filters the names of the answer. A missing or refused answer gives an empty list, which the
// caller cannot tell from a search without a match.
QCoro::Task<QList<QVariantMap>> DailyReporFormtCon::getLeaderList(QString query, QString position) {
  auto self = this->self<DailyReporFormtCon>();
  const FormFields fields{{QStringLiteral("position"), position},
                          {QStringLiteral("company"), userCompany}};
  const QString endpoint = QStringLiteral("/API/report/get_leader_for_notifications.php");
  const auto answer = co_await CrudUpdate().postData(endpoint, fields, QStringLiteral("users"));
  QList<QVariantMap> leaders;
  // An unreadable list is told only over the form that asked.
  if (!answer || !isSuccess(*answer) || !isLive()) {
    co_return leaders;
  }
  const auto rows = CrudUpdate::rowsOrTell(endpoint, *answer);
  if (!rows) {
    co_return leaders;
  }
  for (const QJsonValue& value : *rows) {
    const QJsonObject row = value.toObject();
    const QString name = textOf(row.value(QLatin1String("users_name")));
    // The match respects upper and lower case, and an empty query keeps every row.
    if (name.contains(query)) {
      leaders.append({{QStringLiteral("id"), textOf(row.value(QLatin1String("users_id")))},
                      {QStringLiteral("name"), name},
                      {QStringLiteral("zone"), textOf(row.value(QLatin1String("users_zone")))}});
    }
  }
  co_return leaders;
}

void DailyReporFormtCon::updateNeeds(const QString& chosen) {
  // A leader belongs to the need it was chosen for.
  if (chosen != need) {
    leaderCurrent_ = false;
  }
  need = chosen;
  // Set even when the same need is chosen again: from then on a need other than "None" requires a
  // leader and an issue, and _updateReport() no longer sends the stored text.
  needUnchanged = false;
  update();
}

bool DailyReporFormtCon::leaderBlockShown() const {
  return !needUnchanged && !need.isEmpty() && need != kNeedNone;
}

// Joins the leader to the need held at this moment, so the need must be chosen first: need "X" and
// name "Y" give "X, Y". After a later change of need the joined text is out of date, and
// checkLeader() refuses until a leader is chosen again.
void DailyReporFormtCon::chooseLeader(const QVariantMap& leader) {
  leaderId = leader.value(QStringLiteral("id")).toString();
  needWithLeader = need + kJoin + leader.value(QStringLiteral("name")).toString();
  chosenLeader_ = leader;
  leaderCurrent_ = true;
  update();
}

// A position outside the list gives an empty text, so a response list shorter than the item list
// reads as unanswered instead of failing.
QString DailyReporFormtCon::responseAt(int position) const {
  const QStringList& list = responseList();
  return position >= 0 && position < list.size() ? list[position] : QString();
}

// Writes one part for each item, answered or not, so that positions survive the joined text:
// responses "A", none and "C" give "A, , C", which entriesOf() splits into three entries again.
void DailyReporFormtCon::updateAllResponses() {
  QStringList parts;
  for (int i = 0; i < itemList().size(); ++i) {
    parts << responseAt(i);
  }
  responses = parts.join(kJoin);
  update();
}

void DailyReporFormtCon::chooseItems(const QStringList& names) {
  items = names.join(kJoin);
  // Responses stay with their positions, not with the item names.
  QStringList kept;
  // Fits the responses to the new number of items: going from two items to three keeps both
  // responses and adds an empty one, going to one drops the second.
  for (int i = 0; i < names.size(); ++i) {
    kept << responseAt(i);
  }
  // Set before the items, so that whoever reacts to the new item list already finds an entry for
  // each item. updateAllResponses() must come last, because it counts the items.
  responseList.set(kept);
  itemList.set(names);
  updateAllResponses();
}

void DailyReporFormtCon::chooseResponse(int position, const QString& response) {
  QStringList list = responseList();
  // Fills the gap with empty entries so that the index exists: with one entry and position 2, two
  // are added. The position must not be negative.
  while (list.size() <= position) {
    list << QString();
  }
  list[position] = response;
  responseList.set(list);
  updateAllResponses();
}

// Only the joined text is kept. Choosing nobody leaves it empty, which checkCompanions() refuses.
void DailyReporFormtCon::chooseCompanions(const QStringList& chosen) {
  companions = chosen.join(kJoin);
}

void DailyReporFormtCon::chooseVisitType(const QString& type) {
  visitType = type;
}

// Copies the doctor's record into the fields that a new report sends. The former id must be
// compared before it is overwritten, as the comparison decides whether the sequence still applies.
void DailyReporFormtCon::chooseDoctor(const DrnameForTest& doctor) {
  doctorSearch.setText(storedText(doctor.surveyName()));
  const QString chosenId = storedText(doctor.surveyId());
  if (chosenId != doctorId) {
    // The count was the former doctor's: never sent with this one's report,
    // also when its own count fails or comes late.
    sequence.clear();
    ++sequenceAsk_;
  }
  doctorId = chosenId;
  doctorName = storedText(doctor.surveyName());
  doctorClass = storedText(doctor.surveyClass());
  speciality = storedText(doctor.surveySpeciality());
  pharmacy = storedText(doctor.surveyPharmacy());
  region = storedText(doctor.surveyRegion());
  zone = storedText(doctor.surveyZone());
  chosenDoctor.set(doctorName);
  update();
  // The count follows the doctor as well as the date.
  if (!editMode && !fieldDate.text().isEmpty()) {
    // Without a date nothing is asked here; pickFieldDate() asks once the picker has closed.
    detach(getSequence());
  }
}

void DailyReporFormtCon::clearDoctor() {
  doctorSearch.clear();
  chosenDoctor.set(QString());
  update();
}

QCoro::Task<> DailyReporFormtCon::pickFieldDate() {
  auto self = this->self<DailyReporFormtCon>();
  // The picker gets a pointer to the member, which self keeps valid during the wait. Whatever it
  // leaves there, the count is asked for again, and getSequence() returns at once when no doctor
  // is chosen.
  co_await datePickSynf(&fieldDate);
  if (isLive()) {
    co_await getSequence();
  }
}

void DailyReporFormtCon::showDoctorDetails() const {
  const QStringList lines{QStringLiteral("Class: ") + doctorClass,
                          QStringLiteral("Speciality: ") + speciality,
                          QStringLiteral("Pharmacy: ") + pharmacy, QStringLiteral("Zone: ") + zone,
                          QStringLiteral("Region: ") + region};
  dialogWithoutBtn(doctorName, lines.join(QLatin1Char('\n')), DialogType::info);
}

QCoro::Task<std::vector<std::shared_ptr<DrnameForTest>>> DailyReporFormtCon::cachedDoctors() {
  auto self = this->self<DailyReporFormtCon>();
  // Fetched only when the box is empty: later keystrokes use what is stored, and a newer list
  // comes from fetchDrData() or after a doctor was added.
  if (doctorBox->isEmpty()) {
    co_await fetchDrAndStoreInVesko();
  }
  // The records are shared, not copied: the search of thousands of names, the one long step of
  // a keystroke, runs off the UI thread on what the box held at the keystroke.
  std::vector<std::shared_ptr<DrnameForTest>> doctors;
  doctors.reserve(doctorBox->length());
  for (const std::shared_ptr<DrnameForTest>& doctor : doctorBox->values()) {
    doctors.push_back(doctor);
  }
  co_return doctors;
}

QCoro::Task<QList<std::shared_ptr<DrnameForTest>>> DailyReporFormtCon::getDataLoca(QString query) {
  auto self = this->self<DailyReporFormtCon>();
  std::vector<std::shared_ptr<DrnameForTest>> doctors = co_await cachedDoctors();
  // The lambda owns the list and the query and touches no member, so it shares nothing of the
  // controller with the other thread. The task is made in its own statement to keep the lambda out
  // of the co_await expression, whose temporaries g++ 12 can destroy twice.
  QCoro::Task<QList<std::shared_ptr<DrnameForTest>>> searching = offUiThread(
      [doctors = std::move(doctors), query] { return doctorsMatching(doctors, query); });
  co_return co_await std::move(searching);
}

QCoro::Task<QVariantList> DailyReporFormtCon::doctorSuggestions(QString query) {
  auto self = this->self<DailyReporFormtCon>();
  std::vector<std::shared_ptr<DrnameForTest>> doctors = co_await cachedDoctors();
  // The same search as in getDataLoca(), with the wrapping into variants also done off the UI
  // thread, because a short query can match thousands of doctors.
  QCoro::Task<QVariantList> searching = offUiThread([doctors = std::move(doctors), query] {
    QVariantList items;
    for (const std::shared_ptr<DrnameForTest>& doctor : doctorsMatching(doctors, query)) {
      items << QVariant::fromValue(doctor);
    }
    return items;
  });
  co_return co_await std::move(searching);
}

QCoro::Task<> DailyReporFormtCon::fetchDrData() {
  auto self = this->self<DailyReporFormtCon>();
  doctorsLoading.set(true);
  update();
  std::exception_ptr failure;
  try {
    co_await fetchDrAndStoreInVesko();
  } catch (...) {
    // Kept instead of passed on at once, so that the loading mark and the search are reset after a
    // failure too; the caller gets the exception at the end.
    failure = std::current_exception();
  }
  doctorsLoading.set(false);
  offerReload = false;
  doctorSearch.clear();
  chosenDoctor.set(QString());
  update();
  if (failure) {
    std::rethrow_exception(failure);
  }
}

QCoro::Task<> DailyReporFormtCon::insertNewDoctro() {
  auto self = this->self<DailyReporFormtCon>();
  const QVariant result = co_await openRoute(QStringLiteral("/surveyinsertview"));
  // Only "done" leads to a new fetch; a route closed without a result reads as an empty text and
  // ends here.
  if (result.toString() != QLatin1String("done") || !isLive()) {
    co_return;
  }
  doctorSearch.clear();
  co_await fetchDrAndStoreInVeskoAfterChange();
}

QCoro::Task<> DailyReporFormtCon::editDoctor() {
  auto self = this->self<DailyReporFormtCon>();
  const QVariantMap arguments{
      {QStringLiteral("isEdit"), true},       {QStringLiteral("name"), doctorName},
      {QStringLiteral("clas"), doctorClass},  {QStringLiteral("speciality"), speciality},
      {QStringLiteral("pharmacy"), pharmacy}, {QStringLiteral("region"), region},
      {QStringLiteral("zone"), zone},         {QStringLiteral("id"), doctorId}};
  const QVariant result = co_await openRoute(QStringLiteral("/surveyedit"), arguments);
  if (result.toString() != QLatin1String("done")) {
    co_return;
  }
  // The fields still hold the doctor as it was before the edit, so the shown choice is emptied and
  // the doctor is to be chosen again. Only members are touched, which self keeps valid even if the
  // form has closed.
  doctorSearch.clear();
  doctorName.clear();
  chosenDoctor.set(QString());
  update();
}

QCoro::Task<> DailyReporFormtCon::fetchItemsAndStoreVesko() {
  auto self = this->self<DailyReporFormtCon>();
  itemsLoading = true;
  update();
  std::exception_ptr failure;
  // The cache is written only while the form is open.
  const std::function<bool()> live = [this] { return isLive(); };
  try {
    co_await getProductList(live);
  } catch (...) {
    failure = std::current_exception();
  }
  // Also after a failure, or the list would stay on its loading text.
  itemsLoading = false;
  itemsReloaded = true;
  update();
  // As in fetchDrData(), the exception goes on only after the flags are settled and the screen is
  // told.
  if (failure) {
    std::rethrow_exception(failure);
  }
}

QCoro::Task<QStringList> DailyReporFormtCon::loadDataFromVesko(QString query) {
  auto self = this->self<DailyReporFormtCon>();
  if (itemBox->isEmpty()) {
    const std::function<bool()> live = [this] { return isLive(); };
    co_await getProductList(live);
  }
  // Searches the box in place, without offUiThread(), unlike the doctors. If the fetch stored
  // nothing, the search simply runs over an empty box.
  co_return productNamesMatching(*itemBox, query);
}

// As in the other checks, no value means passed and a text is the message to show. A date of fewer
// than two characters counts as missing; its format is not examined.
std::optional<QString> DailyReporFormtCon::checkFieldDate() const {
  if (fieldDate.text().size() < 2) {
    return QStringLiteral("This Is Required");
  }
  return std::nullopt;
}

std::optional<QString> DailyReporFormtCon::checkItems() const {
  if (itemList().isEmpty()) {
    return QStringLiteral("This is required");
  }
  return std::nullopt;
}

std::optional<QString> DailyReporFormtCon::checkResponse(int position) const {
  if (responseAt(position).isEmpty()) {
    return QStringLiteral("Please select a response");
  }
  return std::nullopt;
}

std::optional<QString> DailyReporFormtCon::checkNeed() const {
  // "None" is a valid choice; only an empty need is refused.
  if (need.isEmpty()) {
    return QStringLiteral("This Is Required");
  }
  return std::nullopt;
}

std::optional<QString> DailyReporFormtCon::checkLeader() const {
  // Asks the flag and not leaderId, which still holds the former leader after the need has
  // changed.
  if (!leaderCurrent_) {
    return QStringLiteral("Please select a ") + need;
  }
  return std::nullopt;
}

std::optional<QString> DailyReporFormtCon::checkIssue() const {
  if (issue.text().isEmpty()) {
    return QStringLiteral("Please provide the issue.");
  }
  return std::nullopt;
}

std::optional<QString> DailyReporFormtCon::checkCompanions() const {
  if (companions.isEmpty()) {
    return QStringLiteral("This Is Required");
  }
  return std::nullopt;
}

std::optional<QString> DailyReporFormtCon::checkNote() const {
  // The third and fourth kinds make a note necessary, so the list needs at least four entries and
  // its order matters here. The search covers the joined text of all responses: one such response
  // among several items is enough.
  const QStringList& kinds = AppList::responseList();
  if (note.text().isEmpty() && (responses.contains(kinds[3]) || responses.contains(kinds[2]))) {
    return QStringLiteral(
        "This is required because the response is negative or requires further follow-up.");
  }
  return std::nullopt;
}
