/*
 * Fills the gallery's edit form from the route arguments and sends the edited texts, with up to
 * two new files, to the backend. onInit has to run first, since it sets the `id` and the stored
 * file names that updateFields sends back unchanged. Saving waits for the network time, checks the
 * form, picks one of four requests by the files chosen, and goes home only on a success answer.
 */
#include "control/gallery/gallery_update_con.h"

#include <QVariantMap>

#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "model/design/dialogs.h"
#include "model/function/time_now.h"
#include "services/preferences.h"
#include "state/navigator.h"
#include "state/session.h"

void GalleryUpdateCon::onInit() {
  const QVariantMap arguments = Navigator::arguments().toMap();
  const auto argument = [&arguments](const char* key) {
    return arguments.value(QLatin1String(key)).toString();
  };
  id = argument("id");
  name.setText(argument("name"));
  sci.setText(argument("sci"));
  category.setText(argument("category"));
  description.setText(argument("description"));
  storedImage = argument("image");
  storedFile = argument("file");
}

FormFields GalleryUpdateCon::updateFields(const QString& date) const {
  return {{QStringLiteral("id"), id},
          {QStringLiteral("name"), name.text()},
          {QStringLiteral("sci"), sci.text()},
          {QStringLiteral("category"), category.text()},
          {QStringLiteral("description"), description.text()},
          {QStringLiteral("image"), storedImage},
          {QStringLiteral("file"), storedFile},
          {QStringLiteral("by"), service->prefs().getString(QStringLiteral("username")).value_or(QString())},
          {QStringLiteral("date"), date}};
}

QCoro::Task<> GalleryUpdateCon::insertFunctionCondition() {
  auto self = this->self<GalleryUpdateCon>();
  // Asked for before the check, so that no wait lies between validateForm and updateFields: the
  // texts checked are the texts sent.
  const QString date = co_await timeNow();
  if (!isLive()) {
    co_return;  // the form has gone while the time was asked for: nothing is sent
  }
  if (!validateForm()) {
    warn(QStringLiteral("I think you forget some requirment"));
    co_return;
  }
  const QString endpoint = QStringLiteral("/API/gallery/galleryupdate.php");
  const FormFields fields = updateFields(date);
  std::optional<QJsonValue> answer;
  // Nothing goes when the form has gone during an upload's probe.
  const std::function<bool()> live = [this] { return isLive(); };
  if (document && picture) {
    answer = co_await CrudUpdate().uploadFile(endpoint, fields, *document, *picture, live);
  } else if (picture) {
    answer = co_await CrudUpdate().uploadImageOnly(endpoint, fields, *picture, {}, live);
  } else if (document) {
    answer = co_await CrudUpdate().uploadFileOnly(fields, *document, live);
  } else {
    answer = co_await CrudUpdate().postData(endpoint, fields);
  }
  // Asked again after the wait: if the user has left the form meanwhile, the routes open now are
  // not thrown away.
  if (answer && isSuccess(*answer) && isLive()) {
    replaceAllRoutes(QStringLiteral("/home"));
    dialogWithoutBtn(QStringLiteral("The file has been updating"), QString(), DialogType::success);
  }
  // Reached after a refused save and after the routes were replaced alike; `self` keeps the
  // controller valid here.
  update();
}
