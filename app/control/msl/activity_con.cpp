/*
 * Holds the texts of an activity form and posts them to either an insert or an edit endpoint.
 * onInit takes the mode from the route arguments and prefills the texts for an edit, the choose
 * methods write the picked values, and sendActivity validates, posts and closes the route on
 * success. The flag isEdit selects the endpoint, the field list and the closing message, so these
 * must stay in step.
 */
#include "control/msl/activity_con.h"

#include <QVariantMap>

#include "control/crud_update.h"
#include "control/my_service.h"
#include "model/design/dialogs.h"
#include "services/preferences.h"
#include "state/navigator.h"
#include "state/services.h"

namespace {

QString activityArgument(const QVariantMap& arguments, const char* key) {
  return arguments.value(QString::fromLatin1(key)).toString();
}

}  // namespace

ActivityCon::ActivityCon() : service(Services::instance().get<MyService>()) {}

void ActivityCon::onInit() {
  const QVariantMap arguments = Navigator::arguments().toMap();
  // A map without the key isEdit yields an invalid QVariant here, which differs from true, so the
  // form stays in insert mode with its texts untouched.
  if (arguments.isEmpty() || arguments.value(QStringLiteral("isEdit")) != QVariant(true)) {
    return;
  }
  isEdit = true;
  activityID = activityArgument(arguments, "activityID");
  date.setText(activityArgument(arguments, "date"));
  type.setText(activityArgument(arguments, "type"));
  name.setText(activityArgument(arguments, "name"));
  // The route names this value "gove", as ActivityDetailsCon::editArguments writes it, while the
  // save posts it as "governorate".
  governorate.setText(activityArgument(arguments, "gove"));
  location.setText(activityArgument(arguments, "location"));
  rtdHelper.setText(activityArgument(arguments, "rtdHelper"));
  eventHelper.setText(activityArgument(arguments, "eventHelper"));
}

void ActivityCon::chooseType(const QString& kind) {
  // The match is exact and case-sensitive: "rtd" counts as another kind and gives rtdHelper "0"
  // and eventHelper "1".
  const bool rtd = kind == QLatin1String("RTD");
  type.setText(kind);
  rtdHelper.setText(rtd ? QStringLiteral("1") : QStringLiteral("0"));
  eventHelper.setText(rtd ? QStringLiteral("0") : QStringLiteral("1"));
}

void ActivityCon::chooseGovernorate(const QString& zone) {
  governorate.setText(zone);
}

std::optional<QString> ActivityCon::required(const QString& text) {
  if (text.isEmpty()) {
    return QStringLiteral("This is required");
  }
  return std::nullopt;
}

bool ActivityCon::validateForm() {
  // Every field marks its own error; the texts decide also without a screen.
  const bool marked = formKey.validate();
  // The two helpers are not checked here; chooseType fills them together with type, which is.
  for (const TextEditingController* text : {&date, &type, &name, &governorate, &location}) {
    if (required(text->text())) {
      return false;
    }
  }
  return marked;
}

FormFields ActivityCon::insertFields() const {
  const Preferences& prefs = service->prefs();
  return {{QStringLiteral("date"), date.text()},
          {QStringLiteral("type"), type.text()},
          {QStringLiteral("name"), name.text()},
          {QStringLiteral("governorate"), governorate.text()},
          {QStringLiteral("location"), location.text()},
          {QStringLiteral("insertBy"), prefs.get(QStringLiteral("username"))},
          {QStringLiteral("insertByID"), prefs.textOf(QStringLiteral("id"))},
          {QStringLiteral("rtdHelper"), rtdHelper.text()},
          {QStringLiteral("eventHelper"), eventHelper.text()}};
}

// Unlike an insert, an edit sends no author; activityID tells the backend which activity to
// change.
FormFields ActivityCon::editFields() const {
  return {{QStringLiteral("date"), date.text()},
          {QStringLiteral("type"), type.text()},
          {QStringLiteral("name"), name.text()},
          {QStringLiteral("governorate"), governorate.text()},
          {QStringLiteral("location"), location.text()},
          {QStringLiteral("rtdHelper"), rtdHelper.text()},
          {QStringLiteral("eventHelper"), eventHelper.text()},
          {QStringLiteral("activityID"), activityID}};
}

QCoro::Task<> ActivityCon::sendActivity() {
  auto self = this->self<ActivityCon>();
  if (!validateForm()) {
    dialogWithoutBtn(QStringLiteral("Attention !!"),
                     QStringLiteral("You have forgotten some requirements."), DialogType::info);
    co_return;
  }
  const QString endpoint = isEdit ? QStringLiteral("/API/msl/activity_edit.php")
                                  : QStringLiteral("/API/msl/activity_insert.php");
  // The texts are copied before the wait, so typing while the post is under way does not alter
  // what is sent.
  const FormFields fields = isEdit ? editFields() : insertFields();
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  if (!answer || !isSuccess(*answer) || !isLive()) {
    co_return;
  }
  const QString thanks =
      isEdit ? QStringLiteral("The activity has been updated")
             : QStringLiteral("I appreciate all you're doing to make the activity a success.");
  // ActivityDetailsCon::openForm compares the route's result with this exact text to decide
  // whether to load the grid again.
  closeOwnRoute(QStringLiteral("done"));
  dialogWithoutBtn(QStringLiteral("Success"), thanks, DialogType::success);
}
