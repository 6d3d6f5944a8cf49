/*
 * Runs the form that adds a doctor: it creates empty texts, loads region suggestions, checks the
 * input and posts it. addSurvey has three ways out before success, namely a failed check, a failed
 * request and an answer with another status, and each leaves the form open with its texts. After a
 * success the form closes if it is still on show, and the zone is notified in either case. onInit
 * must come first, since checking and posting dereference the controllers it creates.
 */
#include "control/survey/surveyinsertcon.h"

#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/survey/doctor_form_steps.h"
#include "model/design/dialogs.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"

namespace {

void sayForgotten() {
  dialogWithoutBtn(QStringLiteral("You have forgotten some requirements."), QString(),
                   DialogType::warning);
}

}  // namespace

SurveyInsertCon::SurveyInsertCon() : myServices(Services::instance().get<MyService>()) {}

void SurveyInsertCon::onInit() {
  // The loop takes the addresses of the member pointers, so each assignment fills the member
  // itself. A new text field has to be added here before anything reads it.
  for (auto* text :
       {&drname, &clas, &speciality, &pharmacy, &region, &zone, &day, &off, &prescribed, &notes}) {
    *text = std::make_unique<TextEditingController>();
  }
  detach(getData());
}

QCoro::Task<> SurveyInsertCon::getData() {
  auto self = this->self<SurveyInsertCon>();
  regionLoading = true;
  update();
  const QString userZone = myServices->prefs().textOf(QStringLiteral("zone"));
  QList<RegionModel> regions = co_await DoctorFormSteps::fetchRegions(userZone);
  // A failed load also arrives as an empty list, and then the present suggestions stay.
  if (!regions.isEmpty()) {
    regionList = std::move(regions);
  }
  regionLoading = false;
  update();
}

bool SurveyInsertCon::validateForm() {
  // Without a screen the fields' own rules are checked directly.
  if (formKey.fieldCount() > 0) {
    return formKey.validate();
  }
  // Nine of the ten texts are required; notes is left out because it may be empty.
  for (const auto* text :
       {&drname, &clas, &speciality, &pharmacy, &region, &zone, &day, &off, &prescribed}) {
    if ((*text)->text().isEmpty()) {
      return false;
    }
  }
  return true;
}

QCoro::Task<> SurveyInsertCon::addSurvey() {
  auto self = this->self<SurveyInsertCon>();
  if (!validateForm()) {
    sayForgotten();
    update();
    co_return;
  }
  statusRequest = StatusRequest::loading;
  // These three are needed again after the request, for the notification, and must still match
  // what was posted.
  const QString name = drname->text();
  const QString doctorZone = zone->text();
  const QString doctorRegion = region->text();
  const RequestResult<QJsonObject> result = co_await surveyInsertData.postData(
      name, clas->text(), speciality->text(), pharmacy->text(), doctorRegion, doctorZone,
      day->text(), off->text(), prescribed->text(), notes->text());
  if (result.isFailure()) {
    // Nothing was saved: the user is told why and keeps the form.
    statusRequest = result.failure();
    // The status is recorded either way, but the message appears only while the form is on show.
    if (isLive()) {
      CrudUpdate::showFailure(statusRequest);
    }
    update();
    co_return;
  }
  // A missing or non-text status converts to an empty text and so counts as a refusal.
  if (result.value().value(QStringLiteral("status")).toString() != QLatin1String("success")) {
    statusRequest = StatusRequest::fail;
    if (isLive()) {
      sayForgotten();
    }
    update();
    co_return;
  }
  statusRequest = StatusRequest::success;
  // The zone hears of a saved doctor also when the form was left meanwhile.
  if (isLive()) {
    closeOwnRoute(QStringLiteral("done"));
    dialogWithoutBtn(QStringLiteral("The information has been updated"), QString(),
                     DialogType::success);
  }
  co_await DoctorFormSteps::notifyZone(DoctorFormSteps::Change::added, *myServices, name,
                                       doctorZone, doctorRegion);
  update();
}
