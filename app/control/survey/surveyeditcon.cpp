/*
 * Fills the doctor form from the arguments, checks it and posts it, in a short or a full mode. The
 * mode is read once in onInit and then decides which texts are filled, which values are required,
 * which fields are sent and to which endpoint, so these places must change together. onInit has to
 * run first, because it creates the text controllers that the other methods dereference. Saving
 * copies the texts, posts them, closes the form if it is still open and then notifies the zone.
 */
#include "control/survey/surveyeditcon.h"

#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/survey/doctor_form_steps.h"
#include "control/text_of.h"
#include "model/design/dialogs.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"

SurveyEditCon::SurveyEditCon(QVariantMap arguments)
    : myServices(Services::instance().get<MyService>()), arguments_(std::move(arguments)) {}

void SurveyEditCon::onInit() {
  // Has to be set before getRegionList starts, which passes it on to the region request.
  userZone = myServices->prefs().textOf(QStringLiteral("zone"));
  isEdit = arguments_.value(QStringLiteral("isEdit")).toBool();
  // An absent or null argument gives an empty field; textOf alone would put the word "null" into
  // it.
  const auto text = [this](const char* key) {
    const QVariant value = arguments_.value(QLatin1String(key));
    return std::make_unique<TextEditingController>(
        value.isValid() && !value.isNull() ? textOf(value) : QString());
  };
  name = text("name");
  clas = text("clas");
  speciality = text("speciality");
  pharmacy = text("pharmacy");
  region = text("region");
  zone = text("zone");
  if (isEdit) {
    // Not part of the short form: never filled, checked or sent.
    day = std::make_unique<TextEditingController>();
    // These controllers exist in the short mode too, so code that reaches them never meets a null
    // pointer.
    off = std::make_unique<TextEditingController>();
    prescribed = std::make_unique<TextEditingController>();
    notes = std::make_unique<TextEditingController>();
  } else {
    day = text("day");
    off = text("off");
    prescribed = text("prescribed");
    notes = text("notes");
  }
  detach(getRegionList());
}

// Tests presence, not content: an argument holding an empty text counts as brought.
bool SurveyEditCon::brought(const QString& key) const {
  const QVariant value = arguments_.value(key);
  return value.isValid() && !value.isNull();
}

QCoro::Task<> SurveyEditCon::getRegionList() {
  auto self = this->self<SurveyEditCon>();
  regionLoading = true;
  update();
  QList<RegionModel> regions = co_await DoctorFormSteps::fetchRegions(userZone);
  // An empty result covers a failed load as well, so suggestions already held are kept.
  if (!regions.isEmpty()) {
    regionList = std::move(regions);
  }
  regionLoading = false;
  update();
}

FormFields SurveyEditCon::requestFields() const {
  const QString id = textOf(arguments_.value(QStringLiteral("id")));
  // The short mode sends seven fields with the id first, the full mode eleven with the id last. In
  // both, the name goes out under the key "drname".
  if (isEdit) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("drname"), name->text()},
            {QStringLiteral("clas"), clas->text()},
            {QStringLiteral("speciality"), speciality->text()},
            {QStringLiteral("pharmacy"), pharmacy->text()},
            {QStringLiteral("region"), region->text()},
            {QStringLiteral("zone"), zone->text()}};
  }
  return {{QStringLiteral("drname"), name->text()},
          {QStringLiteral("clas"), clas->text()},
          {QStringLiteral("speciality"), speciality->text()},
          {QStringLiteral("pharmacy"), pharmacy->text()},
          {QStringLiteral("region"), region->text()},
          {QStringLiteral("zone"), zone->text()},
          {QStringLiteral("day"), day->text()},
          {QStringLiteral("off"), off->text()},
          {QStringLiteral("prescribed"), prescribed->text()},
          {QStringLiteral("notes"), notes->text()},
          {QStringLiteral("id"), id}};
}

QString SurveyEditCon::endpoint() const {
  return isEdit ? QStringLiteral("/API/survey/surveyedit_from_dailyreport.php")
                : QStringLiteral("/API/survey/surveyedit.php");
}

bool SurveyEditCon::validateForm() {
  // Without a screen the texts and drop-downs are checked directly.
  if (formKey.fieldCount() > 0) {
    return formKey.validate();
  }
  // Typed values are judged by their present text, the drop-down values below by whether the
  // arguments brought them.
  if (name->text().isEmpty() || pharmacy->text().isEmpty() || region->text().isEmpty()) {
    return false;
  }
  QStringList chosen{QStringLiteral("clas"), QStringLiteral("speciality"), QStringLiteral("zone")};
  if (!isEdit) {
    // Only the full mode needs these: with no "day" argument it fails here, while the short mode
    // still passes. The off and notes values are not required by this check.
    chosen << QStringLiteral("day") << QStringLiteral("prescribed");
  }
  for (const QString& key : chosen) {
    if (!brought(key)) {
      return false;
    }
  }
  return true;
}

QCoro::Task<> SurveyEditCon::updatSurvey() {
  auto self = this->self<SurveyEditCon>();
  if (!validateForm()) {
    dialogWithoutBtn(QStringLiteral("Attention !!"),
                     QStringLiteral("You have forgotten some requirements."), DialogType::warning);
    update();
    co_return;
  }
  // Copied before the request, so the notification names the doctor as it was sent even if the
  // fields are edited while the answer is awaited.
  const QString doctorName = name->text();
  const QString doctorZone = zone->text();
  const QString doctorRegion = region->text();
  const QString path = endpoint();
  const FormFields fields = requestFields();
  const auto answer = co_await CrudUpdate().postData(path, fields);
  // An empty answer and any status other than success both skip to the final update, leaving the
  // form open with its texts.
  if (answer && isSuccess(*answer)) {
    // The zone hears of a saved change also when the form was left meanwhile.
    if (isLive()) {
      closeOwnRoute(QStringLiteral("done"));
      dialogWithoutBtn(QStringLiteral("Success"),
                       QStringLiteral("The information has been updated"), DialogType::success);
    }
    // May run after the form has closed; the hold taken at the top keeps the service reference
    // valid until it finishes.
    co_await DoctorFormSteps::notifyZone(DoctorFormSteps::Change::updated, *myServices, doctorName,
                                         doctorZone, doctorRegion);
  }
  update();
}
