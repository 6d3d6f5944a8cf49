// Local data belongs to its account: H.R.'s notes, tasks, reminders, banners,
// downloaded files and files waiting to be sent leave with H.R.'s sign-out or
// account deletion, or at the next start when the process ended before the
// preferences said who is signed in; a representative who signs in on the
// same computer through the sign-in screen sees none of them, and H.R. finds
// all of them again at the next sign-in.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <functional>

#include "control/auth/account_boxes.h"
#include "control/auth/sign_out.h"
#include "control/my_service.h"
#include "fake_sntp.h"
#include "file_mode.h"
#include "model/function/download_and_open.h"
#include "model/function/reminder_banner.h"
#include "note_fixture.h"
#include "recording_notifier.h"
#include "screen_actions.h"
#include "services/account_files.h"
#include "services/deployment_settings.h"
#include "services/outgoing_files.h"
#include "services/preferences.h"
#include "state/file_opener.h"
#include "state/services.h"
#include "task_fixture.h"
#include "temp_home.h"
#include "view/note_task/note_card.h"
#include "view/note_task/task_card.h"
#include "widgets/event_calendar.h"

namespace {

const char* kSignIn = "/API/auth/new_sign_in.php";
const QByteArray kPdf = QByteArrayLiteral("%PDF-1.4\n% an invoice\n");
const Account kHr{"DemoPharma", "3"};

QJsonObject signedIn(const QJsonValue& id,
                     const QString& name,
                     const QString& email,
                     const QString& rule) {
  QJsonObject row{{"users_name", name},   {"users_position", "x"}, {"users_zone", "البصرة"},
                  {"users_email", email}, {"users_rule", rule},    {"users_company", "DemoPharma"}};
  if (!id.isUndefined()) {
    row["users_id"] = id;
  }
  return QJsonObject{{"status", "success"}, {"data", QJsonArray{row}}};
}
QJsonObject hrAnswer() {
  return signedIn(3, "Hala Rami", "hr@kestalon.demo", "2");
}
QJsonObject repAnswer() {
  return signedIn(15, "Rana Haddad", "rep@kestalon.demo", "0");
}

class AccountDataTest : public TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    registerNoteAdapters();
    savedServer_ = DeploymentSettings::instance().timeServer();
    DeploymentSettings::instance().setTimeServer(sntp_.address());
    FileOpener::recordInstead(true);
    FileOpener::clearRecorded();
    // Due reminders show as the window's banners, as where the desktop has
    // no notification service; the titles are recorded too.
    reminders().setFallbackPresenter(
        [this](const QString& title, const QString& body) {
          shown_ << title + ": " + body;
          showReminderBanner(title, body);
        },
        &closeReminderBanners);
    prefs().setString("id", "3");
    prefs().setString("company", "DemoPharma");
    prefs().setBool("logedIn", true);
  }
  void TearDown() override {
    FileOpener::recordInstead(false);
    DeploymentSettings::instance().setTimeServer(savedServer_);
    TaskFixture::TearDown();
  }

  static void storeNote(const std::string& title, const std::string& content) {
    auto note = NoteController::newNote("note");
    note->title = title;
    note->content = content;
    NoteController::openNoteBox()->put(vesko::Key(*note->noteId), note);
  }
  QString documents() const { return QDir(home_.path()).filePath("Documents"); }

  // Types the address and a password into the sign-in screen and presses
  // "Sign in", the backend answering `answer`.
  void pressSignIn(const QJsonObject& answer, const QString& email) {
    ASSERT_EQ(navigator_->currentRoute(), "/SignIn");
    backend_.answerJson(kSignIn, answer);
    QWidget* page = navigator_->topPage();
    // The page goes with the route when the sign-in opens home.
    QPointer<BusyButton> button = page->findChild<BusyButton*>("signIn");
    auto* emailField = page->findChild<QLineEdit*>("email");
    auto* passwordField = page->findChild<QLineEdit*>("password");
    ASSERT_TRUE(emailField && passwordField && button);
    emailField->clear();
    passwordField->clear();
    QTest::keyClicks(emailField, email);
    QTest::keyClicks(passwordField, "Demo-2026");
    const int asked = backend_.requestsTo(kSignIn).size();
    // Presses go unheard while the last attempt's end still shows.
    ASSERT_TRUE(runUntil([&] { return button->state() == BusyButton::State::idle; }));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(requestsReach(kSignIn, asked + 1));
    ASSERT_TRUE(runUntil([&] { return !button || button->state() != BusyButton::State::running; }));
  }
  // Signs in through the sign-in screen as the backend's row says.
  void signInAs(const QJsonObject& answer, const QString& email) {
    pressSignIn(answer, email);
    ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/home"; }))
        << dialogTexts().toStdString();
  }
  void signOut() { endAccountSession(myService(), {"MyBox", "item"}); }

  // The notes and the tasks the tasks-and-notes screen shows, then closes it.
  QStringList shownNotesAndTasks() {
    QStringList shown;
    auto* screen = open<TaskAndNotesView>("/TaskAndNotesView");
    if (!screen) {
      return {"no screen"};
    }
    auto* tasks = qobject_cast<TasksPageView*>(screen->pages()->topPage());
    runUntil([&] { return (tasks = qobject_cast<TasksPageView*>(screen->pages()->topPage())); });
    if (tasks) {
      tasks->calendar()->setDisplayDate(taskNow().date());
      tasks->calendar()->setSelectedDate(taskNow().date());
      QApplication::processEvents();
      for (QWidget* widget : tasks->calendar()->itemWidgets()) {
        if (auto* card = qobject_cast<TaskCard*>(widget)) {
          shown << "task " + card->name();
        }
      }
    }
    QTest::mouseClick(screen->tabBar(), Qt::LeftButton, {}, screen->tabBar()->tabRect(1).center());
    NotesScreen* notes = nullptr;
    runUntil([&] { return (notes = qobject_cast<NotesScreen*>(screen->pages()->topPage())); });
    if (notes) {
      for (NoteCard* card : notes->shownCards()) {
        shown << "note " + card->shownTexts().join(" ");
      }
      if (shown.isEmpty() || !shown.last().startsWith("note")) {
        shown << notes->emptyText()->text();
      }
    }
    backWith();
    runUntil([&] { return navigator_->currentRoute() == "/home"; });
    return shown;
  }

  // The reminders' banners on screen and waiting, by their titles.
  static QStringList banners() {
    QStringList titles;
    for (QWidget* banner : OverlayHost::instance().notices()) {
      titles << banner->findChild<QLabel*>("reminderTitle")->text();
    }
    if (OverlayHost::instance().waitingNotices() > 0) {
      titles << QString("%1 waiting").arg(OverlayHost::instance().waitingNotices());
    }
    return titles;
  }

  // H.R.'s data of every kind: a note, a task with its reminder due at
  // 10:00, two downloads and a file waiting to be sent.
  void storeHrsData() {
    storeNote("Confidential", "raise for Ali 12 percent.");
    const QDateTime start(QDate(2026, 3, 10), QTime(10, 0));
    storeTask(41, "Review salaries", start);
    awaitTask(NotificationService::instance().showScheduledNotification(
        start, 41, "Review salaries", "notes"));
    backend_.answer("/API/upload/drug_store/inv_9.pdf",
                    {.body = kPdf, .contentType = "application/pdf"});
    backend_.answer("/API/upload/feedback/inv_9.pdf",
                    {.body = kPdf, .contentType = "application/pdf"});
    awaitTask(downloadAndOpenFile("/API/upload/drug_store/", "inv_9.pdf", {}, {}));
    awaitTask(downloadAndOpenFile("/API/upload/feedback/", "inv_9.pdf", {}, {}, "12"));
    QString failure;
    auto waiting = createOutgoingFile("feedback-4711.pdf", &failure);
    ASSERT_TRUE(waiting) << failure.toStdString();
    waiting->write(kPdf);
    waiting->close();
  }
  QStringList hrsFiles() const {
    return {documents() + "/inv_9.pdf", documents() + "/12/inv_9.pdf",
            outgoingFolder() + "/feedback-4711.pdf"};
  }
  const QStringList hrSees{"task Review salaries", "note Confidential raise for Ali 12 percent."};

  // Signed in as someone else: none of H.R.'s data shows, and H.R.'s
  // reminder, due meanwhile, fires nowhere.
  void expectNoneOfHrs() {
    EXPECT_EQ(shownNotesAndTasks(), QStringList{"No Notes Yet"});
    EXPECT_TRUE(pendingIds().isEmpty());
    advance(24 * 60);
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join(", ").toStdString();
    EXPECT_EQ(banners(), QStringList());
    for (const QString& file : hrsFiles()) {
      EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    }
    EXPECT_TRUE(accountDownloads().isEmpty());
    EXPECT_TRUE(QDir(outgoingFolder()).isEmpty(QDir::Files | QDir::Hidden | QDir::System));
  }
  // H.R. again: everything is there, the reminder that fell due meanwhile shows.
  void expectAllOfHrs() {
    EXPECT_EQ(shown_, QStringList{"Review salaries: notes"});
    EXPECT_EQ(banners(), QStringList{"Review salaries"});
    EXPECT_EQ(shownNotesAndTasks(), hrSees);
    for (const QString& file : hrsFiles()) {
      EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    }
    EXPECT_EQ(accountDownloads(), (QStringList{"inv_9.pdf", "12/inv_9.pdf"}));
  }

  // The process ends here; the next start finds on disk what it finds, with
  // the preferences file changed by `onDisk` first. Then the splash's choice.
  void nextStart(const std::function<void(const QString& prefsPath)>& onDisk) {
    const QString path = prefs().path();
    ASSERT_TRUE(prefs().flush());
    onDisk(path);
    // What the ended process showed is gone with it.
    OverlayHost::instance().clear();
    navigator_->replaceAll("/SignIn");
    myService().attachPreferences(Preferences::open(path));
    takeAccountDataAtStart(prefs());
    // Then the reminders of the file in place are armed, unless the start-up
    // left them closed.
    if (!reminders().isClosed()) {
      reminders().open(reminders().path());
    }
    const bool logedIn = prefs().getBool("logedIn").value_or(false);
    navigator_->replaceAll(logedIn ? "/home" : "/SignIn");
    runUntil([&] { return navigator_->currentRoute() == (logedIn ? "/home" : "/SignIn"); });
  }

  static QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }

  FakeSntp sntp_;
  QString savedServer_;
};

// The two ways an account leaves the device: its Log Out, and its deletion
// from the profile screen.
enum class Leaving { signOut, deletion };

class AccountLeaves : public AccountDataTest, public ::testing::WithParamInterface<Leaving> {
 protected:
  void leave() {
    if (GetParam() == Leaving::signOut) {
      signOut();
      return;
    }
    QJsonObject row = hrAnswer()["data"][0].toObject();
    backend_.answerJson("/API/users/profile.php",
                        QJsonObject{{"status", "success"}, {"data", QJsonArray{row}}});
    backend_.answerJson("/API/dashbord/deactive.php", QJsonObject{{"status", "success"}});
    QWidget* profile = open<QWidget>("/profile");
    ASSERT_TRUE(profile);
    QAbstractButton* remove = nullptr;
    ASSERT_TRUE(runUntil([&] {
      return (remove = profile->findChild<QAbstractButton*>("deleteAccount")) != nullptr &&
             remove->isEnabled();
    }));
    remove->click();
    ASSERT_TRUE(runUntil([&] {
      return dialogTexts().contains("This action will permanently delete your account.");
    }));
    ASSERT_TRUE(pressDialogButton(navigator_, "Yes"));
    ASSERT_TRUE(dialogShows("Your account has been successfully deleted."));
    EXPECT_EQ(backend_.requestsTo("/API/dashbord/deactive.php").size(), 1);
    backWith();
    ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/SignIn"; }));
  }
};

TEST_P(AccountLeaves, ANextAccountSeesNoneOfTheFormerOnesDataAndTheFormerFindsAllAgain) {
  storeHrsData();
  EXPECT_EQ(shownNotesAndTasks(), hrSees);

  leave();
  for (const QString& file : hrsFiles()) {
    EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
  }
  const QString hrFolder = accountFolder(accountKey(kHr));
  EXPECT_EQ(fileMode(QFileInfo(hrFolder).absolutePath()), 0700);
  EXPECT_EQ(fileMode(hrFolder), 0700);

  signInAs(repAnswer(), "rep@kestalon.demo");
  expectNoneOfHrs();
  // The representative's own note goes with the representative.
  storeNote("Rep's own", "visit list");

  signOut();
  signInAs(hrAnswer(), "hr@kestalon.demo");
  expectAllOfHrs();
}

INSTANTIATE_TEST_SUITE_P(Ways,
                         AccountLeaves,
                         ::testing::Values(Leaving::signOut, Leaving::deletion),
                         [](const ::testing::TestParamInfo<Leaving>& info) {
                           return info.param == Leaving::signOut ? "SignOut" : "Deletion";
                         });

// The ways H.R.'s data could stay in the open with nobody recorded as signed
// in: the process ended between the data's move and the preferences' write,
// the preferences damaged at a start, an account folder that cannot be made.
enum class Edge { signInCutShort, damagedPreferences, folderCannotBeMade };

class AccountEdges : public AccountDataTest, public ::testing::WithParamInterface<Edge> {};

TEST_P(AccountEdges, TheNextAccountSeesNoneOfHrsDataAndHrFindsAllAgain) {
  prefs().clear();
  navigator_->replaceAll("/SignIn");
  signInAs(hrAnswer(), "hr@kestalon.demo");
  storeHrsData();
  ASSERT_EQ(sharedPlaceOwner(), kHr);
  // A start while H.R. is signed in leaves H.R.'s data where it is.
  nextStart([](const QString&) {});
  ASSERT_EQ(navigator_->currentRoute(), "/home");
  ASSERT_EQ(shownNotesAndTasks(), hrSees);

  switch (GetParam()) {
    case Edge::signInCutShort: {
      signOut();
      ASSERT_TRUE(prefs().flush());
      const QByteArray signedOut = bytesOf(prefs().path());
      signInAs(hrAnswer(), "hr@kestalon.demo");
      ASSERT_TRUE(QFileInfo::exists(hrsFiles().first())) << "the data is back";
      // None of the sign-in's preferences reached the disk.
      nextStart([&](const QString& path) { writeBytes(path, signedOut); });
      break;
    }
    case Edge::damagedPreferences:
      nextStart([&](const QString& path) { writeBytes(path, "{\"format\": 1, \"values\": ["); });
      break;
    case Edge::folderCannotBeMade: {
      // A file stands where H.R.'s folder goes.
      const QString hrFolder = accountFolder(accountKey(kHr));
      ASSERT_TRUE(QDir(hrFolder).removeRecursively());
      writeBytes(hrFolder, "in the way");
      signOut();
      EXPECT_EQ(sharedPlaceOwner(), kHr) << "the data is still H.R.'s";
      // Neither at the sign-in screen nor after another start does any of it show.
      advance(24 * 60);
      nextStart([](const QString&) {});
      advance(60);
      EXPECT_TRUE(shown_.isEmpty()) << shown_.join(", ").toStdString();
      pressSignIn(repAnswer(), "rep@kestalon.demo");
      EXPECT_TRUE(dialogShows("cannot be put away now, so no other account can sign in"));
      EXPECT_EQ(navigator_->routeNames().first(), "/SignIn");
      EXPECT_FALSE(prefs().containsKey("id"));
      backWith();
      ASSERT_TRUE(QFile::remove(hrFolder));
      break;
    }
  }
  EXPECT_EQ(navigator_->currentRoute(), "/SignIn");
  // Nothing of H.R.'s fires at the sign-in screen either.
  advance(60);
  EXPECT_TRUE(shown_.isEmpty()) << shown_.join(", ").toStdString();

  signInAs(repAnswer(), "rep@kestalon.demo");
  expectNoneOfHrs();
  storeNote("Rep's own", "visit list");
  signOut();

  now_ = taskNow().addSecs(3600);
  signInAs(hrAnswer(), "hr@kestalon.demo");
  expectAllOfHrs();
}

INSTANTIATE_TEST_SUITE_P(Ways,
                         AccountEdges,
                         ::testing::Values(Edge::signInCutShort,
                                           Edge::damagedPreferences,
                                           Edge::folderCannotBeMade),
                         [](const ::testing::TestParamInfo<Edge>& info) {
                           switch (info.param) {
                             case Edge::signInCutShort:
                               return "SignInCutShort";
                             case Edge::damagedPreferences:
                               return "DamagedPreferences";
                             case Edge::folderCannotBeMade:
                               return "FolderCannotBeMade";
                           }
                           return "";
                         });

// An owner record that names nobody (damaged on the disk) hands its data to
// no account: it is kept aside, out of every account's sight.
TEST_F(AccountDataTest, ADamagedOwnerRecordHandsItsDataToNobody) {
  prefs().clear();
  navigator_->replaceAll("/SignIn");
  signInAs(hrAnswer(), "hr@kestalon.demo");
  storeHrsData();
  const QString record =
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/owner.json";
  ASSERT_TRUE(QFileInfo::exists(record));
  nextStart([&](const QString& path) {
    writeBytes(path, "{\"format\": 1, \"values\": [");
    writeBytes(record, "{\"company\": \"DemoPha");
  });
  EXPECT_TRUE(QFileInfo::exists(record + ".damaged"));
  signInAs(repAnswer(), "rep@kestalon.demo");
  expectNoneOfHrs();
  EXPECT_FALSE(QDir(accountFolder("unclaimed")).isEmpty());
}

// An answer whose row has no usable users_id signs nobody in: the request
// client's message, no preference written and nothing of the shared place
// taken, which stays as it was for the next account.
TEST_F(AccountDataTest, AnAnswerWithoutAUsableIdSignsNobodyIn) {
  prefs().clear();
  storeNote("Older note", "");
  navigator_->replaceAll("/SignIn");
  const struct {
    const char* what;
    QJsonValue id;
  } cases[] = {
      {"no users_id", QJsonValue(QJsonValue::Undefined)},
      {"an empty one", ""},
      {"a JSON null", QJsonValue::Null},
      {"the text null", "null"},
  };
  for (const auto& c : cases) {
    OverlayHost::instance().clear();
    pressSignIn(signedIn(c.id, "Nobody", "x@kestalon.demo", "0"), "x@kestalon.demo");
    EXPECT_TRUE(runUntil([] {
      return snackMessage() == "An unexpected error occurred. Please try again later.";
    })) << c.what;
    EXPECT_EQ(navigator_->routeNames(), QStringList{"/SignIn"}) << c.what;
    EXPECT_TRUE(prefs().getKeys().isEmpty()) << c.what;
    EXPECT_FALSE(sharedPlaceOwner()) << c.what;
    EXPECT_FALSE(QFileInfo::exists(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/accounts"))
        << c.what;
  }
  // The note from before is still the first real account's.
  signInAs(repAnswer(), "rep@kestalon.demo");
  EXPECT_EQ(shownNotesAndTasks(), QStringList{"note Older note"});
}

// Twelve of H.R.'s reminders fall due at once, some shown and some waiting
// for room, as banners or as desktop notices: at sign-out all go, and the
// next session shows none of them.
TEST_F(AccountDataTest, TheFormerAccountsBannersAndNoticesGoAtSignOut) {
  for (const bool desktop : {false, true}) {
    SCOPED_TRACE(desktop ? "desktop notices" : "banners");
    RecordingNotifier notifier(desktop);
    prefs().setString("id", "3");
    prefs().setString("company", "DemoPharma");
    prefs().setBool("logedIn", true);
    now_ = taskNow();
    for (int i = 0; i < 12; ++i) {
      reminders().schedule({100 + i, now_.addSecs(60), QString("H.R. task %1").arg(i), "pay"});
    }
    advance(2);
    if (desktop) {
      EXPECT_EQ(notifier.shown(), 12u);
      EXPECT_EQ(banners(), QStringList());
    } else {
      EXPECT_GE(OverlayHost::instance().notices().size(), 5);
      EXPECT_GT(OverlayHost::instance().waitingNotices(), 0);
    }

    signOut();
    EXPECT_EQ(banners(), QStringList());
    EXPECT_EQ(notifier.shown(), 0u);
    signInAs(repAnswer(), "rep@kestalon.demo");
    advance(60);
    runFor(50);
    EXPECT_EQ(banners(), QStringList());
    EXPECT_EQ(notifier.shown(), 0u);
    signOut();
  }
}

// Boxes from before accounts kept their own belong to the first account that
// signs in; a box opened while data moves is open again afterwards.
TEST_F(AccountDataTest, DataFromBeforeBelongsToTheFirstAccountThatSignsIn) {
  prefs().clear();
  storeNote("Older note", "");
  storeTask(5, "Older task", QDateTime(QDate(2026, 3, 10), QTime(11, 0)));
  navigator_->replaceAll("/SignIn");
  signInAs(repAnswer(), "rep@kestalon.demo");
  EXPECT_EQ(shownNotesAndTasks(), (QStringList{"task Older task", "note Older note"}));
  EXPECT_EQ(sharedPlaceOwner(), (Account{"DemoPharma", "15"}));

  signOut();
  EXPECT_FALSE(sharedPlaceOwner());
  EXPECT_TRUE(vesko::Vesko().isBoxOpen(NoteController::kBoxName));
  EXPECT_TRUE(NoteController::openNoteBox()->isEmpty());
  EXPECT_TRUE(taskBox()->isEmpty());
  signInAs(repAnswer(), "rep@kestalon.demo");
  EXPECT_EQ(NoteController::openNoteBox()->length(), 1u);
  EXPECT_EQ(storedIds(), QList<qint64>{5});
}

// Two starts racing: the second instance cannot lock the store's first box
// and ends there, before it moves anything of the first one's account.
TEST(AccountDataAtStart, ASecondInstanceMovesNothing) {
  TempHome home;
  Services::instance().reset();
  const QString documents = QDir(home.path()).filePath("Documents");
  ASSERT_TRUE(takeSharedPlace(kHr, AccountBoxes{}).isEmpty());
  ASSERT_TRUE(QDir().mkpath(documents));
  const QByteArray notes = "H.R.'s notes";
  {
    QFile box(documents + "/notebox.vesko");
    ASSERT_TRUE(box.open(QIODevice::WriteOnly));
    box.write(notes);
  }
  {
    // The second start finds another account signed in.
    auto stored = Preferences::open(Preferences::defaultPath());
    stored->setString("id", "15");
    stored->setString("company", "DemoPharma");
    stored->setBool("logedIn", true);
    ASSERT_TRUE(stored->flush());
  }
  vesko::VeskoImpl first;
  first.init(documents.toStdString());
  first.openBox<vesko::Value>("MyBox");

  EXPECT_THROW(awaitTask(initializeApp()), std::exception);
  EXPECT_EQ(sharedPlaceOwner(), kHr);
  QFile box(documents + "/notebox.vesko");
  ASSERT_TRUE(box.open(QIODevice::ReadOnly));
  EXPECT_EQ(box.readAll(), notes);
  Services::instance().reset();
}

// The account's folder is named by a digest of its identity: nothing the
// backend or a user types reaches the path.
TEST(AccountKey, IsADigestOfTheWholeIdentity) {
  const QString key = accountKey({"../../x", "1/.."});
  EXPECT_EQ(key.size(), 32);
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]+$").match(key).hasMatch());
  EXPECT_NE(accountKey({"ab", "c"}), accountKey({"a", "bc"}));
  EXPECT_EQ(accountKey(kHr), accountKey(kHr));
  for (const char* id : {"", " ", "null"}) {
    EXPECT_FALSE(isUsableAccountId(id)) << id;
  }
  EXPECT_TRUE(isUsableAccountId("0"));
}

}  // namespace
