// Local data belongs to its account: H.R.'s notes, tasks, reminder,
// downloaded files and files waiting to be sent leave with H.R.'s sign-out,
// a representative who signs in on the same computer through the sign-in
// screen sees none of them on the notes and task screens, and H.R. finds all
// of them again at the next sign-in, the reminder armed again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "control/auth/account_data.h"
#include "control/auth/sign_out.h"
#include "fake_sntp.h"
#include "file_mode.h"
#include "model/function/download_and_open.h"
#include "note_fixture.h"
#include "services/account_files.h"
#include "services/outgoing_files.h"
#include "state/file_opener.h"
#include "task_fixture.h"
#include "view/note_task/note_card.h"
#include "view/note_task/task_card.h"
#include "widgets/event_calendar.h"

namespace {

const char* kSignIn = "/API/auth/new_sign_in.php";
const QByteArray kPdf = QByteArrayLiteral("%PDF-1.4\n% an invoice\n");

QJsonObject signedIn(int id, const QString& name, const QString& email, const QString& rule) {
  const QJsonObject row{{"users_id", id},
                        {"users_name", name},
                        {"users_position", "x"},
                        {"users_zone", "البصرة"},
                        {"users_email", email},
                        {"users_rule", rule},
                        {"users_company", "DemoPharma"}};
  return QJsonObject{{"status", "success"}, {"data", QJsonArray{row}}};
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

  // Signs in through the sign-in screen as the backend's row says.
  void signInAs(const QJsonObject& answer, const QString& email) {
    ASSERT_EQ(navigator_->currentRoute(), "/SignIn");
    backend_.answerJson(kSignIn, answer);
    QWidget* page = navigator_->topPage();
    auto* button = page->findChild<BusyButton*>("signIn");
    auto* emailField = page->findChild<QLineEdit*>("email");
    auto* passwordField = page->findChild<QLineEdit*>("password");
    ASSERT_TRUE(emailField && passwordField && button);
    QTest::keyClicks(emailField, email);
    QTest::keyClicks(passwordField, "Demo-2026");
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/home"; }));
  }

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

  FakeSntp sntp_;
  QString savedServer_;
};

TEST_F(AccountDataTest, ANextAccountSeesNoneOfTheFormerOnesDataAndTheFormerFindsAllAgain) {
  // H.R.'s data.
  storeNote("Confidential", "raise for Ali 12 percent.");
  const QDateTime start(QDate(2026, 3, 10), QTime(10, 0));
  storeTask(41, "Review salaries", start);
  awaitTask(NotificationService::instance().showScheduledNotification(start, 41, "Review salaries",
                                                                      "notes"));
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
  const QStringList hrFiles{documents() + "/inv_9.pdf", documents() + "/12/inv_9.pdf",
                            outgoingFolder() + "/feedback-4711.pdf"};
  const QStringList hrSees{"task Review salaries", "note Confidential raise for Ali 12 percent."};
  EXPECT_EQ(shownNotesAndTasks(), hrSees);

  endAccountSession(myService(), {"MyBox", "item"});
  for (const QString& file : hrFiles) {
    EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
  }
  const QString hrFolder = accountFolder(accountKey("DemoPharma", "3"));
  EXPECT_EQ(fileMode(QFileInfo(hrFolder).absolutePath()), 0700);
  EXPECT_EQ(fileMode(hrFolder), 0700);

  signInAs(signedIn(15, "Rana Haddad", "rep@kestalon.demo", "0"), "rep@kestalon.demo");
  EXPECT_EQ(shownNotesAndTasks(), QStringList{"No Notes Yet"});
  EXPECT_TRUE(pendingIds().isEmpty());
  advance(24 * 60);
  EXPECT_TRUE(shown_.isEmpty()) << shown_.join(", ").toStdString();
  EXPECT_TRUE(keptDownloads().isEmpty());
  EXPECT_TRUE(QDir(outgoingFolder()).isEmpty(QDir::Files | QDir::Hidden | QDir::System));
  // The representative's own note goes with the representative.
  storeNote("Rep's own", "visit list");

  endAccountSession(myService(), {"MyBox", "item"});
  now_ = taskNow();
  signInAs(signedIn(3, "Hala Rami", "hr@kestalon.demo", "2"), "hr@kestalon.demo");
  EXPECT_EQ(shownNotesAndTasks(), hrSees);
  EXPECT_EQ(pendingIds(), QList<int>{41});
  for (const QString& file : hrFiles) {
    EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
  }
  EXPECT_EQ(keptDownloads(), (QStringList{"inv_9.pdf", "12/inv_9.pdf"}));
  advance(19);
  EXPECT_EQ(shown_, QStringList{"Review salaries: notes"});
}

// Boxes from before accounts kept their own belong to the first account that
// signs in; a box opened while data moves is open again afterwards.
TEST_F(AccountDataTest, DataFromBeforeBelongsToTheFirstAccountThatSignsIn) {
  prefs().clear();
  storeNote("Older note", "");
  storeTask(5, "Older task", QDateTime(QDate(2026, 3, 10), QTime(11, 0)));
  navigator_->replaceAll("/SignIn");
  signInAs(signedIn(15, "Rana Haddad", "rep@kestalon.demo", "0"), "rep@kestalon.demo");
  EXPECT_EQ(shownNotesAndTasks(), (QStringList{"task Older task", "note Older note"}));

  endAccountSession(myService(), {"MyBox", "item"});
  EXPECT_TRUE(vesko::Vesko().isBoxOpen(NoteController::kBoxName));
  EXPECT_TRUE(NoteController::openNoteBox()->isEmpty());
  EXPECT_TRUE(taskBox()->isEmpty());
  signInAs(signedIn(15, "Rana Haddad", "rep@kestalon.demo", "0"), "rep@kestalon.demo");
  EXPECT_EQ(NoteController::openNoteBox()->length(), 1u);
  EXPECT_EQ(storedIds(), QList<qint64>{5});
}

// The account's folder is named by a digest of its identity: nothing the
// backend or a user types reaches the path.
TEST(AccountKey, IsADigestOfTheWholeIdentity) {
  const QString key = accountKey("../../x", "1/..");
  EXPECT_EQ(key.size(), 32);
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]+$").match(key).hasMatch());
  EXPECT_NE(accountKey("ab", "c"), accountKey("a", "bc"));
  EXPECT_EQ(accountKey("DemoPharma", "3"), accountKey("DemoPharma", "3"));
  EXPECT_TRUE(accountKey("DemoPharma", "").isEmpty());
}

}  // namespace
