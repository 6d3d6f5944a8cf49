/*
 * Runs the form for a training, new or edited, from the route's arguments to the saving request.
 * Start-up reads the signed-in user first and then, for an edit, fills the fields from the stored
 * training. Users and products come from caches that are filled when empty, while colleagues are
 * asked from the backend at each call. The choices are kept as joined text in the field
 * controllers, which the checks and the two field builders read. enterData ties these together:
 * check, fetch the time, post, then close or report.
 */
#include "control/msl/training_form_con.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <exception>
#include <stdexcept>

#include "control/cache/cache_refill.h"
#include "control/cache/shared_caches.h"
#include "control/cache/user_cache.h"
#include "control/crud_update.h"
#include "control/msl/msl_access.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/design/dialogs.h"
#include "model/function/snack_exception.h"
#include "model/function/time_now.h"
#include "state/navigator.h"
#include "state/services.h"
#include "state/session.h"
#include "vesko/vesko.h"

namespace {

const QString kTrainingSeparator = QStringLiteral(", ");
const QString kRolePlay = QStringLiteral("Role Play");

QString trainingArgument(const QVariantMap& arguments, const char* key) {
  return arguments.value(QString::fromLatin1(key)).toString();
}

}  // namespace

TrainingFormCon::TrainingFormCon()
    : service(Services::instance().get<MyService>()),
      itemBox(vesko::Vesko().isBoxOpen("item") ? vesko::Vesko().box<std::string>("item")
                                               : vesko::Vesko().openBox<std::string>("item")) {}

void TrainingFormCon::onInit() {
  // The user is read before the edit arguments because membersOf below needs userName to leave the
  // author out of the member list. A missing preference becomes an empty string.
  userName = storedPreference(QStringLiteral("username")).value_or(QString());
  userID = storedPreference(QStringLiteral("id")).value_or(QString());
  userCompany = storedPreference(QStringLiteral("company")).value_or(QString());
  const QVariantMap arguments = Navigator::arguments().toMap();
  // A new training ends here, with the user's data read but no field filled in.
  if (arguments.isEmpty() || arguments.value(QStringLiteral("isEdit")) != QVariant(true)) {
    return;
  }
  isEdit = true;
  trainingID = trainingArgument(arguments, "trainingID");
  date.setText(trainingArgument(arguments, "date"));
  products.setText(trainingArgument(arguments, "product"));
  kinds.setText(trainingArgument(arguments, "type"));
  // The field shows the members without the author, whom trainerText adds again on saving. Left in
  // here, the author would be sent twice.
  members.setText(
      membersOf(trainingArgument(arguments, "team"), userName).join(kTrainingSeparator));
  const QString stored = trainingArgument(arguments, "evaluation");
  // A plain training stores its missing evaluation as 0, which its own rule
  // refuses: it starts empty, so that it can be saved unchanged.
  const bool plain = kinds.text() == QLatin1String("Training") && stored == QLatin1String("0");
  evaluation.setText(plain ? QString() : stored);
}

QCoro::Task<QVariantList> TrainingFormCon::getUserData(QString filter) {
  auto self = this->self<TrainingFormCon>();
  // The user cache is written only while the form is open.
  const std::function<bool()> live = [this] { return isLive(); };
  co_return co_await cachedUsersNamed(filter, live);
}

QCoro::Task<> TrainingFormCon::updateUserList() {
  auto self = this->self<TrainingFormCon>();
  const std::function<bool()> live = [this] { return isLive(); };
  co_await refillOnForm(*this, usersLoading, usersReloaded, fetchUserAndStoreInVesko(live));
}

QCoro::Task<QStringList> TrainingFormCon::loadItemsFromVesko(QString filter) {
  auto self = this->self<TrainingFormCon>();
  if (itemBox->isEmpty()) {
    const std::function<bool()> live = [this] { return isLive(); };
    co_await refillQuietly(getProductList(live));
  }
  QStringList names;
  for (const std::optional<std::string>& name : itemBox->values()) {
    // A box entry without a value becomes an empty name, which only an empty filter matches.
    names << (name ? QString::fromStdString(*name) : QString());
  }
  // These two are added at each call and not written to the box, so a refill cannot lose them.
  // They are filtered like the products: "skill" finds "Selling Skills".
  names << QStringLiteral("Selling Skills") << QStringLiteral("Others");
  const QString wanted = filter.toLower();
  QStringList found;
  for (const QString& name : names) {
    if (name.toLower().contains(wanted)) {
      found << name;
    }
  }
  co_return found;
}

QCoro::Task<> TrainingFormCon::fetchItemsAndStoreVesko() {
  auto self = this->self<TrainingFormCon>();
  const std::function<bool()> live = [this] { return isLive(); };
  co_await refillOnForm(*this, itemsLoading, itemsReloaded, getProductList(live));
}

QCoro::Task<QStringList> TrainingFormCon::getTeamData(QString filter) {
  auto self = this->self<TrainingFormCon>();
  const QString endpoint = QStringLiteral("/API/msl/msl_team.php");
  const FormFields fields{{QStringLiteral("company"), userCompany},
                          {QStringLiteral("userID"), userID}};
  const std::optional<QString> users = QStringLiteral("users");
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields, users);
  QStringList found;
  // No answer, a refusal and a form that closed during the request all end in an empty list,
  // before any message about an unreadable answer can be shown.
  if (!answer || !isSuccess(*answer) || !isLive()) {
    co_return found;
  }
  // A "success" without a list, or a member without a name (who would be
  // offered and sent as "null"), cannot be read: said like any unreadable answer.
  const std::optional<QStringList> names = CrudUpdate::textsOrTell(
      endpoint, *answer, QStringLiteral("users_name"), QStringLiteral("a member without a name"));
  // The filter is not part of the request, so it is applied here. An unreadable answer gives no
  // names, and the list stays empty.
  for (const QString& name : names.value_or(QStringList())) {
    if (name.contains(filter, Qt::CaseSensitive)) {
      found << name;
    }
  }
  co_return found;
}

// The three texts belong to one user and are replaced together. The identifier is what
// validateForm requires, and insertFields sends it with the name and zone.
void TrainingFormCon::chooseTrainee(const QVariantMap& user) {
  traineeName.setText(user.value(QStringLiteral("name")).toString());
  traineeID.setText(user.value(QStringLiteral("id")).toString());
  traineeZone.setText(user.value(QStringLiteral("zone")).toString());
}

void TrainingFormCon::chooseProducts(const QStringList& names) {
  products.setText(names.join(kTrainingSeparator));
}

void TrainingFormCon::chooseKinds(const QStringList& chosen) {
  kinds.setText(chosen.join(kTrainingSeparator));
}

void TrainingFormCon::chooseMembers(const QStringList& names) {
  members.setText(names.join(kTrainingSeparator));
}

std::optional<QString> TrainingFormCon::checkDate(const QString& text) {
  if (text.isEmpty()) {
    return QStringLiteral("The date is required");
  }
  return std::nullopt;
}

std::optional<QString> TrainingFormCon::checkTrainee(const QVariant& chosen) {
  // The identifier decides, not the name: an entry with only a name is refused, just like no
  // choice at all.
  if (!chosen.isValid() || chosen.toMap().value(QStringLiteral("id")).toString().isEmpty()) {
    return QStringLiteral("At least one name must be selected.");
  }
  return std::nullopt;
}

std::optional<QString> TrainingFormCon::checkProducts(const QString& text) {
  if (text.isEmpty()) {
    return QStringLiteral("This is required");
  }
  return std::nullopt;
}

std::optional<QString> TrainingFormCon::checkKinds(const QString& text) {
  if (text.isEmpty()) {
    return QStringLiteral("At least one item must be selected.");
  }
  return std::nullopt;
}

std::optional<QString> TrainingFormCon::validateEvaluation(const QString& value,
                                                           const QString& kind) {
  if (value.isEmpty()) {
    // The kinds arrive as one joined text, so "Training, Role Play" also counts as a role play and
    // needs an evaluation.
    if (kind.contains(kRolePlay)) {
      return QStringLiteral("This is required as role play selected");
    }
    return std::nullopt;
  }
  // Only the exact text "Training" refuses a value. With "Training, Role Play" an evaluation of 8
  // goes on to the number check and passes.
  if (kind == QLatin1String("Training")) {
    return QStringLiteral("Evaluation requires role-play.");
  }
  // Group 1 takes the sign and group 2 the digits, with blanks allowed around them. The number
  // read below is therefore never negative, and the sign has to be looked at separately.
  static const QRegularExpression whole(QStringLiteral("^\\s*([+-]?)([0-9]+)\\s*$"));
  const QRegularExpressionMatch match = whole.match(value);
  if (!match.hasMatch()) {
    return QStringLiteral("Enter only number");
  }
  bool fits = false;
  const qint64 number = match.captured(2).toLongLong(&fits);
  // Too many digits for a number is far above 10, unless it is negative.
  const bool negative = match.captured(1) == QLatin1String("-");
  // "+11" is refused because its digits give 11, while "-12" passes on its sign alone. Twenty
  // nines do not fit into 64 bits and are refused unless a minus stands before them.
  if (!negative && (!fits || number > 10)) {
    return QStringLiteral("Please enter 10 or less");
  }
  return std::nullopt;
}

QString TrainingFormCon::trainerText(const QString& memberText, const QString& author) {
  if (memberText.isEmpty()) {
    return author;
  }
  // Members "A, B" and author "C" give "A, B ,C " with a trailing blank. membersOf has to be able
  // to read this form back, so the two must be changed together.
  return memberText + QStringLiteral(" ,") + author + QLatin1Char(' ');
}

QStringList TrainingFormCon::membersOf(const QString& trainer, const QString& author) {
  QStringList found;
  // Splitting at the bare comma and trimming afterwards copes with both ", " and " ,". For author
  // "C", the text "A, B ,C " gives the parts "A", "B" and "C", of which "A" and "B" remain.
  for (const QString& part : trainer.split(QLatin1Char(','))) {
    const QString name = part.trimmed();
    // The author is matched by the exact name, letter case included; a differently written one
    // stays in the list as a member.
    if (!name.isEmpty() && name != author) {
      found << name;
    }
  }
  return found;
}

bool TrainingFormCon::validateForm() {
  // Every field marks its own error; the texts decide also without a screen.
  const bool marked = formKey.validate();
  // An edit never loads a trainee and editFields sends none, so requiring one would block every
  // edit. A new training needs the identifier, because the insert stores the training under it.
  const bool traineeChosen = isEdit || !traineeID.text().isEmpty();
  return marked && traineeChosen && !checkDate(date.text()) && !checkProducts(products.text()) &&
         !checkKinds(kinds.text()) && !validateEvaluation(evaluation.text(), kinds.text());
}

FormFields TrainingFormCon::insertFields(const QString& timeStamp) const {
  return {{QStringLiteral("userID"), traineeID.text()},
          {QStringLiteral("timeStamp"), timeStamp},
          {QStringLiteral("date"), date.text()},
          {QStringLiteral("name"), traineeName.text()},
          {QStringLiteral("zone"), traineeZone.text()},
          {QStringLiteral("products"), products.text()},
          {QStringLiteral("type"), kinds.text()},
          {QStringLiteral("evaluation"), evaluation.text()},
          {QStringLiteral("trainer"), trainerText(members.text(), userName)}};
}

// The training is named by its identifier alone. Trainee, zone and time stamp are left out, so
// this request does not carry them.
FormFields TrainingFormCon::editFields() const {
  return {{QStringLiteral("trainingID"), trainingID},
          {QStringLiteral("date"), date.text()},
          {QStringLiteral("products"), products.text()},
          {QStringLiteral("type"), kinds.text()},
          {QStringLiteral("evaluation"), evaluation.text()},
          {QStringLiteral("trainer"), trainerText(members.text(), userName)}};
}

QCoro::Task<> TrainingFormCon::enterData() {
  auto self = this->self<TrainingFormCon>();
  if (!validateForm()) {
    update();
    dialogWithoutBtn(QStringLiteral("Attention !!"),
                     QStringLiteral("You have forgotten some requirements."), DialogType::info);
    co_return;
  }
  // Taken in both modes, though an edit does not send it.
  const QString timeStamp = co_await timeNow();
  if (!isLive()) {
    co_return;  // the user left during the time look-up: nothing is saved
  }
  const QString endpoint = isEdit ? QStringLiteral("/API/msl/training_edit_new.php")
                                  : QStringLiteral("/API/msl/training_insert.php");
  const FormFields fields = isEdit ? editFields() : insertFields(timeStamp);
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  // A missing answer is handled before isLive, so it throws even when the form has closed
  // meanwhile.
  if (!answer) {
    // The client has said why; the button shows that the save failed.
    throw std::runtime_error("The training got no answer");
  }
  if (!isLive()) {
    co_return;
  }
  if (isSuccess(*answer)) {
    // The text is put together while the form is still open; then the route closes, and only after
    // that does the dialog open.
    const QString done = QStringLiteral("Training has been successfully ") +
                         (isEdit ? QStringLiteral("updated") : QStringLiteral("completed"));
    closeOwnRoute(QStringLiteral("done"));
    dialogWithoutBtn(QStringLiteral("Success"), done, DialogType::success);
    co_return;
  }
  // Any answer but "success" ends here. The route stays open with its texts untouched, so the user
  // can try again.
  snackException(QStringLiteral("The data has been failed to upload"), QStringLiteral("Failed"));
  update();
}
