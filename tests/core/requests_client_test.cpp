// What the request clients send, and their successful paths.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "await.h"
#include "control/crud.h"
#include "control/crud_update.h"
#include "requests_fixture.h"
#include "state/async.h"
#include "test_limits.h"

namespace {

// Drives the request clients against the fixture's fake backend and checks both ends: the requests
// the backend received and what the awaited task gave back. A test first scripts how a path
// answers, then awaits the client's task, then looks at the outcome. gtest builds a new fixture
// for each test, so the backend's request list starts empty and its counts and indexes belong to
// that test alone.
struct Person {
  QString name;
  static Person fromJson(const JsonObjectView& row) { return {row.value("name").toString()}; }
};

using RequestClients = RequestsTest;

TEST_F(RequestClients, PostDataSendsTheFormWithUserdbFirst) {
  backend_.answerStatus("/API/users/profile.php", 200, R"({"status":"success","n":1})");

  const auto answer =
      awaitTask(CrudUpdate().postData("/API/users/profile.php", {{"id", "7"}, {"zone", "a b"}}));

  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["n"].toInt(), 1);
  // Stops here when nothing was sent, because first() needs a list that isn't empty.
  ASSERT_EQ(backend_.requests().size(), 1);
  const FakeBackend::Request& sent = backend_.requests().first();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.header("Content-Type"), "application/x-www-form-urlencoded");
  // No company preference yet: userdb is the text "null".
  EXPECT_EQ(sent.body, "dbName=null&id=7&zone=a+b");
}

TEST_F(RequestClients, CrudReadsTheCompanyAtEveryCall) {
  backend_.answerStatus("/API/x.php", 200, R"({"status":"success"})");
  // One client serves all three calls, so a company read once and kept would show as "acme" in the
  // second body.
  Crud crud;
  prefs().setString("company", "acme");
  awaitTask(crud.postData("/API/x.php", {}));
  prefs().setString("company", "beta");
  awaitTask(crud.postData("/API/x.php", {}));
  // A database name given by the caller wins over the preference, which is still "beta" here.
  awaitTask(crud.postData("/API/x.php", {}, "users"));

  ASSERT_EQ(backend_.requests().size(), 3);
  EXPECT_EQ(backend_.requests()[0].body, "dbName=acme");
  EXPECT_EQ(backend_.requests()[1].body, "dbName=beta");
  EXPECT_EQ(backend_.requests()[2].body, "dbName=users");
}

TEST_F(RequestClients, ListsKeepTheAnswerOrder) {
  // The names come as b, a, c, in neither rising nor falling order, so sorting in either direction
  // would be noticed.
  backend_.answerStatus("/API/list.php", 200,
                        R"({"status":"success","data":[{"name":"b"},{"name":"a"},{"name":"c"}]})");

  const QList<Person> fetched = awaitTask(CrudUpdate().fetchDataWithModelAndList<Person>(
      "/API/list.php", {}, &Person::fromJson, "users"));
  const auto result = awaitTask(
      CrudUpdate().newfetchDataWithModelAndList<Person>("/API/list.php", {}, &Person::fromJson));

  ASSERT_EQ(fetched.size(), 3);
  EXPECT_EQ(fetched[0].name, "b");
  EXPECT_EQ(fetched[2].name, "c");
  ASSERT_TRUE(result.hasValue());
  EXPECT_EQ(result.value()[1].name, "a");
  EXPECT_EQ(backend_.requests()[0].body, "dbName=users");
}

// A long list that comes in pieces, with its length said or not, is read as it comes: every row,
// in order, and one rejected row still makes the whole answer unreadable.
TEST_F(RequestClients, ALongListThatComesInPiecesGivesEveryRowInOrder) {
  // Rows 0 to 11999 take about 650,000 bytes in all, or some 72,000 for each of the nine pieces.
  // The comma goes before each row but the first, which keeps the array valid JSON.
  QByteArray list;
  for (int i = 0; i < 12000; ++i) {
    list += (i ? "," : "") + QByteArray(R"({"name":"person )") + QByteArray::number(i) +
            R"(","zone":"a zone of the answer"})";
  }
  for (const bool saysLength : {true, false}) {
    for (const bool rejected : {false, true}) {
      SCOPED_TRACE(std::string(saysLength ? "length said" : "no length") +
                   (rejected ? ", a row rejected" : ""));
      FakeBackend::Answer answer;
      answer.body = R"({"status":"success","data":[)" + list + "]}";
      answer.behaviour = FakeBackend::Behaviour::trickle;
      answer.chunks = 9;
      answer.sendLength = saysLength;
      backend_.answer("/API/list.php", answer);
      // The row refused is number 11000, so 11,000 good rows come before it and none of them may
      // be given as a partial list.
      FromJson<Person> fromJson = [rejected](const JsonObjectView& row) {
        Person person = Person::fromJson(row);
        if (rejected && person.name == "person 11000") {
          throw std::runtime_error("bad row");
        }
        return person;
      };

      const auto result = awaitTask(
          CrudUpdate().newfetchDataWithModelAndList<Person>("/API/list.php", {}, fromJson));

      if (rejected) {
        ASSERT_TRUE(result.isFailure());
        EXPECT_EQ(result.failure(), StatusRequest::unknownError);
        // A failure holds no list, so the checks of the rows are left out.
        continue;
      }
      ASSERT_TRUE(result.hasValue());
      ASSERT_EQ(result.value().size(), 12000);
      for (int i = 0; i < 12000; ++i) {
        ASSERT_EQ(result.value()[i].name, QStringLiteral("person %1").arg(i));
      }
    }
  }
}

TEST_F(RequestClients, ARejectedRowMakesTheAnswerUnreadable) {
  backend_.answerStatus("/API/list.php", 200, R"({"status":"success","data":[{"name":"a"}]})");
  // The return type is written out because a body that only throws would otherwise be deduced as
  // void.
  FromJson<Person> reject = [](const JsonObjectView&) -> Person {
    throw std::runtime_error("bad row");
  };

  // The reader's exception doesn't leave the task: this operation turns it into a failure value.
  const auto result =
      awaitTask(CrudUpdate().newfetchDataWithModelAndList<Person>("/API/list.php", {}, reject));

  ASSERT_TRUE(result.isFailure());
  EXPECT_EQ(result.failure(), StatusRequest::unknownError);
}

TEST_F(RequestClients, FunctionWithDialogShowsSuccessAndGivesTheAnswer) {
  backend_.answerStatus("/API/save.php", 200, R"({"status":"success","id":5})");

  const auto result = awaitTask(CrudUpdate().functionWithDialog("/API/save.php", {}, "Saved"));

  ASSERT_TRUE(result.hasValue());
  EXPECT_EQ(result.value()["id"].toInt(), 5);
  // Waits for the dialog, as it may come up only after the task has given its answer.
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  EXPECT_EQ(dialogTexts(), "Success | Saved");
  EXPECT_FALSE(OverlayHost::instance().hasSnackbar());
}

TEST_F(RequestClients, SendingThatStallsIsATimeout) {
  // Must come before the call, or the test would wait for the fixture's generous limits.
  shortLimits();
  backend_.stallReading("/API/big.php");
  // Far more than the loopback buffers hold, so the body cannot all go out.
  const QString big(8 * 1024 * 1024, QLatin1Char('a'));

  const auto answer = awaitTask(CrudUpdate().postData("/API/big.php", {{"blob", big}}));

  EXPECT_FALSE(answer);
  EXPECT_EQ(snackMessage(), "Timeout occurred. Please try again later.");
}

}  // namespace
