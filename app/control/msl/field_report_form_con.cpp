/*
 * Runs the form for a field report, from the route's arguments to the request that saves it.
 * Start-up fills the text fields when the route asks for an edit and opens the two boxes that
 * suggestions come from. Choosing a representative or a zone starts a doctor download in the
 * background, while product names come from their own box, refilled first when it is empty. The
 * text fields are the shared state: the choices write them, validateForm judges them and
 * reportFields copies them into the request that sendReport posts.
 */
#include "control/msl/field_report_form_con.h"

#include <QRegularExpression>
#include <exception>

#include "control/cache/cache_box.h"
#include "control/cache/cache_refill.h"
#include "control/cache/product_names.h"
#include "control/cache/shared_caches.h"
#include "control/cache/user_cache.h"
#include "control/crud_error.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "model/db/dr_name_for_msl.h"
#include "model/design/dialogs.h"
#include "services/preferences.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "state/session.h"
#include "vesko/vesko.h"

namespace {

const QString kItemJoin = QStringLiteral(", ");
const QString kFieldRequired = QStringLiteral("This is required");

// A key missing from the route's map gives an empty string, because an invalid QVariant converts
// to one.
QString fieldArgument(const QVariantMap& arguments, const char* key) {
  return arguments.value(QString::fromLatin1(key)).toString();
}

}  // namespace

FieldReportFormCon::FieldReportFormCon() : service(Services::instance().get<MyService>()) {}

void FieldReportFormCon::onInit() {
  const QVariantMap arguments = Navigator::arguments().toMap();
  // Without an `isEdit` of true nothing is filled in and `isEdit` stays false, which later selects
  // the insert endpoint.
  if (!arguments.isEmpty() && arguments.value(QStringLiteral("isEdit")) == QVariant(true)) {
    isEdit = true;
    fieldID = fieldArgument(arguments, "fieldID");
    date.setText(fieldArgument(arguments, "date"));
    medRepName.setText(fieldArgument(arguments, "medRepName"));
    drName.setText(fieldArgument(arguments, "drName"));
    // The doctor's name goes into two fields: drName is checked and sent, while drSearch only
    // holds the search text.
    drSearch.setText(fieldArgument(arguments, "drName"));
    zone.setText(fieldArgument(arguments, "zone"));
    region.setText(fieldArgument(arguments, "region"));
    items.setText(fieldArgument(arguments, "items"));
    evaluation.setText(fieldArgument(arguments, "evaluation"));
    notes.setText(fieldArgument(arguments, "notes"));
  }
  auto& engine = vesko::Vesko();
  try {
    // The box and `previousZone` are one cache: a box made anew holds no zone.
    drNameBox = openCacheBox<DrNameForMSL>(
        "DrNameBox", [this] { service->prefs().remove(QStringLiteral("previousZone")); });
    // The "item" box is shared by name with the training form, so one that is already open is
    // reused. If opening either box throws, itemBox stays null and loadItemsFromVesko has to cope
    // with that.
    itemBox = engine.isBoxOpen("item") ? engine.box<std::string>("item")
                                       : engine.openBox<std::string>("item");
  } catch (const std::exception&) {
    // Without the cache there is nothing to suggest; the download says so.
    printUncaught(std::current_exception());
  }
}

QCoro::Task<QVariantList> FieldReportFormCon::getUserData(QString filter) {
  auto self = this->self<FieldReportFormCon>();
  // The user cache is written only while the form is open.
  const std::function<bool()> live = [this] { return isLive(); };
  co_return co_await cachedUsersNamedWithAlone(filter, live);
}

QCoro::Task<> FieldReportFormCon::updateUserList() {
  auto self = this->self<FieldReportFormCon>();
  const std::function<bool()> live = [this] { return isLive(); };
  co_await refillOnForm(*this, usersLoading, usersReloaded, fetchUserAndStoreInVesko(live));
}

void FieldReportFormCon::chooseUser(const QVariantMap& user) {
  const QString name = user.value(QStringLiteral("name")).toString();
  medRepName.setText(name);
  update();
  // "Alone" is a choice without a zone of its own; its doctors are downloaded once chooseAloneZone
  // gets one. For anyone else the download is detached, so this method returns while it still
  // runs.
  if (name != kAlone) {
    detach(fetchDataAndStoreInVesko(user.value(QStringLiteral("zone")).toString()));
  }
}

void FieldReportFormCon::chooseAloneZone(const QString& chosen) {
  // The chosen zone goes into aloneZone, not into zone, which is the one reportFields sends.
  aloneZone.setText(chosen);
  update();
  detach(fetchDataAndStoreInVesko(chosen));
}

QCoro::Task<QStringList> FieldReportFormCon::loadItemsFromVesko(QString filter) {
  auto self = this->self<FieldReportFormCon>();
  // The box is null when onInit could not open it; the choice is then empty instead of failing.
  if (!itemBox) {
    co_return QStringList();
  }
  if (itemBox->isEmpty()) {
    const std::function<bool()> live = [this] { return isLive(); };
    co_await refillQuietly(getProductList(live));
  }
  // The box is read only after the refill has ended, so names that were just downloaded are
  // already among the matches.
  co_return productNamesMatching(*itemBox, filter);
}

QCoro::Task<> FieldReportFormCon::fetchItemsAndStoreVesko() {
  auto self = this->self<FieldReportFormCon>();
  const std::function<bool()> live = [this] { return isLive(); };
  co_await refillOnForm(*this, itemsLoading, itemsReloaded, getProductList(live));
}

void FieldReportFormCon::chooseItems(const QStringList& names) {
  items.setText(names.join(kItemJoin));
}

QStringList FieldReportFormCon::chosenItems() const {
  // Splitting an empty string would give a list with one empty entry, so empty text is handled
  // apart. Otherwise this undoes chooseItems: "A, B" gives "A" and "B".
  return items.text().isEmpty() ? QStringList() : items.text().split(kItemJoin);
}

std::optional<QString> FieldReportFormCon::required(const QString& text) {
  if (text.isEmpty()) {
    return kFieldRequired;
  }
  return std::nullopt;
}

std::optional<QString> FieldReportFormCon::checkUser(const QString& name) {
  if (name.isEmpty()) {
    return QStringLiteral("Please select the Med. Rep.");
  }
  return std::nullopt;
}

std::optional<QString> FieldReportFormCon::checkDoctor(const QString& name) {
  if (name.isEmpty()) {
    return QStringLiteral("Please select the name of the doctor");
  }
  return std::nullopt;
}

std::optional<QString> FieldReportFormCon::validateEvaluation(const QString& text) {
  const QString value = text.trimmed();
  // The untrimmed text is tested, so only a truly empty field passes here. A field of blanks goes
  // on, trims to nothing, fails the pattern and is told to enter a number.
  if (text.isEmpty()) {
    return std::nullopt;
  }
  static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
  if (!whole.match(value).hasMatch()) {
    return QStringLiteral("Enter only number");
  }
  bool ok = false;
  // "10" and "-3" pass and "11" is refused. Twenty nines overflow 64 bits, so `ok` is false and
  // the missing minus sign makes them count as above 10; the same digits after a minus pass.
  const qint64 number = value.toLongLong(&ok);
  // Too many digits for a number: above 10 unless negative.
  const bool above = ok ? number > 10 : !value.startsWith(QLatin1Char('-'));
  if (above) {
    return QStringLiteral("Please enter 10 or less");
  }
  return std::nullopt;
}

bool FieldReportFormCon::validateForm() {
  // Every field marks its own error; the texts decide also without a screen.
  const bool marked = formKey.validate();
  // The doctor is judged by drName, so text that stands only in drSearch does not satisfy the
  // check. Zone and region are not checked here and may be sent empty.
  return marked && !required(date.text()) && !checkUser(medRepName.text()) &&
         !checkDoctor(drName.text()) && !required(items.text()) && !required(notes.text()) &&
         !validateEvaluation(evaluation.text());
}

FormFields FieldReportFormCon::reportFields() const {
  const Preferences& prefs = service->prefs();
  FormFields fields{{QStringLiteral("date"), date.text()},
                    {QStringLiteral("medRepName"), medRepName.text()},
                    {QStringLiteral("drName"), drName.text()},
                    {QStringLiteral("zone"), zone.text()},
                    {QStringLiteral("region"), region.text()},
                    {QStringLiteral("items"), items.text()},
                    {QStringLiteral("evaluation"), evaluation.text()},
                    {QStringLiteral("notes"), notes.text()},
                    {QStringLiteral("by"), prefs.get(QStringLiteral("username"))},
                    {QStringLiteral("byID"), prefs.textOf(QStringLiteral("id"))}};
  // The identifier goes along only in an edit, in step with the endpoint sendReport picks from the
  // same flag.
  if (isEdit) {
    fields.append({QStringLiteral("fieldID"), fieldID});
  }
  return fields;
}

QCoro::Task<> FieldReportFormCon::sendReport() {
  auto self = this->self<FieldReportFormCon>();
  if (!validateForm()) {
    dialogWithoutBtn(QStringLiteral("Attention !!"),
                     QStringLiteral("You have forgotten some requirements."), DialogType::info);
    co_return;
  }
  const QString endpoint = isEdit ? QStringLiteral("/API/msl/field_edit.php")
                                  : QStringLiteral("/API/msl/field_insert.php");
  // The texts are copied before the wait, so typing during the request does not change what is
  // sent.
  const FormFields fields = reportFields();
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  // This is tested before isLive, so a missing answer throws even when the form has closed
  // meanwhile.
  if (!answer) {
    // The client has said why; the button shows its error.
    throw RequestError(QStringLiteral("The report could not be sent"));
  }
  // The user may have left during the request. The report can then be saved already, but there is
  // no route left to close and no message is shown.
  if (!isSuccess(*answer) || !isLive()) {
    co_return;
  }
  const QString done = QStringLiteral("The report has been ") +
                       (isEdit ? QStringLiteral("updated") : QStringLiteral("inserted")) +
                       QStringLiteral(" successfully");
  // The form's route closes first, so the success dialog is not opened over a screen that is about
  // to go.
  closeOwnRoute(QStringLiteral("done"));
  dialogWithoutBtn(QStringLiteral("Success"), done, DialogType::success);
}
