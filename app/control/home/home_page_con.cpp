#include "control/home/home_page_con.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QTimer>
#include <optional>

#include "control/auth/sign_out.h"
#include "control/auth/user_preferences.h"
#include "control/cache/stored_off_ui_thread.h"
#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/notification/notification_con.h"
#include "model/constant/late_entry.h"
#include "model/db/json_value.h"
#include "model/design/dialogs.h"
#include "model/function/subscribe_to_topic.h"
#include "model/function/time_now.h"
#include "model/home/announcement_audience.h"
#include "model/home/local_values.h"
#include "services/deployment_settings.h"
#include "services/time_limits.h"
#include "state/async.h"
#include "state/off_ui_thread.h"
#include "state/services.h"
#include "state/session.h"
#include "vesko/vesko.h"

namespace {

constexpr const char* kBox = "annous";
const QString kNoAnnouncements = QStringLiteral("No Announcements");

// A stored row as the carousel shows it: what reading the box back gives. Off the UI thread, as
// all below but storeAnnouncements.
QVariantMap shownOf(const vesko::Value& stored) {
  return variantMapFromStored(stored);
}

// One answer row: whether it is meant for the reader and, when it is, as the box keeps it (the
// row as it came) and as the carousel shows it. Made on several threads at once: the maps shown
// took the longest of the answer's way to the carousel.
struct AnnouncementRow {
  bool kept = false;
  vesko::Value stored;
  QVariantMap shown;
};

AnnouncementRow announcementFor(const AnnouncementReader& reader, const JsonObjectView& row) {
  if (!isAnnouncementFor(row.value(QLatin1String("ann_for")).toVariant().toString(), reader)) {
    return {};
  }
  AnnouncementRow kept{true, storedFromJson(row), {}};
  kept.shown = shownOf(kept.stored);
  return kept;
}

QList<QVariantMap> shownRows(const vesko::Value& stored) {
  QList<QVariantMap> rows;
  const auto* list = stored.getIf<vesko::List>();
  if (!list) {
    // A box of some other kind: what jsonFromStored makes of it.
    for (const QJsonValue& row : jsonFromStored(stored).toArray()) {
      rows << row.toObject().toVariantMap();
    }
    return rows;
  }
  rows.reserve(static_cast<qsizetype>(list->size()));
  for (const vesko::Value& row : *list) {
    rows << shownOf(row);
  }
  return rows;
}

// The rows of an answer meant for the reader: as shown, and as the box stores them (encoded
// once they show).
struct KeptAnnouncements {
  QList<QVariantMap> shown;
  vesko::Value stored;
};

KeptAnnouncements keptFor(QList<AnnouncementRow> rows) {
  KeptAnnouncements kept;
  vesko::List stored;
  for (AnnouncementRow& row : rows) {
    if (row.kept) {
      kept.shown << std::move(row.shown);
      stored.push_back(std::move(row.stored));
    }
  }
  kept.stored = vesko::Value(std::move(stored));
  return kept;
}

}  // namespace

HomePageCon::HomePageCon()
    : service(Services::instance().get<MyService>()),
      notificationController(Services::instance().put(std::make_shared<NotificationController>())),
      quickSearchController(std::make_unique<TextEditingController>()),
      contactMessageController(std::make_unique<TextEditingController>()),
      contactTypeController(std::make_unique<TextEditingController>()) {
  for (int hour = 0; hour < 24; ++hour) {
    hourLabels << QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
  }
  dayChoices = {{QStringLiteral("Same Day"), 0},
                {QStringLiteral("Next Day"), 1},
                {QStringLiteral("In Two Days"), 2}};
  for (const LateEntry::ColorChoice& choice : LateEntry::kColors) {
    colorChoices.append({QString::fromLatin1(choice.name), choice.argb});
  }
  using Style = TileIcon::Style;
  tabItems = {{{Style::solid, 0xF015}, QStringLiteral("Home")},
              {{Style::solid, 0xF007}, QStringLiteral("Profile")},
              {{Style::solid, 0xF044}, QStringLiteral("Report")},
              {{Style::solid, 0xF002}, QStringLiteral("Search")},
              {{Style::solid, 0xF013}, QStringLiteral("Settings")}};
}

HomePageCon::~HomePageCon() {
  // The carousel's rows (thousands of maps) go off the UI thread, told to no screen: the home
  // screen holding this controller may be half destroyed.
  releaseOffUiThread(announcements.take());
}

std::shared_ptr<HomePageCon> HomePageCon::registered() {
  if (auto existing = Services::instance().find<HomePageCon>()) {
    return existing;
  }
  return Services::instance().put(std::make_shared<HomePageCon>());
}

void HomePageCon::onInit() {
  // Mirrored from the start, so that nothing typed while the announcements
  // load is missed by the send button.
  connect(quickSearchController.get(), &TextEditingController::textChanged, this,
          [this](const QString& text) { quickSearchText.set(text); });
  detach(initialize());
}

QCoro::Task<> HomePageCon::initialize() {
  auto self = this->self<HomePageCon>();
  refresh = service->prefs().getBool(QStringLiteral("isFirstLaunchApp")).value_or(true);
  co_await getAnnous(refresh);
  if (refresh && isLive()) {
    std::shared_ptr<NotificationController> inbox = notificationController;
    QTimer::singleShot(TimeLimits::current().inboxFetchDelayMs, this,
                       [inbox] { detach(inbox->fetchNotifications()); });
  }
}

QCoro::Task<> HomePageCon::getAnnous(bool refreshNow) {
  auto self = this->self<HomePageCon>();
  Preferences& prefs = service->prefs();
  if (prefs.getBool(QStringLiteral("savedAllLocal")) != true) {
    QStringList values = collectLocalValues(prefs);
    values << QStringLiteral("All");
    prefs.setStringList(QStringLiteral("allLocalValues"), values);
    prefs.setBool(QStringLiteral("savedAllLocal"), true);
  }
  auto& engine = vesko::Vesko();
  annousBox =
      engine.isBoxOpen(kBox) ? engine.box<vesko::Value>(kBox) : engine.openBox<vesko::Value>(kBox);
  announcementsLoading.set(true);
  update();
  // The answer's rows for this user, read and filtered off the UI thread.
  std::optional<KeptAnnouncements> fetched;
  if (refreshNow) {
    annousBox->clear();
    try {
      const QString now = co_await timeNow();
      const QString date = now.section(QLatin1Char(' '), 0, 0).trimmed();
      // Named first: g++ 12 cannot keep a braced list alive across co_await.
      const FormFields fields{{QStringLiteral("deadline"), date}};
      const QString endpoint = QStringLiteral("/API/announcement/get_ann.php");
      const FromJson<AnnouncementRow> row =
          [reader = AnnouncementReader::fromPreferences(prefs)](const JsonObjectView& answerRow) {
            return announcementFor(reader, answerRow);
          };
      const std::function<KeptAnnouncements(QList<AnnouncementRow>)> keep = &keptFor;
      // Home left while the time was asked for: nobody waits for the announcements.
      if (isLive()) {
        QCoro::Task<RequestResult<KeptAnnouncements>> fetching =
            CrudUpdate().newfetchBuiltOffUiThread<AnnouncementRow, KeptAnnouncements>(
                endpoint, fields, row, keep);
        RequestResult<KeptAnnouncements> answer = co_await std::move(fetching);
        if (answer.hasValue()) {
          fetched = std::move(answer).value();
        } else if (answer.failure() != StatusRequest::fail && isLive()) {
          // No answer, or one that cannot be read; another status is told nothing.
          CrudUpdate::showFailure(answer.failure());
        }
      }
    } catch (...) {
      // No time stamp: the placeholder stands in, as for a failed request.
      if (isSessionEnded(std::current_exception())) {
        throw;
      }
      printUncaught(std::current_exception());
    }
    if (!isLive()) {
      // The user has left home or signed out: the box and the preferences
      // are the next home's.
      if (fetched) {
        releaseOffUiThread(std::move(*fetched));
      }
      announcementsLoading.set(false);
      update();
      co_return;
    }
    if (!fetched) {
      storeAnnouncements({placeholderAnnouncement()});
    }
  }
  if (fetched) {
    // Shown first; the box is written once its frames are encoded off the UI thread, which took
    // as long as the rest of the answer's way to the carousel.
    showAnnouncements(std::move(fetched->shown));
    QCoro::Task<vesko::EncodedFrames> encoding =
        offUiThread([stored = std::move(fetched->stored)]() mutable {
          return framesOf(vesko::Key(kBox), std::move(stored));
        });
    vesko::EncodedFrames frames;
    try {
      frames = co_await std::move(encoding);
    } catch (const std::exception&) {
      // Rows the box cannot hold: shown all the same, and asked for again by the next home.
      printUncaught(std::current_exception());
      co_return;
    }
    if (!isLive()) {
      // Home has gone meanwhile: the box and the flag are the next home's, which asks again.
      releaseOffUiThread(std::move(frames));
      co_return;
    }
    replaceStored(*annousBox, std::move(frames));
    prefs.setBool(QStringLiteral("isFirstLaunchApp"), false);
    co_return;
  }
  QCoro::Task<std::optional<QList<QVariantMap>>> reading =
      readStored(annousBox, vesko::Key(kBox), [](const vesko::Value& stored) {
        return stored.isNull() ? std::nullopt : std::optional(shownRows(stored));
      });
  std::optional<QList<QVariantMap>> rows = co_await std::move(reading);
  if (rows) {
    showAnnouncements(std::move(*rows));
  } else {
    announcementsLoading.set(false);
    update();
  }
}

void HomePageCon::showAnnouncements(QList<QVariantMap> rows) {
  // The list shown before is let go off the UI thread too.
  QList<QVariantMap> former = announcements();
  announcements.set(std::move(rows));
  releaseOffUiThread(std::move(former));
  announcementsLoading.set(false);
  update();
}

void HomePageCon::storeAnnouncements(const QList<QVariantMap>& rows) {
  QJsonArray array;
  for (const QVariantMap& row : rows) {
    array.append(QJsonObject::fromVariantMap(row));
  }
  annousBox->put(kBox, storedFromJson(array));
}

QCoro::Task<> HomePageCon::updateSharedPreference() {
  auto self = this->self<HomePageCon>();
  Preferences& prefs = service->prefs();
  const FormFields fields{{QStringLiteral("id"), prefs.get(QStringLiteral("id"))}};
  const QString endpoint = QStringLiteral("/API/users/profile.php");
  const auto answer = co_await CrudUpdate().postData(endpoint, fields, QStringLiteral("users"));
  // Left home meanwhile: what the user does now is not thrown away.
  if (!isLive() || !answer || !isSuccess(*answer)) {
    co_return;
  }
  const std::optional<QJsonArray> rows = CrudUpdate::rowsOrTell(endpoint, *answer);
  if (!rows || rows->isEmpty()) {
    co_return;  // unreadable (told) or no user row: nothing to rewrite
  }
  const QJsonValue first = rows->first();
  if (!first.isObject()) {
    CrudUpdate::showFailure(StatusRequest::unknownError);
    unreadableAnswer(endpoint, QStringLiteral("the user row is no object"));
    co_return;
  }
  const QString now = co_await timeNow();
  if (!isLive()) {
    co_return;
  }
  detach(setupUserNotifications(*service, false));
  update();
  writeUserKeys(prefs, UserRow::fromJson(first.toObject()), now);
  QStringList values = collectLocalValues(prefs);
  values.removeDuplicates();
  values << QStringLiteral("All");
  prefs.setStringList(QStringLiteral("allLocalValues"), values);
  detach(setupUserNotifications(*service, true));
  update();
  // Home's own route: a tile opened over it stays where it is.
  replaceOwnRoute(QStringLiteral("/home"));
}

bool HomePageCon::mslVisible() const {
  return effectiveRule(service->prefs().textOf(QStringLiteral("rule"))) == QLatin1String("0");
}

QList<HomeTile> HomePageCon::tiles() const {
  const Preferences& prefs = service->prefs();
  auto text = [&prefs](const char* key) {
    return prefs.getString(QString::fromLatin1(key)).value_or(QString());
  };
  return homeTiles(prefs.textOf(QStringLiteral("rule")), text("position"), text("company"));
}

void HomePageCon::tapTab(int index) {
  if (index == kReportTab) {
    selectedTab.set(0);
    replaceAllRoutes(QStringLiteral("/dailyreportform"));
  }
  // The report form took the home route, and this controller, away.
  if (isClosed()) {
    return;
  }
  selectedTab.set(index);
  update();
}

void HomePageCon::openNotifications() {
  replaceAllRoutes(QStringLiteral("/NotificationPage"));
}

void HomePageCon::quickSearch(bool fromKeyboard) {
  QVariantMap arguments{{QStringLiteral("Quickname"), quickSearchText()}};
  if (fromKeyboard) {
    arguments.insert(QStringLiteral("type"), QStringLiteral("quick"));
  }
  quickSearchController->clear();
  detach(openRoute(QStringLiteral("/QuickSearchResponseView"), arguments));
}

void HomePageCon::openAnnouncement(const QVariantMap& row) {
  if (isPlaceholder(row)) {
    return;
  }
  detach(openRoute(QStringLiteral("/AnnouncementDetailsPage"), row));
}

void HomePageCon::openManage() {
  replaceAllRoutes(QStringLiteral("/AnnPageView"));
}

void HomePageCon::openTile(const HomeTile& tile) {
  if (tile.navigation == HomeTile::Navigation::push) {
    detach(openRoute(tile.route));
  } else {
    replaceAllRoutes(tile.route);
  }
}

QString HomePageCon::lateEntryDay() const {
  const qint64 day = service->prefs()
                         .getInt(QString::fromLatin1(LateEntry::kDayKey))
                         .value_or(LateEntry::kDefaultDay);
  for (const auto& [text, value] : dayChoices) {
    if (value == day) {
      return text;
    }
  }
  return QString();
}

QString HomePageCon::lateEntryHour() const {
  const qint64 hour = service->prefs()
                          .getInt(QString::fromLatin1(LateEntry::kHoursKey))
                          .value_or(LateEntry::kDefaultHour);
  return hour >= 0 && hour < hourLabels.size() ? hourLabels.at(hour) : QString();
}

QString HomePageCon::lateEntryColor() const {
  const auto stored = service->prefs().getInt(QString::fromLatin1(LateEntry::kColorKey));
  for (const ColorChoice& choice : colorChoices) {
    if (stored && *stored == choice.color) {
      return choice.name;
    }
  }
  return colorChoices.first().name;
}

void HomePageCon::chooseDay(const QString& dayText) {
  for (const auto& [text, value] : dayChoices) {
    if (text == dayText) {
      service->prefs().setInt(QString::fromLatin1(LateEntry::kDayKey), value);
    }
  }
}

void HomePageCon::chooseHour(const QString& hourLabel) {
  bool ok = false;
  const int hour = hourLabel.section(QLatin1Char(':'), 0, 0).toInt(&ok);
  if (ok) {
    service->prefs().setInt(QString::fromLatin1(LateEntry::kHoursKey), hour);
  }
}

void HomePageCon::chooseColor(const QString& colorName) {
  for (const ColorChoice& choice : colorChoices) {
    if (choice.name == colorName) {
      service->prefs().setInt(QString::fromLatin1(LateEntry::kColorKey), choice.color);
    }
  }
}

bool HomePageCon::validateContact() {
  // Without the dialog the form's one rule is checked directly.
  if (contactFormKey.fieldCount() > 0) {
    return contactFormKey.validate();
  }
  return !contactTypeController->text().isEmpty();
}

QCoro::Task<> HomePageCon::sendContact() {
  auto self = this->self<HomePageCon>();
  if (!validateContact()) {
    dialogWithoutBtn(QStringLiteral("Attention !!"),
                     QStringLiteral("You have forgotten some requirements."), DialogType::info);
    co_return;
  }
  const Preferences& prefs = service->prefs();
  const QString type = contactTypeController->text().toLower();
  const QString name = prefs.getString(QStringLiteral("username")).value_or(QString());
  const FormFields fields{
      {QStringLiteral("toEmail"), prefs.get(QStringLiteral("email"))},
      {QStringLiteral("message"), contactMessageController->text()},
      {QStringLiteral("userID"), prefs.textOf(QStringLiteral("id"))},
      {QStringLiteral("userName"), name.section(QLatin1Char(' '), 0, 0)},
      {QStringLiteral("type"), type},
  };
  const auto answer =
      co_await CrudUpdate().postData(QStringLiteral("/API/contact/contactus.php"), fields);
  if (!isLive() || !answer || !isSuccess(*answer)) {
    co_return;  // the dialog stays open; a failed request has shown its snackbar
  }
  if (closeContactDialog) {
    closeContactDialog();
  }
  dialogWithoutBtn(QStringLiteral("Success"),
                   QStringLiteral("The %1 has been sent successfully.").arg(type),
                   DialogType::success);
  contactMessageController->clear();
  contactTypeController->clear();
}

QCoro::Task<> HomePageCon::signOut() {
  auto self = this->self<HomePageCon>();
  endAccountSession(*service, {"MyBox", "item"});
  co_return;
}

QString HomePageCon::productDescription() {
  return QStringLiteral("A reporting and data-analysis companion for medical representatives.");
}

QString HomePageCon::shareText() {
  // The card's description, read after "Kestalon is".
  QString description = productDescription();
  description[0] = description[0].toLower();
  return QStringLiteral("Kestalon is ") + description +
         QStringLiteral("\nDownload it and enjoy the benefits of all its features.\n\n") +
         DeploymentSettings::instance().webSite();
}

QVariantMap HomePageCon::placeholderAnnouncement() {
  return {{QStringLiteral("ann_title"), kNoAnnouncements},
          {QStringLiteral("ann_description"), QStringLiteral("Everything is fine")},
          {QStringLiteral("ann_deadline"), kNoAnnouncements},
          {QStringLiteral("ann_by"), kNoAnnouncements},
          {QStringLiteral("ann_for"), kNoAnnouncements}};
}

bool HomePageCon::isPlaceholder(const QVariantMap& row) {
  return row.value(QStringLiteral("ann_title")).toString() == kNoAnnouncements;
}
