// Feedback against the fake backend: the like lists, the like toggle and its
// failures, the attachments' download and open, and the form's saves with
// and without a PDF made from pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QTabBar>
#include <algorithm>
#include <functional>
#include <optional>

#include "card_taps.h"
#include "control/auth/sign_out.h"
#include "control/crud_error.h"
#include "control/feedback/feedback_form_con.h"
#include "control/feedback/feedback_user_view_con.h"
#include "control/feedback/feedback_view_con.h"
#include "fake_sntp.h"
#include "huge_picture.h"
#include "model/class/daily_report_model.h"
#include "model/class/export_model.h"
#include "model/class/feedback_model.h"
#include "model/class/needs_model.h"
#include "model/class/training_data_model.h"
#include "model/dashbord/dashbord_model.h"
#include "model/design/custom_drop_menu.h"
#include "model/function/download_and_open.h"
#include "model/function/images_pdf.h"
#include "model/survey/surveymodel.h"
#include "pdf_pages.h"
#include "picture_files.h"
#include "qt_messages.h"
#include "screen_fixture.h"
#include "services/outgoing_files.h"
#include "team_services_fixture.h"
#include "view/feedback/feedback_card.h"
#include "view/feedback/feedback_form.h"
#include "view/feedback/feedback_list_frame.h"
#include "view/feedback/feedback_start.h"
#include "view/feedback/feedback_user_view.h"
#include "view/feedback/feedback_view.h"
#include "view/feedback/feedback_widget.h"
#include "widgets/card_list.h"

namespace {

// The fake backend files answers and logged requests under these exact paths, so each one must be
// spelled just as the controllers request it, odd spellings included. A path changed here alone
// leaves the answer unused and the request lists empty.
constexpr const char* kFeedbackList = "/API/feedback/feedback_view.php";
constexpr const char* kFeedbackLike = "/API/feedback/toggle_like.php";
constexpr const char* kFeedbackInsert = "/API/feedback/feedback_insert.php";
constexpr const char* kFeedbackUpdate = "/API/feedback/update_feedback.php";
constexpr const char* kFeedbackNotify = "/API/notification/send_notfication.php";

// The like count is derived from the names so that the two agree: "a,u1" holds one comma and gives
// 2. The empty list needs its own branch, since no comma plus one would count a like that nobody
// gave.
QJsonObject feedbackRow(qint64 id, const QString& likeBy, const QString& attachment = "") {
  return QJsonObject{{"feedback_id", id},
                     {"feedback_timestamp", "2026-11-02 09:15:00"},
                     {"feedback_categories", "Doctor Complaining"},
                     {"feedback_message", "The new pack is missing"},
                     {"feedback_attachment", attachment},
                     {"feedback_by", "Rana"},
                     {"feedback_by_id", 15},
                     {"feedback_like", likeBy.isEmpty() ? 0 : int(likeBy.count(',') + 1)},
                     {"feedback_like_by", likeBy}};
}

// An empty array still goes out with the status "success". openOwn(rows) relies on that: it opens
// the start screen with no rows for all users and goes on only if that list was found.
QJsonObject feedbackAnswer(const QJsonArray& rows) {
  return QJsonObject{{"status", "success"}, {"data", rows}};
}

// The third argument of toggledLikeBy is the state before the toggle: false appends the name at
// the end, true takes it out. In "a,u1,b,u1" the name stands twice and both go, leaving "a,b,u1"'s
// counterpart without it, "a,b", only when the list had no later "u1" to keep.
TEST(FeedbackLikesTest, LikeListsChangeByExactNames) {
  struct Case {
    QString likeBy;
    bool liked;
    QString after;
  };
  const Case cases[] = {
      {"", false, "u1"},
      {"a,u1,b,u1", true, "a,b,u1"},
      {"u1", true, ""},
      {"a,b", false, "a,b,u1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toggledLikeBy(c.likeBy, "u1", c.liked), c.after) << c.likeBy.toStdString();
  }
  // A name counts only as a whole entry between commas, with the same case and no spaces trimmed:
  // "U1", " u1" and "u1 " are other users, while "a,u1" holds u1 as its second entry.
  const struct {
    QString likeBy;
    bool counts;
  } likes[] = {{"U1", false}, {" u1", false}, {"u1 ", false}, {"a,u1", true}, {"", false}};
  for (const auto& like : likes) {
    FeedbackModel model;
    model.feedbackLikeBy = like.likeBy;
    EXPECT_EQ(model.isLikedByUser("u1"), like.counts) << like.likeBy.toStdString();
  }
}

// The time stamp is read as the wall time the form wrote, whatever the zone:
// the card shows it as written and toJson gives it back as ISO text.
TEST(FeedbackLikesTest, TimeStampsReadAsWritten) {
  // The shown text stops at the seconds, while the ISO text always carries three digits of
  // milliseconds: 10:11:12.500Z shows as 10:11:12 and is given back as 10:11:12.500. The refused
  // rows are a day that does not exist, a word, an offset of 25 hours, two zones in a row and a
  // zone on a date without a time.
  const struct {
    const char* text;
    const char* shown;  // null: the row is refused
    const char* iso;
  } cases[] = {
      {"2026-11-02 09:15:00", "2026-11-02 09:15:00", "2026-11-02T09:15:00.000"},
      {"2026-11-02T09:15:07.250", "2026-11-02 09:15:07", "2026-11-02T09:15:07.250"},
      // The hour a spring clock change skips in many zones is still a time written.
      {"2026-03-29 02:30:00", "2026-03-29 02:30:00", "2026-03-29T02:30:00.000"},
      // A zone is passed over: the wall time written, as ever.
      {"2026-12-17 10:11:12Z", "2026-12-17 10:11:12", "2026-12-17T10:11:12.000"},
      {"2026-12-17T10:11:12+03:00", "2026-12-17 10:11:12", "2026-12-17T10:11:12.000"},
      {"2026-12-17T10:11:12.500Z", "2026-12-17 10:11:12", "2026-12-17T10:11:12.500"},
      {"2026-12-17T10:11:12-0430", "2026-12-17 10:11:12", "2026-12-17T10:11:12.000"},
      {"2026-02-30 10:00:00", nullptr, nullptr},
      {"yesterday", nullptr, nullptr},
      {"2026-12-17T10:11:12+25:00", nullptr, nullptr},
      {"2026-12-17T10:11:12Z+03:00", nullptr, nullptr},
      {"2026-12-17Z", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QJsonObject row = feedbackRow(1, "");
    row["feedback_timestamp"] = c.text;
    // Bad text is refused while the row is parsed, so the check is on fromJson throwing a
    // RequestError. There is no model to ask for its text afterwards, hence the early continue.
    if (!c.shown) {
      EXPECT_THROW(FeedbackModel::fromJson(row), RequestError);
      continue;
    }
    const FeedbackModel model = FeedbackModel::fromJson(row);
    EXPECT_EQ(feedbackTimeText(model), QString::fromLatin1(c.shown));
    EXPECT_EQ(model.toJson()["feedback_timestamp"].toString(), QString::fromLatin1(c.iso));
  }
  // A null stamp differs from an unreadable one: the row is accepted and the card has an empty
  // time. QString() compares equal to any empty string, so the check does not tell a null string
  // from an empty one.
  QJsonObject absent = feedbackRow(1, "");
  absent["feedback_timestamp"] = QJsonValue::Null;
  EXPECT_EQ(feedbackTimeText(FeedbackModel::fromJson(absent)), QString());
}

// Every record that reads a date and time from the backend reads a stamp
// with a zone, a fraction or both, and where it keeps the time, keeps the
// wall time written: one such row made a whole list unreadable.
TEST(BackendTimeStamps, EveryRecordReadsEveryFormOfStamp) {
  using Read = std::function<std::optional<QString>(const QString& stamp)>;
  // Formatting to whole seconds drops the fraction, so the stamps with .5 and .500 can be held
  // against the same text as those without. Date and time come in separately because the feedback
  // record keeps them as two members, where the other records are asked for them by a call.
  const auto wall = [](const QDate& date, const QTime& time) {
    return date.toString(Qt::ISODate) + " " + time.toString("HH:mm:ss");
  };
  const struct {
    const char* record;
    Read read;  // the wall time kept, nothing where the record keeps none
  } records[] = {
      {"feedback",
       [&](const QString& stamp) -> std::optional<QString> {
         QJsonObject row = feedbackRow(1, "");
         row["feedback_timestamp"] = stamp;
         const auto moment = FeedbackModel::fromJson(row).feedbackTimestamp;
         return wall(moment->date, moment->time);
       }},
      {"needs request",
       [&](const QString& stamp) -> std::optional<QString> {
         const auto moment =
             NeedsModel::fromJson({{"notification_timestamp", stamp}}).notificationTimestamp;
         return wall(moment->date(), moment->time());
       }},
      {"daily report",
       [&](const QString& stamp) -> std::optional<QString> {
         const auto moment =
             DailyReportModel::fromJson({{"report_timestamp", stamp}}).reportTimestamp;
         return wall(moment->date(), moment->time());
       }},
      {"doctor",
       [&](const QString& stamp) -> std::optional<QString> {
         // The result is thrown away on purpose of the check: this record has no time to compare,
         // so the case fails only if reading the stamp throws.
         SurveyModel::fromJson({{"survey_creation", stamp}});
         return std::nullopt;
       }},
      {"training",
       [&](const QString& stamp) -> std::optional<QString> {
         const QJsonObject row{{"training_id", 1},
                               {"training_user_id", 2},
                               {"training_timestamp", stamp},
                               {"training_date", "2026-12-17"},
                               {"training_name", "Intro"},
                               {"training_zone", "Basra"},
                               {"training_product", "X"},
                               {"training_type", "Online"},
                               {"training_evaluation", 3},
                               {"training_trainer", "Ali"}};
         const QDateTime moment = TrainingDataModel::fromJson(row).trainingTimestamp;
         return wall(moment.date(), moment.time());
       }},
      {"exported invoice",
       [&](const QString& stamp) -> std::optional<QString> {
         const auto moment = ExportModel::fromJson({{"invoice_timestamp", stamp}}).invoiceTimestamp;
         return wall(moment->date(), moment->time());
       }},
      {"user account",
       [&](const QString& stamp) -> std::optional<QString> {
         // Here the stamp must be kept, but which moment was kept is not compared. Returning
         // nothing makes the loop below skip its comparison.
         EXPECT_TRUE(DashbordModel::fromJson({{"users_creation", stamp}}).usersCreation);
         return std::nullopt;
       }},
  };
  // All six forms carry the same wall time, 10:11:12, so one expected text serves them all. A
  // reader that converted +03:00 to UTC would keep 07:11:12 and fail the comparison.
  const char* const stamps[] = {"2026-12-17 10:11:12",      "2026-12-17T10:11:12",
                                "2026-12-17 10:11:12Z",     "2026-12-17T10:11:12+03:00",
                                "2026-12-17T10:11:12.500Z", "2026-12-17T10:11:12.5+03:00"};
  for (const auto& r : records) {
    for (const char* stamp : stamps) {
      SCOPED_TRACE(std::string(r.record) + " " + stamp);
      // An exception that left the test body would end the test at the first refused stamp. Caught
      // here, it becomes a failure of this one pair of record and stamp, and the remaining pairs
      // are still read.
      try {
        const std::optional<QString> kept = r.read(QString::fromLatin1(stamp));
        if (kept) {
          EXPECT_EQ(*kept, "2026-12-17 10:11:12");
        }
      } catch (const std::exception& error) {
        ADD_FAILURE() << "refused: " << error.what();
      }
    }
  }
}

// Base of the feedback tests: the signed-in user is u1, and the start screen with its two lists is
// opened through the helpers. The helpers record a failure and return null when a widget is
// missing, so a test must check the pointer with an ASSERT before using it.
class FeedbackTest : public TeamServicesTest {
 protected:
  void SetUp() override {
    TeamServicesTest::SetUp();
    // This name is what the requests carry as feedbackLikeBy and userName, and what decides
    // whether a row counts as liked by the user. Rows in the tests therefore use "u1" for the
    // user's own like and "a" or "b" for others.
    prefs().setString("username", "u1");
    backend_.answerJson(kFeedbackNotify, QJsonObject{{"status", "success"}});
  }
  QStringList standIns() const override { return {"/home", "/FeedbackForm"}; }

  // The answer is set before the screen opens, since opening it loads the list. The function also
  // points start_ and all_ at the new screen, which openOwn() and the tests use afterwards. The
  // returned controller is borrowed, so the caller must not delete it.
  FeedbackViewCon* openAll(const QJsonArray& rows) {
    backend_.answerJson(kFeedbackList, feedbackAnswer(rows));
    start_ = open<FeedbackStart>("/FeedbackStart");
    all_ = start_ ? start_->findChild<FeedbackView*>() : nullptr;
    if (!all_) {
      ADD_FAILURE() << "no feedback list";
      return nullptr;
    }
    EXPECT_TRUE(shows(all_->status(), StatusRequest::success));
    return all_->controller().get();
  }
  // The own list of the start screen opened last, its tab chosen by a click,
  // once it has loaded.
  FeedbackUserView* openOwn() {
    // openAll has to come first, because the tabs are looked up in start_. If it has not run or
    // has failed, start_ is null and the helper reports the missing tabs instead of dereferencing
    // it.
    auto* tabs = start_ ? start_->findChild<QTabBar*>() : nullptr;
    if (!tabs) {
      ADD_FAILURE() << "no tabs";
      return nullptr;
    }
    clickInWindow(tabs, tabs->tabRect(1).center());
    FeedbackUserView* own = nullptr;
    // The own view is looked up again on each turn because it may not exist until its tab has been
    // chosen. The predicate stores what it finds in `own`; if the wait runs out, that stays null,
    // the expectation below fails and the caller gets null.
    runUntil([&] { return (own = start_->findChild<FeedbackUserView*>()) != nullptr; });
    EXPECT_TRUE(own && shows(own->status(), StatusRequest::success));
    return own;
  }
  // The list may have no card for a row out of view, so the row is scrolled to and its card
  // awaited. The result is null if no card came or if it is of another class, as qobject_cast
  // passes null through. Callers ask anew after scrolling or resizing instead of holding on to an
  // old card.
  static FeedbackCard* cardOf(CardList* list, int row) {
    list->scrollToRow(row);
    runUntil([&] { return list->cardForRow(row) != nullptr; });
    return qobject_cast<FeedbackCard*>(list->cardForRow(row));
  }

  // The own feedback of `rows`, on a start screen opened for it.
  FeedbackUserView* openOwn(const QJsonArray& rows) {
    // The own list has its own path, whose answer must be in place before the tab is clicked. The
    // list of all feedback is opened empty, so the cards a test finds belong to the own list.
    backend_.answerJson("/API/feedback/feedback_view_user.php", feedbackAnswer(rows));
    return openAll({}) ? openOwn() : nullptr;
  }

  // Both point into the start screen opened last and own nothing. They are null until openAll has
  // run, and a second openAll redirects them to the new screen.
  FeedbackStart* start_ = nullptr;
  FeedbackView* all_ = nullptr;
};

TEST_F(FeedbackTest, LikeChangesTheRecordARefusalOrNoAnswerLeavesIt) {
  // The two rows start in opposite states: u1 has not liked row 1, so toggling it sends a like,
  // and has liked row 2, so toggling it sends like=-1. Ids count from 1, while the feedback list
  // is indexed from 0.
  FeedbackViewCon* con = openAll({feedbackRow(1, "a"), feedbackRow(2, "u1")});
  ASSERT_NE(con, nullptr);
  backend_.enqueue(kFeedbackLike, {200, R"({"status":"success"})"});
  detach(con->toggleLike(1));
  // No event loop has run since detach, so the busy mark must be set before the coroutine first
  // waits. It is cleared once the request has ended, which makes it the signal to wait for before
  // reading the record.
  EXPECT_TRUE(con->isLiking(1));
  ASSERT_TRUE(runUntil([&] { return !con->isLiking(1); }));
  // The record changes once the backend agrees: the names go from "a" to "a,u1" and the count from
  // 1 to 2. The body sent names only the user who toggles, not the whole list.
  EXPECT_EQ(con->feedback[0].feedbackLikeBy, "a,u1");
  EXPECT_EQ(con->feedback[0].feedbackLike, 2);
  EXPECT_EQ(bodiesTo(kFeedbackLike).value(0),
            "dbName=DemoPharma&like=1&feedbackID=1&feedbackLikeBy=u1");

  // A refusal comes with HTTP status 200 and says "fail" in its JSON, so the controller has to
  // look at the body and not just at the HTTP status.
  backend_.enqueue(kFeedbackLike, {200, R"({"status":"fail"})"});
  detach(con->toggleLike(2));
  ASSERT_TRUE(runUntil([&] { return !con->isLiking(2); }));
  EXPECT_EQ(snackMessage(), "Failed to like feedback, Please try again later");
  EXPECT_EQ(con->feedback[1].feedbackLikeBy, "u1");
  EXPECT_TRUE(bodiesTo(kFeedbackLike).value(1).contains("like=-1"));
  OverlayHost::instance().clear();

  // Here no answer comes at all. The busy mark must still be cleared, or the wait below runs out,
  // and both the names and the count must stay as they were.
  backend_.drop(kFeedbackLike);
  detach(con->toggleLike(2));
  ASSERT_TRUE(runUntil([&] { return !con->isLiking(2); }));
  EXPECT_EQ(con->feedback[1].feedbackLikeBy, "u1");
  EXPECT_EQ(con->feedback[1].feedbackLike, 1);
}

class FeedbackDownloadTest : public FeedbackTest {
 protected:
  static QString uploadPath(const QString& name) { return "/API/upload/feedback/" + name; }
  // Runs one download and open; the failure's text, "" on success.
  static QString fetch(const QString& name, const QString& folder = "7") {
    bool done = false;
    QString failure;
    // The coroutine takes everything as parameters and captures nothing: the lambda object dies at
    // the end of this statement while the coroutine may still be suspended, and captures would die
    // with it. Parameters live in the coroutine's own frame. The two results are written through
    // pointers to locals here while runUntil waits below.
    detach([](QString n, QString f, bool* d, QString* e) -> QCoro::Task<> {
      try {
        co_await downloadAndOpenFile("/API/upload/feedback/", n, {}, {}, f);
      } catch (const std::exception& error) {
        *e = QString::fromUtf8(error.what());
        // An empty text means success to the callers, so an exception without a message must be
        // given some text, or a failed download would pass as a good one.
        if (e->isEmpty()) {
          *e = "failed";
        }
      }
      *d = true;
    }(name, folder, &done, &failure));
    EXPECT_TRUE(runUntil([&] { return done; }));
    return failure;
  }
};

TEST_F(FeedbackDownloadTest, NamesThatAreNoPlainPdfAreRefusedBeforeAnyRequest) {
  // The names try a step to the parent folder, both kinds of slash, the bare "..", endings other
  // than .pdf and the empty name. The checks after the loop cover all of them together: a single
  // request or opened file from any name would show there.
  for (const QString name :
       {"../x.pdf", "a/b.pdf", "a\\b.pdf", "..", "x.exe", "planbox.vesko", ""}) {
    EXPECT_FALSE(fetch(name).isEmpty()) << name.toStdString();
  }
  EXPECT_TRUE(backend_.requests().isEmpty());
  EXPECT_TRUE(FileOpener::recorded().isEmpty());
}

TEST_F(FeedbackDownloadTest, AWholeAnswerIsSavedAndOpenedAFailedOneLeavesNoFile) {
  // The "7" in this path is the default folder of fetch, under the Documents folder of the test's
  // own home.
  const QString folder = home_.path() + "/Documents/7/";
  struct Case {
    const char* name;
    FakeBackend::Answer answer;
    bool saved;
  };
  // The two long answers differ only in whether the length is announced, because the copy is made
  // before announceLength is set. Together they check that 300000 bytes arrive whole with and
  // without a known total. The third answer breaks off partway through its body.
  FakeBackend::Answer unannounced{200, "%PDF-1.4\n"};
  unannounced.behaviour = FakeBackend::Behaviour::generated;
  unannounced.generatedBytes = 300000;
  FakeBackend::Answer announced = unannounced;
  announced.announceLength = true;
  FakeBackend::Answer cut{200, QByteArray(200000, 'x')};
  cut.behaviour = FakeBackend::Behaviour::cutBody;
  const Case cases[] = {
      {"Attachment_1.pdf", {200, "%PDF-1.4 one"}, true},
      {"Attachment_2.PDF", announced, true},
      {"Attachment_3.pdf", unannounced, true},
      {"Attachment_4.pdf", {404, "missing"}, false},
      {"Attachment_5.pdf", cut, false},
  };
  for (const Case& c : cases) {
    backend_.answer(uploadPath(c.name), c.answer);
    const QString failure = fetch(c.name);
    // One flag states three outcomes that must agree: no failure text, a file under its final name
    // and an open recorded for exactly that path. The name ending in .PDF shows that the case of
    // the ending does not matter.
    EXPECT_EQ(failure.isEmpty(), c.saved) << c.name << " " << failure.toStdString();
    EXPECT_EQ(QFile::exists(folder + c.name), c.saved) << c.name;
    EXPECT_EQ(FileOpener::recorded().contains(folder + c.name), c.saved) << c.name;
  }
  // The short body "%PDF-1.4 one" is 12 bytes long; the generated ones must have their full 300000
  // bytes, since a file that merely exists could still be cut short.
  EXPECT_EQ(QFile(folder + "Attachment_1.pdf").size(), 12);
  EXPECT_EQ(QFile(folder + "Attachment_2.PDF").size(), 300000);
  EXPECT_EQ(QFile(folder + "Attachment_3.pdf").size(), 300000);
  // The listing is searched for the name as a substring, so a partial file kept under a longer
  // name, such as one with an added ending, would fail this too.
  EXPECT_FALSE(QDir(folder).entryList(QDir::Files).join(",").contains("Attachment_5"));
}

TEST_F(FeedbackDownloadTest, AFileThereOpensWithoutARequestEachFeedbackHasItsOwn) {
  // The backend changes its answer between the calls, so the bytes on disk tell which call wrote
  // them. Folder 2 has no file yet and fetches "second"; the third call finds the file in folder 1
  // and opens it. That makes two requests but three opens, and folder 1 still holds "first".
  backend_.answer(uploadPath("Attachment_9.pdf"), {200, "%PDF-1.4 first"});
  EXPECT_EQ(fetch("Attachment_9.pdf", "1"), "");
  backend_.answer(uploadPath("Attachment_9.pdf"), {200, "%PDF-1.4 second"});
  EXPECT_EQ(fetch("Attachment_9.pdf", "2"), "");
  EXPECT_EQ(fetch("Attachment_9.pdf", "1"), "");
  EXPECT_EQ(backend_.requestsTo(uploadPath("Attachment_9.pdf")).size(), 2);
  QFile first(home_.path() + "/Documents/1/Attachment_9.pdf");
  QFile second(home_.path() + "/Documents/2/Attachment_9.pdf");
  ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
  EXPECT_EQ(first.readAll(), "%PDF-1.4 first");
  EXPECT_EQ(second.readAll(), "%PDF-1.4 second");
  EXPECT_EQ(FileOpener::recorded().size(), 3);
  EXPECT_EQ(FileOpener::recorded().last(), home_.path() + "/Documents/1/Attachment_9.pdf");
}

// Stamps with a zone or a fraction: every row shows, with the time written.
TEST_F(FeedbackTest, StampsWithAZoneShowEveryRow) {
  QJsonArray rows;
  const char* const stamps[] = {"2026-12-17 10:11:12Z", "2026-12-17T10:11:12+03:00",
                                "2026-12-17T10:11:12.500Z"};
  for (int i = 0; i < 3; ++i) {
    QJsonObject row = feedbackRow(i + 1, "");
    row["feedback_timestamp"] = stamps[i];
    rows.append(row);
  }
  ASSERT_NE(openAll(rows), nullptr);
  // All three rows must be in the list before single cards are looked at. The stamp with +03:00
  // must show 10:11:12 like the others, with no shift to another zone.
  ASSERT_EQ(all_->list()->count(), 3);
  for (int row = 0; row < 3; ++row) {
    FeedbackCard* card = cardOf(all_->list(), row);
    ASSERT_NE(card, nullptr) << row;
    EXPECT_TRUE(card->lines().contains("2026-12-17 10:11:12"))
        << card->lines().join(" | ").toStdString();
  }
}

// The user's own files at a download's name are opened as they are, never
// fetched over and never taken away at sign-out; what the program fetched
// itself goes with the account.
TEST_F(FeedbackDownloadTest, TheUsersOwnFilesStayInDocumentsAtSignOut) {
  const QString documents = home_.path() + "/Documents/";
  const struct {
    const char* what;
    QString file;         // under Documents
    // The cases differ in how much the user's file looks like a PDF: one begins as a PDF, one has
    // a byte order mark and a line break before the %PDF signature, and one has no signature at
    // all. All three must be treated alike, so the content cannot be what marks a file as the
    // program's own.
    QByteArray ownBytes;  // empty: none there before, the backend's is fetched
  } cases[] = {
      {"the user's own attachment", "1/Attachment_1.pdf", "%PDF-1.7 my own copy"},
      {"a file of other content", "2/Attachment_2.pdf", "\xef\xbb\xbf\n%PDF-1.4 bytes first"},
      {"an invoice named by its pharmacy", "Al Shifa - Basra.pdf", "notes, no PDF at all"},
      {"a download", "3/Attachment_3.pdf", {}},
  };
  for (const auto& c : cases) {
    if (!c.ownBytes.isEmpty()) {
      ASSERT_TRUE(QDir().mkpath(QFileInfo(documents + c.file).absolutePath()));
      // This QFile goes out of scope at the end of the block, which closes it and writes out its
      // buffer before the program opens the same file.
      QFile own(documents + c.file);
      ASSERT_TRUE(own.open(QIODevice::WriteOnly));
      own.write(c.ownBytes);
    }
    // The backend has an answer ready even for the files that already exist. A needless fetch
    // would therefore succeed and show up in the count of requests or in the changed bytes, not
    // hide behind an error.
    backend_.answer(uploadPath(QFileInfo(c.file).fileName()), {200, "%PDF-1.4 the backend's"});
  }
  FeedbackViewCon* con =
      openAll({feedbackRow(1, "", "Attachment_1.pdf"), feedbackRow(2, "", "Attachment_2.pdf"),
               feedbackRow(3, "", "Attachment_3.pdf")});
  ASSERT_NE(con, nullptr);
  for (int row = 0; row < 3; ++row) {
    FeedbackCard* card = cardOf(all_->list(), row);
    ASSERT_NE(card, nullptr);
    clickInWindow(card->attachmentButton());
    // Each click must lead to one more opened file before the next card is used, and the download
    // flags must be empty again. This keeps the three attachments from overlapping.
    ASSERT_TRUE(runUntil([&] { return FileOpener::recorded().size() == row + 1; })) << row;
    ASSERT_TRUE(runUntil([&] { return con->attachments.downloadFlags.isEmpty(); }));
  }
  // The invoice is no feedback attachment and has no card to click. The empty folder name places
  // it directly in Documents, where its case expects it.
  EXPECT_EQ(fetch("Al Shifa - Basra.pdf", ""), "");
  QStringList opened;
  for (const auto& c : cases) {
    opened << documents + c.file;
  }
  // Both lists are sorted because only the set of opened files matters here: the invoice is third
  // in the table but is opened last.
  std::sort(opened.begin(), opened.end());
  QStringList recorded = FileOpener::recorded();
  std::sort(recorded.begin(), recorded.end());
  EXPECT_EQ(recorded, opened);
  int fetched = 0;
  for (const FakeBackend::Request& request : backend_.requests()) {
    fetched += request.path.startsWith("/API/upload/") ? 1 : 0;
  }
  EXPECT_EQ(fetched, 1) << "only the file that was not there";

  endAccountSession(myService());
  for (const auto& c : cases) {
    QFile file(documents + c.file);
    if (c.ownBytes.isEmpty()) {
      EXPECT_FALSE(file.exists()) << c.what << ": the account's download goes with it";
      continue;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.what;
    EXPECT_EQ(file.readAll(), c.ownBytes) << c.what;
  }
}

class FeedbackFormTest : public FeedbackTest {
 protected:
  QStringList standIns() const override { return {"/home"}; }

  // Without arguments the form opens for new feedback; a map with isEdit and the old values opens
  // it for an edit. Each call opens another form and points form_ at it, so a controller got
  // earlier no longer belongs to form_.
  FeedbackFormCon* openForm(const QVariant& arguments = {}) {
    form_ = open<FeedbackForm>("/FeedbackForm", arguments);
    return form_ ? form_->controller().get() : nullptr;
  }
  // Chooses the category in the form's drop-down, as the user does.
  void chooseCategory(const QString& category) {
    // An ASSERT inside a helper ends only the helper: the test goes on after it, with the failure
    // recorded. The macro also needs a function that returns void.
    ASSERT_TRUE(pickEntry(form_->categoryMenu(), category)) << category.toStdString();
  }
  FeedbackForm* form_ = nullptr;
  // QImage::save picks the format from the ending of the name, so the caller chooses it by naming
  // the file. Files go to the test's home folder and the full path is returned, ready for the file
  // picker.
  QString picture(const QString& name, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = home_.path() + "/" + name;
    EXPECT_TRUE(image.save(path));
    return path;
  }
  static void save(FeedbackFormCon* con) { finish(con->insertFeedback()); }
  // Each part becomes one short text in the order it was sent: "name=value" for a field and
  // "name:fileName" for a file. One list comparison then checks the order, the values and whether
  // a file was sent, leaving the file's bytes out.
  static QStringList partsOf(const FakeBackend::Request& request) {
    QStringList parts;
    for (const FakeBackend::Part& part : request.parts) {
      parts << (part.isFile() ? part.name + ":" + part.fileName
                              : part.name + "=" + QString::fromUtf8(part.data));
    }
    return parts;
  }
};

// The message field stood one line tall; it stands ten, empty or not, and
// grows no further.
TEST_F(FeedbackFormTest, TheMessageFieldStandsTenLinesHigh) {
  openForm();
  auto* field = form_->findChild<QPlainTextEdit*>("feedbackMessageField");
  ASSERT_NE(field, nullptr);
  // The height is measured in lines of the field's own font, so it holds for any font of the test
  // machine. The upper bound leaves less than one line for frame and margins. The last text has 14
  // line breaks, more than the field shows, and must not make it taller.
  const int tenLines = 10 * QFontMetrics(field->font()).lineSpacing();
  for (const QString& text :
       {QString(), QStringLiteral("one\ntwo\nthree"), QStringLiteral("line\n").repeated(14)}) {
    field->setPlainText(text);
    runFor(10);
    EXPECT_GE(field->height(), tenLines) << text.count('\n') << " line breaks";
    EXPECT_LT(field->height(), tenLines + QFontMetrics(field->font()).lineSpacing());
  }
}

TEST_F(FeedbackFormTest, SavesSendTheirFieldsInOrderTheFileOnlyWithAPdf) {
  backend_.answerJson(kFeedbackInsert, QJsonObject{{"status", "success"}});
  backend_.answerJson(kFeedbackUpdate, QJsonObject{{"status", "success"}});
  backend_.setRecordBodies(true);
  // Despite its name this is the path of a PNG. It is what the picker hands over, and the form
  // makes the PDF from it.
  const QString pdf = picture("one.png", {40, 30}, Qt::red);

  // New, without a PDF: the five fields, form-encoded.
  FeedbackFormCon* con = openForm();
  ASSERT_NE(con, nullptr);
  chooseCategory("Doctor Complaining");
  // The message is three spaces, which the form accepts and sends untrimmed, as the end of the
  // body below shows.
  con->message.setText("   ");
  save(con);
  QStringList sent = bodiesTo(kFeedbackInsert);
  ASSERT_EQ(sent.size(), 1);
  // The time stamp in the middle of the body differs from run to run, so only the text before and
  // after it is compared. The two halves still fix the order of the fields.
  EXPECT_TRUE(sent[0].startsWith("dbName=DemoPharma&timestamp=")) << sent[0].toStdString();
  EXPECT_TRUE(sent[0].endsWith("&categories=Doctor Complaining&message=   &userID=7&userName=u1"))
      << sent[0].toStdString();

  // Edit with a PDF: the fields, `attachment` and the part "file".
  con = openForm(QVariantMap{{"isEdit", true},
                             {"feedbackID", "12"},
                             {"categories", "Inside Activity"},
                             {"message", "Old"},
                             {"attachment", "Attachment_7.pdf"}});
  ASSERT_NE(con, nullptr);
  // The picker's answer must be queued before the form asks for pictures, since the pick happens
  // inside the call below.
  FilePicker::answerNextMany({pdf});
  finish(con->pickImagesAndConvertToPdf());
  ASSERT_TRUE(con->preparedPdf.has_value());
  EXPECT_TRUE(con->preparedPdf->startsWith(outgoingFolder() + "/Attachment_"));
  save(con);
  const QList<FakeBackend::Request> updates = backend_.requestsTo(kFeedbackUpdate);
  ASSERT_EQ(updates.size(), 1);
  // The file's name is made during the conversion and cannot be known beforehand, so it is taken
  // from the prepared path. The `attachment` field still carries the old name, Attachment_7.pdf,
  // beside the new file, and an edit sends no time stamp.
  const QString base = QFileInfo(*con->preparedPdf).fileName();
  EXPECT_EQ(partsOf(updates[0]),
            (QStringList{"dbName=DemoPharma", "feedbackID=12", "categories=Inside Activity",
                         "message=Old", "attachment=Attachment_7.pdf", "file:" + base}));
  const QStringList notified = bodiesTo(kFeedbackNotify);
  // Each successful save posts one notification, in the order of the saves, and its text tells new
  // feedback from an edit.
  ASSERT_EQ(notified.size(), 2);
  EXPECT_TRUE(notified[0].contains("New feedback has been recorded by u1"))
      << notified[0].toStdString();
  EXPECT_TRUE(notified[1].contains("Update on feedback by u1")) << notified[1].toStdString();
}

TEST_F(FeedbackFormTest, RefusalsAndFailedChecksKeepTheFormAndItsPdf) {
  struct Case {
    const char* category;
    bool withPdf;
    FakeBackend::Answer answer;
    QString snack;
    QString then = {};  // a second snackbar queued behind the first
  };
  FakeBackend::Answer dropped{200, {}};
  dropped.behaviour = FakeBackend::Behaviour::drop;
  const Case cases[] = {
      {"", false, {200, R"({"status":"success"})"}, "Please complete the requirements."},
      {"", true, {200, R"({"status":"success"})"}, "Please complete the requirements."},
      {"Inside Activity",
       false,
       {200, R"({"status":"fail"})"},
       "There is an error, please try again"},
      {"Inside Activity", true, {200, R"({"status":"fail"})"}, "File upload failed"},
      {"Inside Activity", true, dropped, "No internet connection.", "Error uploading file: "},
  };
  const QString shot = picture("shot.png", {20, 20}, Qt::blue);
  for (const Case& c : cases) {
    backend_.answer(kFeedbackInsert, c.answer);
    FeedbackFormCon* con = openForm();
    ASSERT_NE(con, nullptr);
    // An empty category means nothing is chosen, which is what the form refuses in the first two
    // cases. The backend is set to accept there, so the message can only come from the form's own
    // check.
    if (*c.category) {
      chooseCategory(c.category);
    }
    con->message.setText("Text");
    if (c.withPdf) {
      // The PDF is written by hand and set on the controller directly, so these cases need no
      // conversion. The file closes at the end of this block, before save reads it.
      const QString made = outgoingFolder() + "/kept.pdf";
      QFile file(made);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("%PDF-1.4");
      con->preparedPdf = made;
    }
    save(con);
    // Only the beginning is compared, because a text such as "Error uploading file: " is followed
    // by details of the error.
    EXPECT_TRUE(runUntil([&] { return snackMessage().startsWith(c.snack); }))
        << c.snack.toStdString() << " / " << snackMessage().toStdString();
    if (!c.then.isEmpty()) {
      // The second snackbar shows only after the first has closed, so the first is closed here to
      // bring it up.
      OverlayHost::instance().closeCurrent();
      EXPECT_TRUE(runUntil([&] { return snackMessage().startsWith(c.then); }))
          << snackMessage().toStdString();
    }
    // A failed save must leave the user able to try again: the prepared PDF is still set if there
    // was one, and the form is still the top page. Going back afterwards gives the next case a new
    // form.
    EXPECT_EQ(con->preparedPdf.has_value(), c.withPdf);
    EXPECT_TRUE(navigator_->topPage()->inherits("FeedbackForm"));
    OverlayHost::instance().clear();
    backWith();
  }
}

TEST_F(FeedbackFormTest, PicturesBecomePagesInOrderAnUnreadableOneIsLeftOutAndNamed) {
  // The widths 11, 22 and 33 are the pictures' marks: each appears in the PDF as /Width with its
  // number, so the order of those texts is the order of the pages.
  const QStringList pictures{picture("a.png", {11, 5}, Qt::red),
                             picture("b.png", {22, 5}, Qt::green),
                             picture("c.png", {33, 5}, Qt::blue)};
  FeedbackFormCon* con = openForm();
  ASSERT_NE(con, nullptr);
  const auto pick = [&](const QStringList& paths) {
    // With no paths the picker is not given an answer here, as the caller has already told it to
    // cancel.
    if (!paths.isEmpty()) {
      FilePicker::answerNextMany(paths);
    }
    finish(con->pickImagesAndConvertToPdf());
  };
  // Without a prepared PDF the name is empty, opening it fails and the result is an empty array.
  // The checks on the content then fail without a crash.
  const auto pdfOf = [](const std::optional<QString>& path) {
    QFile file(path.value_or(QString()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  pick(pictures);
  ASSERT_TRUE(con->preparedPdf.has_value());
  const QByteArray pdf = pdfOf(con->preparedPdf);
  // The line break after /Page is part of the search: without it the page tree's /Type /Pages
  // would match too and be counted as a page.
  EXPECT_EQ(pdf.count("/Type /Page\n"), 3);
  const qsizetype first = pdf.indexOf("/Width 11");
  const qsizetype second = pdf.indexOf("/Width 22");
  const qsizetype third = pdf.indexOf("/Width 33");
  EXPECT_TRUE(first >= 0 && first < second && second < third);

  const QString broken = home_.path() + "/broken.png";
  QFile bad(broken);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("no picture");
  bad.close();
  // One acceptable picture and one refused: the first is attached, the second named.
  const QString earlier = *con->preparedPdf;
  pick({pictures[1], broken});
  ASSERT_TRUE(con->preparedPdf.has_value());
  // The new PDF must have a path of its own. It holds one page of width 22, so the pictures of the
  // earlier pick were replaced and not added to.
  EXPECT_NE(*con->preparedPdf, earlier);
  const QByteArray attached = pdfOf(con->preparedPdf);
  EXPECT_EQ(attached.count("/Type /Page\n"), 1);
  EXPECT_TRUE(attached.contains("/Width 22"));
  EXPECT_TRUE(runUntil([&] {
    return snackMessage() == "Left out of the attachment: broken.png is not a readable image";
  })) << snackMessage().toStdString();
  OverlayHost::instance().clear();

  // Nothing left to attach: the earlier PDF stays, the reason told.
  const std::optional<QString> kept = con->preparedPdf;
  pick({broken});
  EXPECT_EQ(con->preparedPdf, kept);
  EXPECT_TRUE(runUntil([&] {
    return snackMessage() == "The file broken.png is not a readable image";
  })) << snackMessage().toStdString();
  OverlayHost::instance().clear();

  FilePicker::cancelNext();
  pick({});
  EXPECT_EQ(snackMessage(), "Please select an image");
  EXPECT_EQ(con->preparedPdf, kept);
}

TEST_F(FeedbackFormTest, APictureOfAnySizeIsPlacedOrRefusedWithItsReason) {
  // A phone's 50-megapixel photo: beyond what Qt decodes at once.
  const QString photo = home_.path() + "/photo.jpg";
  ASSERT_TRUE(picture_files::colourJpeg(photo, {8160, 6120}));
  QFile photoFile(photo);
  ASSERT_TRUE(photoFile.open(QIODevice::ReadOnly));
  const QByteArray photoBytes = photoFile.readAll();
  // This picture has the proportions 3 to 4 and the 12000 x 12000 one is square, yet both are
  // expected at 2396 x 3425. The size of the embedded picture thus follows from the page and not
  // from the source.
  const QString large = picture("large.png", {3000, 4000}, Qt::darkGreen);
  const QString cut = home_.path() + "/cut.png";
  // This file announces its 8160 x 6120 pixels in the header but has no picture data after it. The
  // size can be read, so the refusal has to come from the decoding.
  ASSERT_TRUE(picture_files::pngHeaderOnly(cut, {8160, 6120}));
  const QString huge = home_.path() + "/huge.png";
  QFile hugeFile(huge);
  ASSERT_TRUE(hugeFile.open(QIODevice::WriteOnly));
  hugeFile.write(hugePalettePng(12000));
  hugeFile.close();
  const QString text = home_.path() + "/notes.png";
  QFile notes(text);
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write("no picture");
  notes.close();
  const struct {
    const char* name;
    QString path;
    QString snack;      // empty: placed
    QSize placed = {};  // the size of its page's picture
    QString filter = {};
  } cases[] = {
      {"a camera's JPEG, as its own bytes", photo, "", {8160, 6120}, "/DCTDecode"},
      {"a PNG larger than the page, at the page's resolution",
       large,
       "",
       {2396, 3425},
       "/FlateDecode"},
      {"a 12000 x 12000 PNG, at the page's resolution", huge, "", {2396, 3425}, "/FlateDecode"},
      {"a PNG whose data never comes", cut, "The file cut.png is not a readable image"},
      {"no picture", text, "The file notes.png is not a readable image"},
  };
  FeedbackFormCon* con = openForm();
  ASSERT_NE(con, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A message left by the case before could satisfy the wait below, so the snackbars are cleared
    // first. `earlier` is empty for the first case and the last good PDF for later ones; a refusal
    // must leave it as it is.
    OverlayHost::instance().clear();
    const std::optional<QString> earlier = con->preparedPdf;
    FilePicker::answerNextMany({c.path});
    finish(con->pickImagesAndConvertToPdf());
    EXPECT_FALSE(con->isConverting);
    if (!c.snack.isEmpty()) {
      EXPECT_TRUE(runUntil([&] { return snackMessage() == c.snack; }))
          << snackMessage().toStdString();
      EXPECT_EQ(con->preparedPdf, earlier);
      continue;
    }
    ASSERT_TRUE(con->preparedPdf.has_value());
    EXPECT_NE(con->preparedPdf, earlier);
    QFile file(*con->preparedPdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<pdf_pages::Page> pages = pdfPages(file.readAll());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].images, QList<QSize>{c.placed});
    // The filter tells how the picture was stored: DCTDecode is JPEG data put into the PDF,
    // FlateDecode is pixels that were decoded and compressed again. Only the camera's photo may
    // keep its form.
    EXPECT_EQ(pages[0].filters, QStringList{c.filter});
    if (c.path == photo) {
      // Matching bytes prove that the photo was not decoded and encoded again. EXPECT_TRUE around
      // the comparison keeps the megabytes of both sides out of a failure's message.
      EXPECT_TRUE(pages[0].streams.value(0) == photoBytes) << "the photo's own bytes";
    }
  }
}

TEST_F(FeedbackFormTest, SubmitWaitsForTheConversionAndSendsItsPdf) {
  backend_.answerJson(kFeedbackInsert, QJsonObject{{"status", "success"}});
  FeedbackFormCon* con = openForm();
  ASSERT_NE(con, nullptr);
  chooseCategory("Doctor Complaining");
  con->message.setText("Shelves");
  // The click only has to start the conversion, and the checks right after it need it to be still
  // under way. The picture is 1500 x 1100 pixels of noise, not an image small enough to be done at
  // once.
  const QString noise = home_.path() + "/noise.bmp";
  ASSERT_TRUE(picture_files::noise(noise, {1500, 1100}));
  FilePicker::answerNextMany({noise});
  form_->findChild<QPushButton*>("feedbackAttach")->click();
  ASSERT_TRUE(con->isConverting);
  BusyButton* submit = form_->findChild<BusyButton*>("feedbackSubmit");
  EXPECT_TRUE(submit->isDisabledAction());
  EXPECT_EQ(submit->look().text, "Please wait...");
  // A save asked for meanwhile sends the PDF once it is whole.
  detach(con->insertFeedback());
  // The request can only go out after the conversion, so once it is seen, isConverting must be
  // false and the button must have its usual text again.
  ASSERT_TRUE(runUntil([&] { return !backend_.requestsTo(kFeedbackInsert).isEmpty(); }));
  EXPECT_FALSE(con->isConverting);
  EXPECT_EQ(submit->look().text, "Submit");
  QByteArray sent;
  const FakeBackend::Request insert = backend_.requestsTo(kFeedbackInsert).first();
  for (const FakeBackend::Part& part : insert.parts) {
    // The loop keeps the data of the last file part and leaves `sent` empty if there is none. A
    // readable page and the closing %%EOF show that the PDF was sent complete and not while it was
    // being written.
    sent = part.isFile() ? part.data : sent;
  }
  EXPECT_EQ(pdfPages(sent).size(), 1);
  EXPECT_TRUE(sent.endsWith("%%EOF\n"));
}

// Submit waits for a conversion under way and then for the network time; a
// form left during either wait sends nothing.
TEST_F(FeedbackFormTest, AFormLeftWhileSubmitWaitsSendsNothing) {
  enum class Wait { conversion, time };
  for (const Wait wait : {Wait::conversion, Wait::time}) {
    SCOPED_TRACE(wait == Wait::time ? "the network time" : "a conversion");
    // Both rounds share one backend, so its log is emptied first and the check for no insert
    // covers this round alone.
    backend_.clearRequests();
    backend_.answerJson(kFeedbackInsert, QJsonObject{{"status", "success"}});
    FeedbackFormCon* con = openForm();
    ASSERT_NE(con, nullptr);
    // The shared pointer keeps the controller alive after its form has gone, so its state can
    // still be read. After the page is replaced only `held` may be used, not `con`, which owns
    // nothing.
    const std::shared_ptr<FeedbackFormCon> held = con->self<FeedbackFormCon>();
    chooseCategory("Doctor Complaining");
    con->message.setText("Shelves");
    const int asked = sntp_.requestsSeen();
    if (wait == Wait::conversion) {
      const QString noise = home_.path() + "/noise.bmp";
      ASSERT_TRUE(picture_files::noise(noise, {1500, 1100}));
      FilePicker::answerNextMany({noise});
      form_->findChild<QPushButton*>("feedbackAttach")->click();
      ASSERT_TRUE(held->isConverting);
    } else {
      // The delay leaves 400 ms between the time request and its answer, and the form is left in
      // that gap.
      sntp_.setDelayMs(400);
    }
    detach(held->insertFeedback());
    if (wait == Wait::time) {
      // The form must not be left before the time has been asked for, or the round would test
      // leaving too early and not the second wait.
      ASSERT_TRUE(runUntil([&] { return sntp_.requestsSeen() > asked; }));
    }
    navigator_->replaceAll("/home");
    ASSERT_TRUE(runUntil([&] { return held->isClosed(); }));
    // The page was replaced and its form is gone, so the pointer is cleared before anything can
    // use it.
    form_ = nullptr;
    ASSERT_TRUE(runUntil([&] { return !held->isConverting; }));
    // The pause gives a wrongly sent request the time to show up. For the network time it is 800
    // ms, twice the delay, so the late answer has arrived well before the checks; a finished
    // conversion needs only a short moment.
    runFor(wait == Wait::time ? 800 : 100);
    sntp_.setDelayMs(0);
    EXPECT_TRUE(backend_.requestsTo(kFeedbackInsert).isEmpty());
    // A form left during the conversion must never reach the step that asks for the time, so the
    // count stays at `asked`. A form left during the time request has asked exactly once.
    EXPECT_EQ(sntp_.requestsSeen(), wait == Wait::time ? asked + 1 : asked)
        << "no time is asked for a form that has gone";
    EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
    EXPECT_FALSE(navigator_->isDialogOnTop());
  }
}

TEST(FeedbackOutgoingTest, ANameTakenInTheOutgoingFolderIsLeftAsItIs) {
  TempHome home;
  const QString folder = outgoingFolder();
  ASSERT_FALSE(folder.isEmpty());
  const QString target = home.path() + "/target";
  QFile planted(target);
  ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
  planted.write("mine");
  planted.close();
  // The name is taken by a symbolic link to a file elsewhere. Opening it for writing in the usual
  // way would follow the link and overwrite the target, which is why the target's text is read
  // back below.
  ASSERT_TRUE(QFile::link(target, folder + "/Attachment_5.pdf"));
  bool taken = false;
  QString error;
  EXPECT_EQ(createUnusedOutgoingFile("Attachment_5.pdf", &taken, &error), nullptr);
  // The flag tells a name in use from other failures that also return null. The link itself must
  // remain too, neither removed nor replaced by a file.
  EXPECT_TRUE(taken);
  ASSERT_TRUE(planted.open(QIODevice::ReadOnly));
  EXPECT_EQ(planted.readAll(), "mine");
  EXPECT_TRUE(QFileInfo(folder + "/Attachment_5.pdf").isSymLink());
}

}  // namespace

namespace {

TEST_F(FeedbackTest, ADeletionShowsTheOwnListAgainOnNoAnswerAndFailsOnARefusal) {
  FeedbackUserView* own = openOwn({feedbackRow(3, "", "Attachment_3.pdf")});
  ASSERT_NE(own, nullptr);
  FeedbackUserViewCon* con = own->controller().get();

  backend_.drop("/API/feedback/delete_feedback.php");
  // With no answer it is unknown whether the backend deleted the row, so the own list must end up
  // shown with the status success. The answer set by openOwn still holds the row, hence the one
  // entry.
  finish(con->deleteFeedback("3", "Attachment_3.pdf"));
  EXPECT_EQ(con->status, StatusRequest::success);
  EXPECT_EQ(con->feedback.size(), 1);
  EXPECT_EQ(bodiesTo("/API/feedback/delete_feedback.php").value(0),
            "dbName=DemoPharma&feedbackID=3&attachment=Attachment_3.pdf");
  OverlayHost::instance().clear();

  backend_.answerJson("/API/feedback/delete_feedback.php", QJsonObject{{"status", "fail"}});
  finish(con->deleteFeedback("3", "Attachment_3.pdf"));
  // An explicit refusal is handled differently from silence: the status turns to fail and the user
  // gets a message.
  EXPECT_EQ(con->status, StatusRequest::fail);
  EXPECT_EQ(snackMessage(), "Error, Please try again later");
}

}  // namespace

namespace {

TEST_F(FeedbackDownloadTest, BusyMarksBelongToOneFeedbacksFile) {
  // The two feedbacks have an attachment of the same name, so a mark kept by name alone would show
  // both cards as busy. Only the id tells them apart.
  FeedbackViewCon* con =
      openAll({feedbackRow(1, "", "Attachment_1.pdf"), feedbackRow(2, "", "Attachment_1.pdf")});
  ASSERT_NE(con, nullptr);
  backend_.stall(uploadPath("Attachment_1.pdf"));
  // The stalled transfer ends only when the time limit gives up on it, so the limit is cut to 300
  // ms. The busy mark must then be cleared and no file left under the final name.
  TimeLimits::current().transferStallMs = 300;
  detach(con->downloadAndOpenFile(1, "Attachment_1.pdf"));
  EXPECT_TRUE(con->attachments.isBusy(1, "Attachment_1.pdf"));
  EXPECT_FALSE(con->attachments.isBusy(2, "Attachment_1.pdf"));
  ASSERT_TRUE(runUntil([&] { return !con->attachments.isBusy(1, "Attachment_1.pdf"); }));
  EXPECT_EQ(snackMessage(), "Failed to open file, Please try again later");
  EXPECT_FALSE(QFile::exists(home_.path() + "/Documents/1/Attachment_1.pdf"));
  // A feedback without an id still gets a folder name, "none", and not an empty one, which would
  // put its file directly in Documents.
  EXPECT_EQ(FeedbackAttachments::folderOf(std::nullopt), "none");
}

TEST_F(FeedbackTest, LikedByListsTheNamesOrSaysNoneYet) {
  ASSERT_NE(openAll({feedbackRow(1, "a,b")}), nullptr);
  // The names are stored with commas between them and the dialog shows one per line, so "a,b" must
  // appear as "a" and "b" with a line break between. An empty list opens a dialog with its own
  // text.
  showLikedBy("a,b");
  ASSERT_TRUE(dialogShows("Liked By"));
  EXPECT_TRUE(dialogTexts().contains("a\nb")) << dialogTexts().toStdString();
  backWith();
  showLikedBy("");
  EXPECT_TRUE(dialogShows("No Likes Yet"));
}

// 150 words, an Arabic name and a long unbroken address: on either list every
// line of a card reads whole, at a wide and a narrow width, and a card is as
// high as its texts.
TEST_F(FeedbackTest, LongTextsReadWholeOnTheCardsOfBothLists) {
  QStringList words;
  for (int i = 0; i < 150; ++i) {
    words << QStringLiteral("word%1").arg(i);
  }
  const QString message = words.join(' ');
  QJsonObject longRow = feedbackRow(1, "", "Attachment_1.pdf");
  // The 160 letters offer no space to break at, so this line can read whole only if it is also
  // broken inside a word.
  longRow["feedback_message"] = message + " https://example.com/" + QString(160, 'x');
  longRow["feedback_categories"] =
      "Counterfeit Medicines or Through a source other than Dravelle Pharma";
  longRow["feedback_by"] = QString::fromUtf8("ليلى حسن كريم عبد الرحمن الموسوي");
  const QJsonArray rows{longRow, feedbackRow(2, "")};
  // The own list's answer is set here because openOwn() without rows only chooses the tab. Both
  // lists get the same two rows, a long and a short one.
  backend_.answerJson("/API/feedback/feedback_view_user.php", feedbackAnswer(rows));
  ASSERT_NE(openAll(rows), nullptr);
  FeedbackUserView* own = openOwn();
  ASSERT_NE(own, nullptr);
  const struct {
    const char* list;
    CardList* cards;
  } lists[] = {{"all", all_->list()}, {"own", own->list()}};
  for (const auto& shown : lists) {
    const char* tab = shown.list;
    start_->findChild<QTabBar*>()->setCurrentIndex(QByteArray(tab) == "all" ? 0 : 1);
    for (const int width : {1100, 420}) {
      host_.resize(width, 700);
      navigator_->resize(host_.size());
      runUntil([&] { return shown.cards->isVisible() && shown.cards->width() <= width; });
      // Rows are measured again at the new width as the list settles.
      runUntil([&] {
        // The cards are fetched anew on each turn, since a resize may give a row another card. The
        // wait ends once both rows read whole, and the expectations below repeat the check so that
        // a wait that ran out is reported.
        FeedbackCard* first = cardOf(shown.cards, 0);
        FeedbackCard* second = cardOf(shown.cards, 1);
        return first && second && bool(readsWhole(first)) && bool(readsWhole(second));
      });
      FeedbackCard* card = cardOf(shown.cards, 0);
      ASSERT_NE(card, nullptr) << tab;
      EXPECT_TRUE(readsWhole(card)) << tab << " " << width;
      EXPECT_TRUE(card->lines().contains(message + " https://example.com/" + QString(160, 'x')))
          << tab;
      auto* text = card->findChild<feedback_view::FeedbackWidget*>("feedbackMessage")->textView();
      EXPECT_GT(text->lineCount(), 3) << tab << " " << width;
      FeedbackCard* shortCard = cardOf(shown.cards, 1);
      ASSERT_NE(shortCard, nullptr) << tab;
      EXPECT_TRUE(readsWhole(shortCard)) << tab << " " << width;
      // The long card must be taller than the short one by more than four lines of text. A card of
      // fixed height that clipped its message would fail here.
      EXPECT_GT(card->height(), shortCard->height() + 4 * text->fontMetrics().height())
          << tab << " " << width;
    }
  }
}

// A trickled attachment: the card in view shows each step of its progress as
// it comes, not the figure it had when the download began.
TEST_F(FeedbackDownloadTest, TheCardShowsTheProgressAsTheAttachmentComes) {
  FeedbackViewCon* con = openAll({feedbackRow(1, "", "Attachment_1.pdf")});
  ASSERT_NE(con, nullptr);
  // The body is 10000 bytes, 9 for the first line and 9991 after it, sent in 10 chunks. Each chunk
  // of 1000 bytes moves the progress on by 10%, and the 80 ms between them let each step show.
  FakeBackend::Answer trickled{200, "%PDF-1.4\n" + QByteArray(9991, 'x')};
  trickled.contentType = "application/pdf";
  trickled.behaviour = FakeBackend::Behaviour::trickle;
  trickled.chunks = 10;
  trickled.chunkGapMs = 80;
  backend_.answer(uploadPath("Attachment_1.pdf"), trickled);
  FeedbackCard* card = cardOf(all_->list(), 0);
  ASSERT_NE(card, nullptr);
  QStringList seen;
  con->attachments.downloadProgress.listen(all_, [&](const double&) {
    // The card is asked for on each change because the list may have replaced it since the
    // download began. A text is noted only while the card is busy and only when it differs from
    // the last one noted.
    FeedbackCard* shown = qobject_cast<FeedbackCard*>(all_->list()->cardForRow(0));
    if (shown && shown->attachmentBusy() &&
        (seen.isEmpty() || seen.last() != shown->progressText())) {
      seen << shown->progressText();
    }
  });
  card->attachmentButton()->click();
  ASSERT_TRUE(runUntil([&] { return con->attachments.isBusy(1, "Attachment_1.pdf"); }));
  ASSERT_TRUE(runUntil([&] { return !con->attachments.isBusy(1, "Attachment_1.pdf"); }));
  EXPECT_EQ(FileOpener::recorded().size(), 1);
  QStringList steps;
  // The steps stop at 90%, as the last chunk ends the download and the card may no longer be busy
  // when 100% would show.
  for (int percent = 10; percent <= 90; percent += 10) {
    steps << QString::number(percent) + "%";
  }
  QStringList inOrder = seen;
  // Texts outside the nine steps, such as 0% or 100%, are dropped as their appearance depends on
  // timing. What is left must be every step from 10% to 90%, each once and in rising order.
  inOrder.removeIf([&](const QString& text) { return !steps.contains(text); });
  EXPECT_EQ(inOrder, steps) << seen.join(" ").toStdString();
}

}  // namespace

namespace {

// The texts of the dialog that a click on `control` opens, which then closes.
QString clickedDialog(Navigator* navigator, QWidget* control) {
  clickInWindow(control);
  // If no dialog opens, the empty text makes the caller's search for a title fail, so a dead
  // button is reported there. Going back at the end closes the dialog without pressing any of its
  // buttons.
  if (!runUntil([&] { return navigator->isDialogOnTop(); })) {
    return {};
  }
  const QString texts = dialogTexts(navigator);
  OverlayHost::instance().clear();
  navigator->back();
  return texts;
}

// The cards' controls pressed by the mouse where they show, as a user does.
TEST_F(FeedbackTest, EveryControlOfAnAllFeedbackCardTakesTheMouse) {
  backend_.enqueue(kFeedbackLike, {200, R"({"status":"success"})"});
  backend_.answer("/API/upload/feedback/Attachment_1.pdf", {200, "%PDF-1.4 one"});
  FeedbackViewCon* con = openAll({feedbackRow(1, "a", "Attachment_1.pdf")});
  ASSERT_NE(con, nullptr);
  auto* view = navigator_->topPage()->findChild<FeedbackView*>();
  auto* card = qobject_cast<FeedbackAllCard*>(view->list()->cardForRow(0));
  ASSERT_NE(card, nullptr);

  clickInWindow(card->likeButton());
  ASSERT_TRUE(requestsReach(kFeedbackLike, 1));
  EXPECT_EQ(bodiesTo(kFeedbackLike).value(0),
            "dbName=DemoPharma&like=1&feedbackID=1&feedbackLikeBy=u1");
  // The button's text must follow the record: one like by "a" and the user's own make 2. Waiting
  // for it here also ensures that the dialog opened next sees the new list, "a" and "u1".
  ASSERT_TRUE(runUntil([&] { return !con->isLiking(1) && card->likeButton()->text() == "2"; }));

  const QString likedBy = clickedDialog(navigator_, card->likedByButton());
  EXPECT_TRUE(likedBy.contains("Liked By") && likedBy.contains("a\nu1")) << likedBy.toStdString();

  clickInWindow(card->attachmentButton());
  ASSERT_TRUE(runUntil([&] { return FileOpener::recorded().size() == 1; }));
  EXPECT_TRUE(FileOpener::recorded()[0].endsWith("/Attachment_1.pdf"))
      << FileOpener::recorded()[0].toStdString();
  EXPECT_TRUE(QFile::exists(FileOpener::recorded()[0]));
}

TEST_F(FeedbackTest, EveryControlOfAnOwnFeedbackCardTakesTheMouse) {
  // The recorder must exist before the screen opens, because it is the opening tab's drawing whose
  // messages are checked at the end of the test.
  QtMessages messages;  // the tab's page slides in under a floating button's shadow
  FeedbackUserView* own = openOwn({feedbackRow(3, "a,b", "Attachment_3.pdf")});
  ASSERT_NE(own, nullptr);
  FeedbackOwnCard* card = nullptr;
  ASSERT_TRUE(runUntil([&] {
    return (card = qobject_cast<FeedbackOwnCard*>(own->list()->cardForRow(0))) != nullptr;
  }));
  // A click is aimed at where the control shows, so the page must have stopped moving before the
  // first one.
  waitForAnimations(&host_);  // the tab's page has slid in

  const QString likedBy = clickedDialog(navigator_, card->likesButton());
  EXPECT_TRUE(likedBy.contains("Liked By") && likedBy.contains("a\nb")) << likedBy.toStdString();
  // The question is only read and then closed by going back, which must count as a no. The check
  // near the end that no delete request was sent depends on this.
  EXPECT_TRUE(clickedDialog(navigator_, card->deleteButton())
                  .contains("Are you sure to delete this feedback?"));

  clickInWindow(card->editButton());
  ASSERT_TRUE(runUntil([&] { return standIn() != nullptr; }));
  // The form receives its values as texts, so the numeric id 3 arrives as "3". These are the keys
  // that FeedbackFormTest passes when it opens the real form for an edit, and the two must stay
  // the same.
  EXPECT_EQ(standIn()->arguments.toMap(), (QVariantMap{{"isEdit", true},
                                                       {"feedbackID", "3"},
                                                       {"categories", "Doctor Complaining"},
                                                       {"message", "The new pack is missing"},
                                                       {"attachment", "Attachment_3.pdf"}}));
  backWith();
  EXPECT_TRUE(backend_.requestsTo("/API/feedback/delete_feedback.php").isEmpty());
  const QStringList faults = messages.painterFaults();
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " lines, first "
                                << faults.value(0).toStdString();
}

}  // namespace
