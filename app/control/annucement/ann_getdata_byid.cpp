/*
 * Loads a user's announcements and handles deleting them and opening the form on them. Here the
 * list is replaced only in getDataByID, which runs on opening, after a form that closed with
 * "done" and after a successful delete. loads_ tells the latest request from older ones, whose
 * answers are dropped. Rows stay JSON objects, and annText takes their texts out when a form or
 * dialog needs them.
 */
#include "control/annucement/ann_getdata_byid.h"

#include "control/annucement/ann_texts.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "model/design/dialogs.h"
#include "model/function/alert_exit.h"
#include "state/async.h"
#include "state/services.h"
#include "state/session.h"

namespace {

QCoro::Task<std::optional<QJsonValue>> postAnnField(const QString& endpoint,
                                                    const char* field,
                                                    const QString& value) {
  return CrudUpdate().postData(endpoint, {{QLatin1String(field), value}});
}

const QString kAnnMineEndpoint = QStringLiteral("/API/announcement/get_ann_byid.php");

// The rows of a "success" answer; nothing for another status or a `data`
// that is no list of rows, which is told on standard output.
std::optional<QList<QJsonObject>> announcementRowsOf(const std::optional<QJsonValue>& answer) {
  if (!answer || !isSuccess(*answer)) {
    return std::nullopt;
  }
  const FromJson<QJsonObject> asIs = [](const JsonObjectView& row) { return row.toJsonObject(); };
  auto rows = readRecords(*answer, asIs);
  // The result holds either the rows or a text saying why they could not be read.
  if (const QString* why = std::get_if<QString>(&rows)) {
    unreadableAnswer(kAnnMineEndpoint, *why);
    return std::nullopt;
  }
  return std::get<QList<QJsonObject>>(std::move(rows));
}

// An absent or null member becomes an empty text, so editArguments can fill each of its keys.
QString annText(const QJsonObject& row, const char* key) {
  return AnnTexts::member(row, key).value_or(QString());
}

}  // namespace

void markAnnouncementsChanged(const Controller& owner) {
  // A request can end after its session has; the flag is then left alone.
  if (Session::isCurrent(owner.sessionId())) {
    myService().prefs().setBool(QStringLiteral("isFirstLaunchApp"), true);
  }
}

AnnGetdataByid::AnnGetdataByid() : service(Services::instance().get<MyService>()) {}

void AnnGetdataByid::onInit() {
  userID = service->prefs().textOf(QStringLiteral("id"));
  detach(getDataByID());
}

QCoro::Task<> AnnGetdataByid::getDataByID() {
  auto self = this->self<AnnGetdataByid>();
  const int load = loads_.begin();
  statusRequest = StatusRequest::loading;
  update();
  const std::optional<QJsonValue> answer =
      co_await postAnnField(kAnnMineEndpoint, "userID", userID);
  // If a second load begins before the first has answered, the first answer ends here, even when
  // it arrives last. List and status are left to the newer load.
  if (!loads_.isLatest(load)) {
    co_return;
  }
  if (std::optional<QList<QJsonObject>> rows = announcementRowsOf(answer)) {
    announcements = std::move(*rows);
    statusRequest = StatusRequest::success;
  } else {
    // The earlier rows stay in announcements, so the status must be consulted before they are
    // shown.
    statusRequest = StatusRequest::fail;
  }
  update();
}

QCoro::Task<> AnnGetdataByid::deleteData(QString annID) {
  auto self = this->self<AnnGetdataByid>();
  statusRequest = StatusRequest::loading;
  update();
  const std::optional<QJsonValue> answer =
      co_await postAnnField(QStringLiteral("/API/announcement/delete_ann.php"), "annID", annID);
  if (answer && isSuccess(*answer)) {
    // The home screen must not keep showing what is gone, whether or not
    // this screen is still open.
    markAnnouncementsChanged(*this);
    if (isLive()) {
      // The reload's own outcome stays: a failed reload must not show the
      // list that still holds the deleted row.
      co_await getDataByID();
      // Asked again because the reload was another wait. The dialog speaks of the delete, so it
      // also appears when the reload failed.
      if (isLive()) {
        dialogWithoutBtn(QStringLiteral("Success"),
                         QStringLiteral("The selection has been deleted"), DialogType::success);
      }
    }
  } else {
    statusRequest = StatusRequest::fail;
  }
  update();
}

QString AnnGetdataByid::cleanAnnFor(const std::optional<QString>& annFor) {
  return AnnTexts::cleanAnnFor(annFor);
}

// The keys must match those AnnFormCon::start reads. "for" goes over uncleaned, because the form
// drops the first piece itself: "12, Cairo, Giza" arrives as "Cairo, Giza", while a value already
// cleaned would lose "Cairo".
QVariantMap AnnGetdataByid::editArguments(const QJsonObject& row) {
  return {{QStringLiteral("isEdit"), true},
          {QStringLiteral("announcement"),
           QVariantMap{{QStringLiteral("id"), annText(row, "ann_id")},
                       {QStringLiteral("title"), annText(row, "ann_title")},
                       {QStringLiteral("select"), annText(row, "ann_select")},
                       {QStringLiteral("description"), annText(row, "ann_description")},
                       {QStringLiteral("deadline"), annText(row, "ann_deadline")},
                       {QStringLiteral("for"), annText(row, "ann_for")}}}};
}

QCoro::Task<> AnnGetdataByid::openForm() {
  // Without arguments the form finds no isEdit and starts as a new announcement.
  return openFormWith({});
}

QCoro::Task<> AnnGetdataByid::openEdit(int index) {
  if (index < 0 || index >= announcements.size()) {
    // A finished task, so a caller can await the result for a row that does not exist as well.
    return []() -> QCoro::Task<> { co_return; }();
  }
  // The row is read before any wait, so a later reload cannot shift which announcement `index`
  // means.
  return openFormWith(editArguments(announcements.at(index)));
}

QCoro::Task<> AnnGetdataByid::openFormWith(QVariant arguments) {
  auto self = this->self<AnnGetdataByid>();
  const QString form = QStringLiteral("/AnnFormView");
  const QVariant result = co_await openRoute(form, arguments);
  if (result.toString() == QLatin1String("done") && isLive()) {
    co_await getDataByID();
  }
}

void AnnGetdataByid::askDelete(int index) {
  if (index < 0 || index >= announcements.size() || !isLive()) {
    return;
  }
  const QJsonObject& row = announcements.at(index);
  // "Yes" may come after a reload has moved the rows; the handler therefore keeps the identifier
  // rather than the index or the reference to the row.
  const QString id = annText(row, "ann_id");
  auto self = this->self<AnnGetdataByid>();
  dialogWithBtn(
      DialogType::question, QStringLiteral("Confirm Delete"), QStringLiteral("No"),
      [] { dismissAllSnackbars(); }, QStringLiteral("Yes"),
      [self, id] { detach(self->deleteData(id)); },
      {.desc = QStringLiteral("Are you sure you want to delete this ") +
               textOf(row.value(QLatin1String("ann_title"))) + QLatin1Char('?')});
}
