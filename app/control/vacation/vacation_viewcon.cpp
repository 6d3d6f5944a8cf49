/*
 * Loads the leave list that fits the user's role and carries a decision from a tapped row to the
 * backend. A tap is turned into a Request copied out of the table, the role picks the level and
 * the wording, and actionFunction posts the decision, tells the requester and reloads. The
 * coroutines hold `self` across their waits, so the controller outlives its screen if need be;
 * isLive() then decides whether anything is still shown. The statusRequest field is shared by
 * loads and decisions.
 */
#include "control/vacation/vacation_viewcon.h"

#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/send_notice.h"
#include "model/design/dialogs.h"
#include "model/function/send_notification_class.h"
#include "model/function/snack_exception.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/off_ui_thread.h"
#include "state/services.h"

namespace {

// The two values of `actionOn`, telling the backend which level a decision belongs to.
const QString kVacationFirstLevel = QStringLiteral("vacation_first");
const QString kVacationSecondLevel = QStringLiteral("vacation_second");

// Built outside a coroutine: g++ 12 cannot keep a braced list across a wait.
QCoro::Task<std::optional<QJsonValue>> postVacationDecision(const QString& vacationID,
                                                            const QString& actionOn,
                                                            const QString& actionDo) {
  return CrudUpdate().postData(QStringLiteral("/API/vacation/action_vacation.php"),
                               {{QStringLiteral("vacationID"), vacationID},
                                {QStringLiteral("actionOn"), actionOn},
                                {QStringLiteral("actionDo"), actionDo}});
}

// The snackbar of a decision the backend refused.
void sayVacationDecided(const QString& decision) {
  // Background and text colour are switched together, so the text keeps its contrast: white on
  // dark grey, black on peach.
  const bool dark = Appearance::instance().isDark();
  showSnackbar(QStringLiteral("Attention !!"),
               QStringLiteral("The vacation request already has been ") + decisionVerb(decision) +
                   QLatin1Char('.'),
               {dark ? QColor::fromRgba(0xFF424242) : AppColor::peach, dark ? Qt::white : Qt::black,
                SnackLook::Mark::error, true, 60000});
}

}  // namespace

// An empty table stands in until the first load ends, so `dataTable` is not null before then.
VacationViewcon::VacationViewcon()
    : dataTable(std::make_shared<VacationDataTable>()),
      service(Services::instance().get<MyService>()),
      reasonController(std::make_unique<TextEditingController>()) {}

void VacationViewcon::onInit() {
  // The role, the identifier and the zone must be read before getData, which picks its endpoint
  // and fields from them. The load is detached, so onInit returns before the rows arrive.
  const Preferences& prefs = service->prefs();
  userRule = prefs.textOf(QStringLiteral("rule"));
  userID = prefs.textOf(QStringLiteral("id"));
  userZone = prefs.textOf(QStringLiteral("zone"));
  detach(getData());
}

QCoro::Task<> VacationViewcon::getData() {
  auto self = this->self<VacationViewcon>();
  QString endpoint;
  FormFields fields;
  // Role "0" asks by its own identifier and role "1" by its zone; any other value, an empty one
  // included, takes the last branch and sends no fields.
  if (userRule == QLatin1String("0")) {
    endpoint = QStringLiteral("/API/vacation/vacationview.php");
    fields = {{QStringLiteral("userID"), userID}};
  } else if (userRule == QLatin1String("1")) {
    endpoint = QStringLiteral("/API/vacation/vacationviewadmin.php");
    fields = {{QStringLiteral("zone"), userZone}};
  } else {
    endpoint = QStringLiteral("/API/vacation/vacation_view_by_zone.php");
  }
  // Named, not temporaries of the co_await expression, which g++ 12 destroys twice.
  const std::function<std::shared_ptr<VacationDataTable>(QList<VacationModel>)> make =
      [](QList<VacationModel> records) {
        return std::make_shared<VacationDataTable>(std::move(records));
      };
  // The pointer is swapped and the old table is left unchanged, so a tap still holding the old
  // table reads the row the user saw. Capturing `this` is sound because `self` lives until the
  // load below has ended.
  const std::function<void(std::shared_ptr<const VacationDataTable>)> apply =
      [this](std::shared_ptr<const VacationDataTable> built) { dataTable = std::move(built); };
  co_await loadLatestTable<VacationModel, VacationDataTable>(
      *this, loads_, statusRequest, endpoint, fields, &VacationModel::fromJson, make, apply);
}

VacationViewcon::~VacationViewcon() {
  // Gives up this controller's share before the members are destroyed; a holder of another share
  // keeps the table.
  releaseOffUiThread(std::move(dataTable));
}

// Gives nothing for a null table or a row outside 0 to rowCount() - 1. The texts are copied, so
// the request stays valid after a reload replaces the table. Both identifiers come from hidden
// columns, which must therefore stay in the table.
std::optional<VacationViewcon::Request> VacationViewcon::requestAt(const VacationDataTable* rows,
                                                                   int row) {
  if (!rows || row < 0 || row >= rows->rowCount()) {
    return std::nullopt;
  }
  return Request{rows->cellText(row, QStringLiteral("userID")),
                 rows->cellText(row, QStringLiteral("usersname")),
                 rows->cellText(row, QStringLiteral("days")),
                 rows->cellText(row, QStringLiteral("id"))};
}

QString VacationViewcon::deciderName() const {
  // A missing preference gives an empty name, and the decision is still sent.
  return service->prefs().getString(QStringLiteral("username")).value_or(QString());
}

void VacationViewcon::approve(std::shared_ptr<const VacationDataTable> rows, int row) {
  // The role is checked here as well as where the tap is offered, so role "0" starts no decision
  // by this path. The refusal does the same.
  if (const auto request = requestAt(rows.get(), row); request && decides()) {
    detach(approveRequest(*request));
  }
}

void VacationViewcon::refuse(std::shared_ptr<const VacationDataTable> rows,
                             int row,
                             const QString& reason) {
  if (const auto request = requestAt(rows.get(), row); request && decides()) {
    detach(refuseRequest(*request, reason));
  }
}

std::optional<QString> VacationViewcon::takeReason() {
  const QString reason = reasonController->text().trimmed();
  // Cleared before the check, so a refused entry does not reappear; a text of blanks alone counts
  // as empty after trimming.
  reasonController->clear();
  if (reason.isEmpty()) {
    showSnackbar(QStringLiteral("Error"), QStringLiteral("Reason cannot be empty"),
                 {QColor::fromRgba(0xFFF44336), Qt::white});
    return std::nullopt;
  }
  return reason;
}

QCoro::Task<> VacationViewcon::approveRequest(Request request) {
  auto self = this->self<VacationViewcon>();
  const QString name = deciderName();
  const QString decision = approvedBy(name);
  // Role "1" only pre-approves: the requester is told to wait, and a second notice goes to those
  // who take the final decision.
  if (userRule == QLatin1String("1")) {
    const QString message = QStringLiteral("Your vacation has been pre-approved by ") + name +
                            QStringLiteral(", Please waiting for final decision");
    const bool accepted = co_await actionFunction(kVacationFirstLevel, decision, request.id,
                                                  request.requesterId, message);
    // The final level hears only of a pre-approval that really happened.
    if (accepted) {
      // The pieces join to "Note its pre-approved by - " followed by the decider's name.
      const QString content = request.name + QStringLiteral(" has requested a new vacation for ") +
                              request.days +
                              QStringLiteral(
                                  " day. Please review this request and approve/deny it in the "
                                  "vacation section. Note its pre-") +
                              QStringLiteral("Approved By -").toLower() + QLatin1Char(' ') + name;
      QCoro::Task<std::optional<QJsonValue>> sending =
          SendNotificationService().sendForRule(*service, content);
      co_await sendNotice(std::move(sending));
    }
    co_return;
  }
  const QString message =
      QStringLiteral("Your vacation has been ") + decision +
      QStringLiteral(", This is the final decision. Have fun on your vacation!");
  co_await actionFunction(kVacationSecondLevel, decision, request.id, request.requesterId, message);
}

// Unlike a pre-approval, a refusal at the first level sends no notice to the final level; only the
// requester hears of it.
QCoro::Task<> VacationViewcon::refuseRequest(Request request, QString reason) {
  auto self = this->self<VacationViewcon>();
  const QString decision = refusedBy(deciderName());
  const QString message = QStringLiteral("Your vacation has been ") + decision +
                          QStringLiteral(" for the following reason: ") + reason;
  co_await actionFunction(
      userRule == QLatin1String("1") ? kVacationFirstLevel : kVacationSecondLevel, decision,
      request.id, request.requesterId, message);
}

// The parameters are taken by value because the coroutine still reads them after its waits, when a
// caller's strings may be gone.
QCoro::Task<bool> VacationViewcon::actionFunction(QString actionOn,
                                                  QString actionDo,
                                                  QString vacationID,
                                                  QString requesterId,
                                                  QString message) {
  auto self = this->self<VacationViewcon>();
  // Kept for the two exits that do not reload; without it the status would stay at loading there.
  const StatusRequest before = statusRequest;
  statusRequest = StatusRequest::loading;
  update();
  const std::optional<QJsonValue> answer =
      co_await postVacationDecision(vacationID, actionOn, actionDo);
  if (!answer) {
    // The client has said why; the grid shows again as it was.
    statusRequest = before;
    update();
    co_return false;
  }
  const bool accepted = isSuccess(*answer);
  if (accepted) {
    // The requester hears of a decision that was made, also when the screen
    // was left meanwhile.
    // Named, not temporaries of the co_await expression, which g++ 12 destroys twice.
    QCoro::Task<std::optional<QJsonValue>> sending = SendNotificationService().sendForByUserID(
        QStringLiteral("Vacation Answer"), QStringLiteral("Your vacation has been ") + actionDo,
        requesterId, message);
    co_await sendNotice(std::move(sending));
  }
  // With the screen gone there is nothing to reload or show, but the caller still gets the real
  // outcome, which approveRequest needs for its second notice.
  if (!isLive()) {
    statusRequest = before;
    co_return accepted;
  }
  // Reloads after a refusal by the backend too, since the request was then already decided and the
  // grid is out of date. The load also replaces the loading status set above.
  co_await getData();
  // Asked again because the screen can close during the reload.
  if (isLive()) {
    if (accepted) {
      dialogWithoutBtn(QStringLiteral("Success"),
                       QStringLiteral("The vacation request has been ") + decisionVerb(actionDo),
                       DialogType::success);
    } else {
      sayVacationDecided(actionDo);
    }
  }
  update();
  co_return accepted;
}

QCoro::Task<> VacationViewcon::addVacation() {
  auto self = this->self<VacationViewcon>();
  const QString form = QStringLiteral("/vacationinsert");
  const QVariant arguments;
  const QVariant result = co_await openRoute(form, arguments);
  // A form left without saving gives some other result, and the list stays as it is. The form
  // closes before it tells the leaders, so this reload does not wait for their notices.
  if (result.toString() == QLatin1String("done") && isLive()) {
    co_await getData();
  }
}
