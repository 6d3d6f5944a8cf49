/*
 * Fills, checks and posts an announcement form, then notifies the chosen audience. audienceCode
 * decides how the rest is read: forText holds what is shown and posted, while recipients holds
 * what the notices are addressed by. Each loading of the user list has its own AnnUsersLoad, which
 * lets addAnnoucement wait for the list before it checks names against identifiers. After a
 * "success" answer the form closes first, the home mark follows, and notifyAudience then sends its
 * notices one at a time.
 */
#include "control/annucement/ann_form_con.h"

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <functional>

#include "control/annucement/ann_getdata_byid.h"
#include "control/cache/cache_refill.h"
#include "control/cache/shared_caches.h"
#include "control/cache/user_cache.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/send_notice.h"
#include "model/function/send_notification_class.h"
#include "model/function/snack_exception.h"
#include "model/function/time_now.h"
#include "model/list/applist.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"

// One loading of the user list, awaited by a save pressed while it runs;
// ends once.
class AnnUsersLoad : public QObject {
  Q_OBJECT

 public:
  // The flag goes up before the signal, so a save woken by it finds done already true, and a save
  // pressed later does not wait for a signal that has passed.
  void finish() {
    done = true;
    emit finished();
  }
  bool done = false;

 signals:
  void finished();
};

namespace {

QCoro::Task<std::optional<QJsonValue>> postAnnForm(const QString& endpoint,
                                                   const FormFields& fields) {
  return CrudUpdate().postData(endpoint, fields);
}

}  // namespace

AnnFormCon::AnnFormCon()
    : service(Services::instance().get<MyService>()), arguments_(Navigator::arguments().toMap()) {}

void AnnFormCon::onInit() {
  detach(start());
}

QCoro::Task<> AnnFormCon::start() {
  auto self = this->self<AnnFormCon>();
  const Preferences& prefs = service->prefs();
  userID = prefs.textOf(QStringLiteral("id"));
  userName = prefs.getString(QStringLiteral("username")).value_or(QString());
  if (arguments_.value(QStringLiteral("isEdit")).toBool()) {
    const QVariantMap announcement = arguments_.value(QStringLiteral("announcement")).toMap();
    isEdit = true;
    annID = announcement.value(QStringLiteral("id")).toString();
    title->setText(announcement.value(QStringLiteral("title")).toString());
    description->setText(announcement.value(QStringLiteral("description")).toString());
    deadline->setText(announcement.value(QStringLiteral("deadline")).toString());
    select->setText(announcement.value(QStringLiteral("select")).toString());
    audienceCode = codeOf(select->text());
    QStringList pieces;
    for (const QString& piece :
         announcement.value(QStringLiteral("for")).toString().split(QLatin1Char(','))) {
      pieces << piece.trimmed();
    }
    // Undoes the prefix that addAnnoucement writes: "12, Cairo, Giza" becomes "Cairo, Giza". A
    // value of one piece has no prefix to drop and is kept whole.
    if (pieces.size() > 1) {
      pieces.removeFirst();  // the author's identifier
    }
    forText->setText(pieces.join(QStringLiteral(", ")));
    // Named users are told by their identifiers, which come with the user list.
    recipients = audienceCode == QLatin1String("4") ? QStringList() : pieces;
    // The stored text holds only names, so the users must be loaded before chosenUsers can match
    // them and supply identifiers. The update before the wait already shows the other filled
    // fields.
    if (select->text() == QLatin1String("To Name")) {
      update();
      co_await updateUserListFromVesko();
      recipientIds.clear();
      pickedUsers = chosenUsers();
      for (const QVariant& user : pickedUsers) {
        recipientIds << user.toMap().value(QStringLiteral("id")).toString();
      }
      recipients = recipientIds;
    }
  }
  update();
}

// The query is taken by value so that it lives in the coroutine's own frame across the wait; a
// reference could outlast the caller's string.
QCoro::Task<QVariantList> AnnFormCon::getUserData(QString query) {
  auto self = this->self<AnnFormCon>();
  // The user cache is written only while the form is open.
  const std::function<bool()> live = [this] { return isLive(); };
  co_return co_await cachedUsersNamed(query, live);
}

QCoro::Task<> AnnFormCon::updateUserListFromVesko() {
  auto self = this->self<AnnFormCon>();
  // Started before the wait, so a save pressed meanwhile sees it. The local pointer makes this
  // call finish its own load even if another loading has replaced usersLoad_ by then.
  const std::shared_ptr<AnnUsersLoad> load = startUsersLoad();
  usersLoading = true;
  update();
  const QString everybody;
  try {
    users = co_await getUserData(everybody);
  } catch (...) {
    // A save waits for the end of the loading, which must come in every case.
    usersLoading = false;
    update();
    load->finish();
    throw;
  }
  usersLoading = false;
  update();
  load->finish();
}

QCoro::Task<> AnnFormCon::updateUserList() {
  auto self = this->self<AnnFormCon>();
  const std::shared_ptr<AnnUsersLoad> load = startUsersLoad();
  const std::function<bool()> live = [this] { return isLive(); };
  // finish is called on both ways out: a save waiting for this load would otherwise not be woken
  // when the download throws.
  try {
    co_await refillOnForm(*this, usersLoading, usersDownloadedAgain,
                          fetchUserAndStoreInVesko(live));
  } catch (...) {
    load->finish();
    throw;
  }
  load->finish();
}

// A fresh object for each loading, because done never returns to false. Replacing usersLoad_ makes
// later saves wait for the newest loading.
std::shared_ptr<AnnUsersLoad> AnnFormCon::startUsersLoad() {
  usersLoad_ = std::make_shared<AnnUsersLoad>();
  return usersLoad_;
}

QStringList AnnFormCon::getTheValue(const QString& code) {
  if (code == QLatin1String("2")) {
    return AppList::zonesList();
  }
  if (code == QLatin1String("3")) {
    return AppList::positionList();
  }
  return {};
}

// "0" is also the code that notifyAudience turns away, so a name outside the table leads to no
// notice.
QString AnnFormCon::codeOf(const QString& chosen) {
  return AppList::annoucementForWhom().value(chosen).value_or(QStringLiteral("0"));
}

void AnnFormCon::chooseTitle(const QString& chosen) {
  title->setText(chosen);
}

void AnnFormCon::chooseWhom(const QString& chosen) {
  forText->clear();
  audienceCode = codeOf(chosen);
  select->setText(chosen);
  update();
}

// Text and recipients part ways for zones: the form shows and posts the entry as chosen, while the
// notice goes to its translated name, or to the entry itself when the table has none. Positions
// are the same in both.
void AnnFormCon::chooseEntries(const QStringList& entries) {
  recipients.clear();
  for (const QString& entry : entries) {
    recipients << (audienceCode == QLatin1String("2")
                       ? AppList::translatedZones().value(entry).value_or(entry)
                       : entry);
  }
  forText->setText(entries.join(QStringLiteral(", ")));
}

void AnnFormCon::chooseUsers(const QVariantList& chosen) {
  pickedUsers = chosen;
  recipientIds.clear();
  QStringList names;
  for (const QVariant& user : chosen) {
    const QVariantMap map = user.toMap();
    recipientIds << map.value(QStringLiteral("id")).toString();
    names << map.value(QStringLiteral("name")).toString();
  }
  // The separator must stay the one namesWithoutId joins with, since it compares the two texts to
  // recognise an unchanged choice.
  forText->setText(names.join(QStringLiteral(", ")));
  recipients = recipientIds;
}

QStringList AnnFormCon::chosenEntries() const {
  // Splitting an empty text would give one empty entry instead of none, hence the check.
  return forText->text().isEmpty() ? QStringList() : forText->text().split(QStringLiteral(", "));
}

// The result follows the order of users, not of the text, and is empty until the list has been
// loaded.
QVariantList AnnFormCon::chosenUsers() const {
  QStringList names;
  for (const QString& piece : forText->text().split(QLatin1Char(','))) {
    names << piece.trimmed();
  }
  QVariantList chosen;
  for (const QVariant& user : users) {
    if (names.contains(user.toMap().value(QStringLiteral("name")).toString().trimmed())) {
      chosen.append(user);
    }
  }
  return chosen;
}

QStringList AnnFormCon::namesWithoutId() const {
  // The names as the last choice wrote them (a name may hold a comma).
  QStringList picked;
  for (const QVariant& user : pickedUsers) {
    const QVariantMap map = user.toMap();
    if (!map.value(QStringLiteral("id")).toString().isEmpty()) {
      picked << map.value(QStringLiteral("name")).toString();
    }
  }
  // Comparing whole texts spares names with a comma. For one picked user "Ali, Jr." with an
  // identifier, the join equals the text and nothing is missing; the split below would look for
  // "Ali" and "Jr." and report both. A picked user without an identifier makes the join differ, so
  // the split decides.
  if (!picked.isEmpty() && picked.join(QStringLiteral(", ")) == forText->text()) {
    return {};
  }
  QStringList missing;
  for (const QString& piece : forText->text().split(QLatin1Char(','))) {
    const QString name = piece.trimmed();
    if (name.isEmpty()) {
      continue;
    }
    // Name and identifier must belong to the same user: a picked user whose identifier is empty
    // still counts as missing.
    const bool known = std::any_of(pickedUsers.begin(), pickedUsers.end(), [&](const QVariant& u) {
      const QVariantMap user = u.toMap();
      return user.value(QStringLiteral("name")).toString().trimmed() == name &&
             !user.value(QStringLiteral("id")).toString().isEmpty();
    });
    if (!known) {
      missing << name;
    }
  }
  return missing;
}

// `chosen` is only tested for being empty; the missing names come from pickedUsers and forText, so
// chooseUsers must have run before this check.
std::optional<QString> AnnFormCon::checkUsers(const QVariantList& chosen) const {
  if (chosen.isEmpty()) {
    return QStringLiteral("Please select the Med. Rep.");
  }
  const QStringList missing = namesWithoutId();
  if (!missing.isEmpty()) {
    return QStringLiteral("Not in the user list: ") + missing.join(QStringLiteral(", "));
  }
  return std::nullopt;
}

QCoro::Task<> AnnFormCon::addAnnoucement() {
  auto self = this->self<AnnFormCon>();
  // Until the user list has come, named users have no identifiers to be told
  // by: the save waits for it (the list's own wait is bounded).
  while (audienceCode == QLatin1String("4") && usersLoad_ && !usersLoad_->done && isLive()) {
    // Held here because a new loading may replace usersLoad_ during the wait, and the signal's
    // sender must outlive it. The loop then looks again and waits for the newer loading too.
    const std::shared_ptr<AnnUsersLoad> load = usersLoad_;
    auto ended = qCoro(load.get(), &AnnUsersLoad::finished);
    co_await ended;
  }
  // The wait may have outlasted the form, so isLive is asked before its fields are validated.
  if (!isLive() || !formKey.validate()) {
    co_return;
  }
  if (audienceCode == QLatin1String("4") && !namesWithoutId().isEmpty()) {
    co_return;  // the user choice says which
  }
  const QString timestamp = co_await timeNow();
  if (!isLive()) {
    co_return;  // the form has gone while the time was asked for: nothing is sent
  }
  const QString code = audienceCode;
  // The author's identifier leads the value: for user "12" it is "12, All" or "12, Cairo, Giza".
  // start and AnnTexts::cleanAnnFor both drop the first piece, so the prefix must stay in step
  // with them.
  const QString forValue = code == QLatin1String("1")
                               ? userID + QStringLiteral(", All")
                               : userID + QStringLiteral(", ") + forText->text();
  FormFields fields;
  QString endpoint;
  if (isEdit) {
    endpoint = QStringLiteral("/API/announcement/update_ann.php");
    fields = {{QStringLiteral("annID"), annID},
              {QStringLiteral("title"), title->text()},
              {QStringLiteral("description"), description->text()},
              {QStringLiteral("select"), select->text()},
              {QStringLiteral("for"), forValue},
              {QStringLiteral("deadline"), deadline->text()}};
  } else {
    endpoint = QStringLiteral("/API/announcement/insert_ann.php");
    fields = {{QStringLiteral("timestamp"), timestamp},
              {QStringLiteral("title"), title->text()},
              {QStringLiteral("description"), description->text()},
              {QStringLiteral("select"), select->text()},
              {QStringLiteral("for"), forValue},
              {QStringLiteral("deadline"), deadline->text()},
              {QStringLiteral("by"), userName},
              {QStringLiteral("byID"), userID}};
  }
  // Copied before the post, like `code` above, so that the notice carries the title and text that
  // were sent even if the fields change during the wait.
  const QString titleText = title->text();
  const QString content = description->text();
  const std::optional<QJsonValue> answer = co_await postAnnForm(endpoint, fields);
  // No answer and a status other than "success" end alike: the form stays open with its entries
  // for another try.
  if (!answer || !isSuccess(*answer)) {
    if (isLive()) {
      snackException(QStringLiteral("Failed to add announcement, Please try again"));
    }
    co_return;
  }
  // Closed before the notices, which go out one by one and would otherwise hold the form open.
  // "done" is the result on which AnnGetdataByid reloads its list.
  closeOwnRoute(QStringLiteral("done"));
  markAnnouncementsChanged(*this);
  // The audience hears of a saved announcement also when the form has closed.
  co_await notifyAudience(code, titleText, content);
}

QCoro::Task<> AnnFormCon::notifyAudience(QString code, QString titleText, QString content) {
  auto self = this->self<AnnFormCon>();
  // A title "Meeting" by "Sam" gives the heading "New Meeting" and the body "New Meeting by Sam".
  const QString heading = QStringLiteral("New ") + titleText;
  const QString body = heading + QStringLiteral(" by ") + userName;
  if (!QStringList{"1", "2", "3", "4"}.contains(code)) {
    co_return;
  }
  // One target, the company, for everybody.
  const QStringList targets = code == QLatin1String("1") ? QStringList{QString()} : recipients;
  // targets is a copy, so a change of recipients during the waits cannot disturb the loop.
  for (const QString& target : targets) {
    // Declared inside the loop and awaited there, so each sender outlives its own notice.
    SendNotificationService sender;
    // Named, not temporaries of the co_await expression, which g++ 12 destroys twice.
    QCoro::Task<std::optional<QJsonValue>> sending =
        code == QLatin1String("1")   ? sender.sendForCompany(heading, body, *service, content)
        : code == QLatin1String("2") ? sender.sendForZone(heading, body, *service, target, content)
        : code == QLatin1String("3")
            ? sender.sendForPosition(heading, body, *service, target, content)
            : sender.sendForByUserID(heading, body, target, content);
    co_await sendNotice(std::move(sending));
  }
}

#include "ann_form_con.moc"
