#include "control/gallery/gallery_insert_con.h"

#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/send_notice.h"
#include "model/design/dialogs.h"
#include "model/function/send_notification_class.h"
#include "model/function/time_now.h"
#include "services/preferences.h"
#include "state/session.h"

FormFields GalleryInsertCon::insertFields(const QString& date) const {
  return {{QStringLiteral("name"), name.text()},
          {QStringLiteral("sci"), sci.text()},
          {QStringLiteral("category"), category.text()},
          {QStringLiteral("description"), description.text()},
          {QStringLiteral("by"),
           service->prefs().getString(QStringLiteral("username")).value_or(QString())},
          {QStringLiteral("date"), date}};
}

QCoro::Task<> GalleryInsertCon::insertFunction() {
  auto self = this->self<GalleryInsertCon>();
  const QString date = co_await timeNow();
  if (!isLive()) {
    co_return;  // the form has gone while the time was asked for: nothing is sent
  }
  if (!validateForm()) {
    document.reset();
    picture.reset();
    update();
    warn(QStringLiteral("I think you forget some requirment"));
    co_return;
  }
  if (!document || !picture) {
    document.reset();
    picture.reset();
    update();
    warn(QStringLiteral("Please file and image is required"));
    co_return;
  }
  const QString endpoint = QStringLiteral("/API/gallery/galleryinsert.php");
  // Nothing goes when the form has gone during the upload's probe.
  const std::function<bool()> live = [this] { return isLive(); };
  const std::optional<QJsonValue> answer =
      co_await CrudUpdate().uploadFile(endpoint, insertFields(date), *document, *picture, live);
  if (answer && isSuccess(*answer) && Session::isCurrent(sessionId())) {
    const QString content =
        QStringLiteral("The %1 has been added in %2 section").arg(name.text(), category.text());
    // Only the way home and its dialog need the form; the company hears of
    // the new item also when the user has left it meanwhile.
    const bool closing = isLive();
    replaceAllRoutes(QStringLiteral("/home"));
    // Named, not temporaries of the co_await expression, which g++ 12 destroys twice.
    QCoro::Task<std::optional<QJsonValue>> sending = SendNotificationService().sendForCompany(
        QStringLiteral("New Product"), QStringLiteral("New product has been added to the gallery"),
        *service, content);
    co_await sendNotice(std::move(sending));
    if (closing && Session::isCurrent(sessionId())) {
      dialogWithoutBtn(QStringLiteral("Success"), QStringLiteral("The file has been added"),
                       DialogType::success);
    }
  }
  update();
}
