#include "control/vacation/vacation_insert_con.h"

#include <QJsonArray>

#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/send_notice.h"
#include "control/text_of.h"
#include "model/design/dialogs.h"
#include "model/function/date_pick.h"
#include "model/function/send_notification_class.h"
#include "model/function/time_now.h"
#include "state/async.h"
#include "state/session.h"

namespace {

const QString kDaysRequired = QStringLiteral("This is required");
// A year: a longer count is a slip of the keyboard, and one of millions of
// days has no last day to write.
constexpr qint64 kMostVacationDays = 365;
const QString kDaysTooMany = QStringLiteral("A vacation cannot be longer than 365 days");

// A positive count of days, or nothing (empty, "0", not a number, or more
// digits than a number holds).
std::optional<qint64> vacationDayCount(const QString& days) {
  bool ok = false;
  const qint64 count = days.toLongLong(&ok);
  if (!ok || count < 1) {
    return std::nullopt;
  }
  return count;
}

QCoro::Task<std::optional<QJsonValue>> postVacationRequest(const FormFields& fields) {
  return CrudUpdate().postData(QStringLiteral("/API/vacation/vacationinsert.php"), fields);
}

const QString kVacationLeadersEndpoint =
    QStringLiteral("/API/vacation/get_leader_for_vacation.php");

QCoro::Task<std::optional<QJsonValue>> postVacationLeaders(const QString& company) {
  return CrudUpdate().postData(kVacationLeadersEndpoint, {{QStringLiteral("company"), company}},
                               QStringLiteral("users"));
}

}  // namespace

void VacationInsertCon::onInit() {
  days = std::make_unique<TextEditingController>();
  from = std::make_unique<TextEditingController>();
  to = std::make_unique<TextEditingController>();
  const Preferences& prefs = myService().prefs();
  userID = prefs.textOf(QStringLiteral("id"));
  userName = prefs.textOf(QStringLiteral("username"));
  userZone = prefs.textOf(QStringLiteral("zone"));
  userCompany = prefs.textOf(QStringLiteral("company"));
}

QCoro::Task<QVariantList> VacationInsertCon::getLeaderList(QString query) {
  auto self = this->self<VacationInsertCon>();
  const std::optional<QJsonValue> answer = co_await postVacationLeaders(userCompany);
  QVariantList leaders;
  // An unreadable list is told only over the form that asked.
  if (!answer || !isSuccess(*answer) || !isLive()) {
    co_return leaders;
  }
  // A "success" without a list of leaders is told as the unexpected error.
  const auto rows = CrudUpdate::rowsOrTell(kVacationLeadersEndpoint, *answer);
  if (!rows) {
    co_return leaders;
  }
  for (const QJsonValue& value : *rows) {
    const QJsonObject row = value.toObject();
    const QString name = textOf(row.value(QLatin1String("users_name")));
    if (name.contains(query)) {
      leaders.append(QVariantMap{
          {QStringLiteral("id"), textOf(row.value(QLatin1String("users_id")))},
          {QStringLiteral("name"), name},
          {QStringLiteral("zone"), textOf(row.value(QLatin1String("users_zone")))},
          {QStringLiteral("position"), textOf(row.value(QLatin1String("users_position")))}});
    }
  }
  co_return leaders;
}

void VacationInsertCon::showEndVacation(const QString& text) {
  to->setText(text);
  update();
}

void VacationInsertCon::clearDates() {
  if (from->text().isEmpty() && to->text().isEmpty()) {
    return;
  }
  from->clear();
  to->clear();
  update();
}

std::optional<QString> VacationInsertCon::endDateOf(const QString& start, const QString& days) {
  const QStringList parts = start.split(QLatin1Char('-'));
  const std::optional<qint64> count = vacationDayCount(days);
  if (parts.size() != 3 || !count || *count > kMostVacationDays) {
    return std::nullopt;
  }
  const QString padded = parts[0] + QLatin1Char('-') +
                         parts[1].rightJustified(2, QLatin1Char('0')) + QLatin1Char('-') +
                         parts[2].rightJustified(2, QLatin1Char('0'));
  const QDate first = QDate::fromString(padded, Qt::ISODate);
  const QDate last = first.isValid() ? first.addDays(*count - 1) : QDate();
  if (!last.isValid()) {
    return std::nullopt;
  }
  return last.toString(Qt::ISODate);
}

std::optional<QString> VacationInsertCon::checkDays(const QString& text) {
  const std::optional<qint64> count = vacationDayCount(text);
  if (!count) {
    return kDaysRequired;
  }
  if (*count > kMostVacationDays) {
    return kDaysTooMany;
  }
  return std::nullopt;
}

QCoro::Task<> VacationInsertCon::pickStartDate() {
  auto self = this->self<VacationInsertCon>();
  co_await datePickSynf(from.get());
  if (const auto end = endDateOf(from->text(), days->text())) {
    showEndVacation(*end);
  }
}

void VacationInsertCon::chooseLeaders(const QVariantList& leaders) {
  chosenLeaders = leaders;
  leaderIds.clear();
  for (const QVariant& leader : leaders) {
    leaderIds << leader.toMap().value(QStringLiteral("id")).toString();
  }
}

bool VacationInsertCon::validateForm() {
  // Every field shows its own message; the texts are checked as well, so a
  // form that lost a field to a rebuild is never sent half empty.
  const bool fields = formKey.validate();
  return fields && !checkDays(days->text()) && !from->text().isEmpty() && !to->text().isEmpty() &&
         !reasonController->text().isEmpty() && !leaderIds.isEmpty();
}

QCoro::Task<> VacationInsertCon::addVacation() {
  auto self = this->self<VacationInsertCon>();
  if (!validateForm()) {
    dialogWithoutBtn(QStringLiteral("Attention !!"),
                     QStringLiteral("You have forgotten some requirements."), DialogType::warning);
    co_return;
  }
  const QString dayText = days->text();
  const QStringList leaders = leaderIds;
  const QString timeStamp = co_await timeNow();
  if (!isLive()) {
    co_return;  // the form has gone while the time was asked for: nothing is sent
  }
  const FormFields fields{
      {QStringLiteral("days"), dayText},      {QStringLiteral("reason"), reasonController->text()},
      {QStringLiteral("from"), from->text()}, {QStringLiteral("to"), to->text()},
      {QStringLiteral("usersid"), userID},    {QStringLiteral("usersname"), userName},
      {QStringLiteral("zone"), userZone},     {QStringLiteral("timeStamp"), timeStamp}};
  const std::optional<QJsonValue> answer = co_await postVacationRequest(fields);
  if (!answer || !isSuccess(*answer)) {
    co_return;  // the form keeps its values
  }
  // Said over the leave list only when the form was still open to close.
  const bool closing = isLive();
  closeOwnRoute(QStringLiteral("done"));
  // The leaders hear of a filed request also when the form was left meanwhile.
  const QString content = userName + QStringLiteral(" has requested a new vacation for ") +
                          dayText +
                          QStringLiteral(
                              " day. Please review this request and approve/deny it in the "
                              "vacation section.");
  const QString title = QStringLiteral("Vacation Request");
  const QString body = QStringLiteral("New vacation has been requested");
  for (const QString& leader : leaders) {
    // Named, not temporaries of the co_await expression, which g++ 12 destroys twice.
    QCoro::Task<std::optional<QJsonValue>> sending =
        SendNotificationService().sendForByUserID(title, body, leader, content);
    co_await sendNotice(std::move(sending));
  }
  if (closing && Session::isCurrent(sessionId())) {
    dialogWithoutBtn(QStringLiteral("Success"), QStringLiteral("A new vacation has been added"),
                     DialogType::success);
  }
}
