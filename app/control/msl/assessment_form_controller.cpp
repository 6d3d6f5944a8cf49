/*
 * Runs the form that scores a representative on six criteria and saves the result as a new or an
 * edited assessment. onInit picks the mode and prefills the texts; the choose methods and
 * followQuartile keep the quartile text and its two parts, quarter and year, in agreement. Saving
 * takes two steps: sendAssessment validates and asks for confirmation, then saveAssessment posts.
 * The criteria table ties each entry of scores to its field name and maximum by index, so both
 * must keep the same order.
 */
#include "control/msl/assessment_form_controller.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <exception>

#include "control/cache/cache_refill.h"
#include "control/cache/shared_caches.h"
#include "control/cache/user_cache.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "model/design/dialogs.h"
#include "services/preferences.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "state/session.h"

namespace {

// Joins and splits the quartile text, as in "Q1, 2024"; the space belongs to the separator, so
// "Q1,2024" does not split.
const QString kQuartileSeparator = QStringLiteral(", ");

QString assessmentArgument(const QVariantMap& arguments, const char* key) {
  return arguments.value(QString::fromLatin1(key)).toString();
}

// A whole number as typed: an optional sign and digits, nothing around them.
std::optional<qint64> scoreNumber(const QString& value) {
  static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
  if (!digits.match(value).hasMatch()) {
    return std::nullopt;
  }
  bool ok = false;
  const qint64 number = value.toLongLong(&ok);
  // A text of digits can still be too large for qint64; toLongLong then clears ok and the text
  // counts as no number.
  return ok ? std::optional<qint64>(number) : std::nullopt;
}

}  // namespace

// Each entry holds the posted field name, two texts and the highest score allowed. The maxima add
// up to 2 + 2 + 1 + 1 + 2 + 2 = 10 points.
const std::array<AssessmentFormController::Criterion, 6>& AssessmentFormController::criteria() {
  static const std::array<Criterion, 6> list{{
      {"a1", "Core message (2 points)", "Enter a maximum of 2 points", 2},
      {"a2", "Guidelines (2 points)", "Enter a maximum of 2 points", 2},
      {"a3", "Dosage and Method of Administration (1 point)", "Enter zero or one points", 1},
      {"a4", "Drug Family and Mechanism of Action (1 point)", "Enter zero or one points", 1},
      {"a5", "Competitor Knowledge (2 points)", "Enter a maximum of 2 points", 2},
      {"a6", "Selling Skills (2 points)", "Enter a maximum of 2 points", 2},
  }};
  return list;
}

AssessmentFormController::AssessmentFormController()
    : service(Services::instance().get<MyService>()) {}

void AssessmentFormController::onInit() {
  const QVariantMap arguments = Navigator::arguments().toMap();
  hasArguments = !arguments.isEmpty();
  if (hasArguments && arguments.value(QStringLiteral("isEditing")) == QVariant(true)) {
    isEditing = true;
    assessmentID = assessmentArgument(arguments, "assessmentID");
    const QString given = assessmentArgument(arguments, "quartile");
    quartile.setText(given);
    for (std::size_t i = 0; i < scores.size(); ++i) {
      scores[i].setText(assessmentArgument(arguments, criteria()[i].field));
    }
    name.setText(assessmentArgument(arguments, "name"));
    // With "Q1, 2024" the quarter becomes "Q1" and the year "2024". Trimming turns "Q1, " into
    // "Q1,", which no longer holds the separator, so the year stays empty.
    const QString trimmed = given.trimmed();
    quarter.setText(trimmed.section(kQuartileSeparator, 0, 0));
    year.setText(trimmed.contains(kQuartileSeparator) ? trimmed.section(kQuartileSeparator, -1)
                                                      : QString());
  }
  // Choosing writes the quartile text, which writes back only what already
  // agrees: setText ignores an unchanged text, so the two never loop.
  connect(&quartile, &TextEditingController::textChanged, this,
          &AssessmentFormController::followQuartile);
}

void AssessmentFormController::followQuartile(const QString& text) {
  // A text without the separator, such as one half typed, leaves the quarter and year as they
  // were.
  if (!text.contains(kQuartileSeparator)) {
    return;
  }
  quarter.setText(text.section(kQuartileSeparator, 0, 0).trimmed());
  year.setText(text.section(kQuartileSeparator, 1).trimmed());
  update();
}

void AssessmentFormController::chooseQuarter(const QString& chosen) {
  quarter.setText(chosen);
  // The joined text passes through followQuartile. With no year chosen yet, "Q2" gives "Q2, ",
  // which splits back into "Q2" and an empty year.
  quartile.setText(quarter.text() + kQuartileSeparator + year.text());
}

void AssessmentFormController::chooseYear(const QString& chosen) {
  year.setText(chosen);
  quartile.setText(quarter.text() + kQuartileSeparator + year.text());
}

QCoro::Task<QVariantList> AssessmentFormController::getUserData(QString filter) {
  auto self = this->self<AssessmentFormController>();
  // The user cache is written only while the form is open.
  const std::function<bool()> live = [this] { return isLive(); };
  co_return co_await cachedUsersNamed(filter, live);
}

QCoro::Task<> AssessmentFormController::updateUserList() {
  auto self = this->self<AssessmentFormController>();
  const std::function<bool()> live = [this] { return isLive(); };
  // The two flags are handed to refillOnForm together with the running refill, which receives the
  // live check as well.
  co_await refillOnForm(*this, reloading, reloaded, fetchUserAndStoreInVesko(live));
}

// A key missing from the map gives an empty text; an empty userID then makes validateForm refuse a
// new assessment.
void AssessmentFormController::chooseUser(const QVariantMap& user) {
  name.setText(user.value(QStringLiteral("name")).toString());
  zone.setText(user.value(QStringLiteral("zone")).toString());
  userID.setText(user.value(QStringLiteral("id")).toString());
}

std::optional<QString> AssessmentFormController::checkUser(const QVariant& chosen) {
  // An entry without an identifier ("Alone") would save an assessment of nobody.
  if (!chosen.isValid() || chosen.toMap().value(QStringLiteral("id")).toString().isEmpty()) {
    return QStringLiteral("Please select a Med. Rep.");
  }
  return std::nullopt;
}

std::optional<QString> AssessmentFormController::validatePoints(const QString& value, int maximum) {
  // Tested first so that an empty field gets its own message; scoreNumber would reject it too.
  // With a maximum of 2, "1.5" gives "Enter only number", "3" gives "Please enter 2 or less" and
  // "2" passes.
  if (value.isEmpty()) {
    return QStringLiteral("This is required");
  }
  const std::optional<qint64> number = scoreNumber(value);
  if (!number) {
    return QStringLiteral("Enter only number");
  }
  if (*number > maximum) {
    return QStringLiteral("Please enter %1 or less").arg(maximum);
  }
  return std::nullopt;
}

// Adds up the scores, or returns nothing as soon as one of them fails its check, so a partial
// total is never returned. Scores of 2, 1, 1, 0, 2 and 2 give 8.
std::optional<qint64> AssessmentFormController::totalScore() const {
  qint64 total = 0;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    const QString& value = scores[i].text();
    if (validatePoints(value, criteria()[i].maximum)) {
      return std::nullopt;
    }
    // The dereference relies on validatePoints having accepted the same text, which means that
    // scoreNumber can read it.
    total += *scoreNumber(value);
  }
  return total;
}

bool AssessmentFormController::validateForm() {
  // Every field marks its own error; the texts decide also without a screen.
  const bool marked = formKey.validate();
  // An edit keeps its representative: onInit fills no userID and editFields sends none, so one is
  // required just for a new assessment.
  const bool userChosen = isEditing || !userID.text().isEmpty();
  return marked && userChosen && !quarter.text().isEmpty() && !year.text().isEmpty() &&
         totalScore().has_value();
}

QCoro::Task<> AssessmentFormController::sendAssessment() {
  auto self = this->self<AssessmentFormController>();
  if (saving) {
    co_return;  // a second press would save the assessment twice
  }
  if (!validateForm()) {
    dialogWithoutBtn(QStringLiteral("Attention !!"),
                     QStringLiteral("You have forgotten some requirements."), DialogType::info);
    co_return;
  }
  // validateForm has just found a total and nothing waits in between, so totalScore holds a value
  // here.
  const QString summary = QStringLiteral("Summary\nName: ") + name.text() +
                          QStringLiteral("\nTotal score ") + QString::number(*totalScore()) +
                          QStringLiteral(" Points");
  // The first button carries no action; the second starts the save. The flag saving is still false
  // while the dialog is open, which is why saveAssessment tests it again.
  dialogWithBtn(DialogType::question, summary, QStringLiteral("Cancel"), {},
                QStringLiteral("Proceed"), [self] { detach(self->saveAssessment()); });
}

FormFields AssessmentFormController::insertFields() const {
  FormFields fields{{QStringLiteral("name"), name.text()},
                    {QStringLiteral("zone"), zone.text()},
                    {QStringLiteral("userID"), userID.text()},
                    {QStringLiteral("quartile"), quartile.text()}};
  for (std::size_t i = 0; i < scores.size(); ++i) {
    fields.append({QString::fromLatin1(criteria()[i].field), scores[i].text()});
  }
  // The fallback 0 applies when a score is invalid; saves started through sendAssessment have
  // passed validateForm first.
  fields.append({QStringLiteral("aTotal"), QString::number(totalScore().value_or(0))});
  fields.append({QStringLiteral("By"), service->prefs().get(QStringLiteral("username"))});
  return fields;
}

FormFields AssessmentFormController::editFields() const {
  // Name, zone and userID are left out of an edit; assessmentID at the end names the record to
  // change.
  FormFields fields{{QStringLiteral("quartile"), quartile.text()}};
  for (std::size_t i = 0; i < scores.size(); ++i) {
    fields.append({QString::fromLatin1(criteria()[i].field), scores[i].text()});
  }
  fields.append({QStringLiteral("aTotal"), QString::number(totalScore().value_or(0))});
  fields.append({QStringLiteral("updatedBy"), service->prefs().get(QStringLiteral("username"))});
  fields.append({QStringLiteral("assessmentID"), assessmentID});
  return fields;
}

QCoro::Task<> AssessmentFormController::saveAssessment() {
  auto self = this->self<AssessmentFormController>();
  if (saving) {
    co_return;
  }
  saving = true;
  // The guard clears saving on each way out, the early returns included. It is declared after self
  // and so is destroyed before it, while the controller is still held.
  const auto saved = qScopeGuard([this] { saving = false; });
  // sending is separate from saving: it drives the waiting display and, unlike saving, is not
  // cleared when no answer came or the save succeeded.
  sending = true;
  update();
  const QString endpoint = isEditing ? QStringLiteral("/API/msl/assessment_edit.php")
                                     : QStringLiteral("/API/msl/assessment_insert.php");
  // The fields are read when the user proceeds, not when the summary was built.
  const FormFields fields = isEditing ? editFields() : insertFields();
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  if (!answer) {
    // The client has said why; the button keeps waiting until pressed again.
    co_return;
  }
  if (isSuccess(*answer)) {
    if (isLive()) {
      const QString done =
          QStringLiteral("The assessment for ") + name.text() + QStringLiteral(" has been ") +
          (isEditing ? QStringLiteral("updated") : QStringLiteral("completed")) + QLatin1Char('.');
      // The text "done" tells AssessmentDetailsCon::openForm to load again. The route is closed
      // before the dialog opens, so the close applies to the form and the message stays.
      closeOwnRoute(QStringLiteral("done"));
      dialogWithoutBtn(QStringLiteral("Success"), done, DialogType::success);
    }
    co_return;
  }
  if (isLive()) {
    dialogWithoutBtn(QStringLiteral("Error"), QStringLiteral("There is an unknown issue"),
                     DialogType::error);
  }
  // Reached when an answer came that was not "success": the waiting display ends and the texts are
  // kept for another try.
  sending = false;
  update();
}
