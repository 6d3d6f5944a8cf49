// How each form-post operation reports each failure, against the fake backend.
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

// Checks a table of client operations against ways a request can go wrong, where each row gives
// the expected outcome and snackbar. For a row, script() prepares the backend, address or limits,
// then run() makes the call, so that order must be kept. The operations return different types or
// throw, so outcomeOf() and the describe() overloads turn each outcome into one line of text that
// the table can hold. The tables at the end, one for each operation, show how the same failure is
// told differently. A last test compares what two list operations print.
enum class Op {
  postData,
  fetchList,
  newfetchList,
  newfetchBuilt,
  functionWithDialog,
  crudPostData
};

// Not each case is a failure for each operation: emptyData gives an empty list, and dataNotList is
// a plain value for postData. A new case needs a branch in script() and rows in the tables.
enum class Case {
  status404,
  status500,
  refused,
  unresolvable,
  stall,
  dropped,
  invalidJson,  // an HTML page
  phpWarning,   // a warning printed before the JSON
  notAnObject,
  tooLarge,            // announced past the limit
  tooLargeUndeclared,  // no length announced, more than the limit sent
  dataNotList,
  emptyData,
  failStatus,
  emptyDbName,
};

// Filled by position in the tables, so the order of the fields matters. The result is compared as
// a prefix and the snackbar text as a whole.
struct Row {
  Op op;
  Case when;
  const char* result;  // "value N", "nothing", "failure StatusRequest.x" or "error <start of text>"
  const char* snack;   // the snackbar's message, "" for none
};

const char kFailingEndpoint[] = "/API/test/op.php";
// These texts are compared in full, so new wording in the clients has to be repeated here.
const char kUnexpected[] = "An unexpected error occurred. Please try again later.";
const char kServer[] = "Server error. Please try again later.";
const char kOffline[] = "No internet connection. Please check your connection and try again.";
const char kTimeout[] = "Timeout occurred. Please try again later.";

// The record of the list operations. Only the number of records is checked, so one field is
// enough.
struct Row0 {
  int id = 0;
  static Row0 fromJson(const JsonObjectView& row) { return {row.value("id").toInt()}; }
};

// "value 1" means that a JSON object came back, and "value 0" any other JSON value.
QString describe(const std::optional<QJsonValue>& answer) {
  return answer ? QStringLiteral("value %1").arg(answer->isObject() ? 1 : 0)
                : QStringLiteral("nothing");
}

// The type already says that the value is an object, so a success is the fixed "value 1", the same
// text postData's object gets.
QString describe(const RequestResult<QJsonObject>& result) {
  return result.fold([](StatusRequest kind) { return "failure " + toString(kind); },
                     [](const QJsonObject&) { return QStringLiteral("value 1"); });
}

// Here the number counts records: an empty list is "value 0", which is still a success.
QString describe(const QList<Row0>& rows) {
  return QStringLiteral("value %1").arg(rows.size());
}

QString describe(const RequestResult<QList<Row0>>& result) {
  return result.fold([](StatusRequest kind) { return "failure " + toString(kind); },
                     [](const QList<Row0>& rows) { return describe(rows); });
}

// Awaits the task and turns an exception into text too, so an operation that throws is compared
// like the others instead of ending the test. The task is moved in because QCoro tasks can't be
// copied.
template <class T>
QString outcomeOf(QCoro::Task<T> task) {
  try {
    return describe(awaitTask(std::move(task)));
  } catch (...) {
    // current_exception() gives the exception only while it is being handled, so this has to stay
    // inside the catch block.
    return "error " + errorText(std::current_exception());
  }
}

class FailureTable : public RequestsTest, public ::testing::WithParamInterface<Row> {
 protected:
  // Sets up one case and must run before the request. It may change the API base, the time limits
  // or the size limit, all of which TearDown puts back.
  void script(Case when) {
    switch (when) {
      case Case::status404:
        // The body is readable JSON here, so the outcome comes from the HTTP status: the same body
        // without an error status would reach postData's caller as a value.
        backend_.answerStatus(kFailingEndpoint, 404, R"({"status":"fail"})");
        break;
      case Case::status500:
        backend_.answerStatus(kFailingEndpoint, 500, R"({"status":"fail"})");
        break;
      case Case::refused:
        // The call goes to a port that was opened, noted and closed again, so the connection is
        // refused and the fake backend sees nothing.
        DeploymentSettings::instance().setApiBase(
            QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
        break;
      case Case::unresolvable:
        // The .invalid ending is reserved and never resolves, so the lookup fails without
        // depending on a real host.
        DeploymentSettings::instance().setApiBase("http://kestalon-no-such-host.invalid");
        break;
      case Case::stall:
        // With the generous limits of SetUp, the stalled request would hold the test up for much
        // longer.
        shortLimits();
        backend_.stall(kFailingEndpoint);
        break;
      case Case::dropped:
        backend_.drop(kFailingEndpoint);
        break;
      case Case::invalidJson:
        backend_.answerStatus(kFailingEndpoint, 200, "<html>oops</html>");
        break;
      case Case::phpWarning:
        // The JSON after the warning is complete, yet the body as a whole is not JSON, so the
        // record in it must not be picked out.
        backend_.answerStatus(kFailingEndpoint, 200,
                              "<br />\n<b>Warning</b>:  Undefined variable $zone in "
                              "/var/www/API/op.php on line 7<br />\n"
                              R"({"status":"success","data":[{"id":1}]})");
        break;
      case Case::notAnObject:
        // Valid JSON, but the object with the status sits inside an array, where the clients don't
        // look for it.
        backend_.answerStatus(kFailingEndpoint, 200, R"([{"status":"success"}])");
        break;
      case Case::tooLarge:
        // The body is 28 + 8192 + 2 = 8222 bytes, about twice the limit. The blanks leave it a
        // valid answer with an empty list, so only its size can make it fail.
        AnswerLimits::current().formPostBytes = 4096;
        backend_.answerStatus(kFailingEndpoint, 200,
                              R"({"status":"success","data":[)" + QByteArray(8192, ' ') + "]}");
        break;
      // The braces give `endless` a scope of its own; without them the later case labels would
      // jump past its initialisation, which C++ forbids. It generates 1,048,576 bytes, 256 times
      // the limit.
      case Case::tooLargeUndeclared: {
        AnswerLimits::current().formPostBytes = 4096;
        FakeBackend::Answer endless;
        endless.behaviour = FakeBackend::Behaviour::generated;
        endless.generatedBytes = 1024 * 1024;
        backend_.answer(kFailingEndpoint, endless);
        break;
      }
      case Case::dataNotList:
        // A success whose data is a single object: the list operations refuse it, while postData
        // hands the answer on without looking at data.
        backend_.answerStatus(kFailingEndpoint, 200, R"({"status":"success","data":{"id":1}})");
        break;
      case Case::emptyData:
        backend_.answerStatus(kFailingEndpoint, 200, R"({"status":"success","data":[]})");
        break;
      case Case::failStatus:
        // There is a record in data, so this shows that the status decides and not the presence of
        // rows.
        backend_.answerStatus(kFailingEndpoint, 200, R"({"status":"fail","data":[{"id":1}]})");
        break;
      case Case::emptyDbName:
        // The answer is an ordinary success; what differs is the empty database name the test
        // passes to run().
        backend_.answerStatus(kFailingEndpoint, 200, R"({"status":"success","data":[{"id":1}]})");
        break;
    }
  }

  // Makes one call and gives its outcome as text. Without a value in `db`, the client chooses the
  // database name itself.
  QString run(Op op, const std::optional<QString>& db) {
    const FormFields fields{{"id", "1"}};
    switch (op) {
      case Op::postData:
        // The temporary client lives until the end of this whole statement, and outcomeOf() awaits
        // the task within it. Keeping the task and awaiting it in a later statement would outlive
        // the client.
        return outcomeOf(CrudUpdate().postData(kFailingEndpoint, fields, db));
      case Op::fetchList:
        return outcomeOf(CrudUpdate().fetchDataWithModelAndList<Row0>(kFailingEndpoint, fields,
                                                                      &Row0::fromJson, db));
      case Op::newfetchList:
        return outcomeOf(CrudUpdate().newfetchDataWithModelAndList<Row0>(kFailingEndpoint, fields,
                                                                         &Row0::fromJson, db));
      case Op::newfetchBuilt:
        // Read off the UI thread; `build` keeps the records as they are.
        return outcomeOf(CrudUpdate().newfetchBuiltOffUiThread<Row0, QList<Row0>>(
            kFailingEndpoint, fields, &Row0::fromJson, [](QList<Row0> rows) { return rows; }, db));
      case Op::functionWithDialog:
        return outcomeOf(CrudUpdate().functionWithDialog(kFailingEndpoint, fields, "Saved", db));
      case Op::crudPostData:
        // Takes the client from Services, so a Crud must have been put there before this operation
        // is run.
        return outcomeOf(Services::instance().get<Crud>()->postData(kFailingEndpoint, fields, db));
    }
    return QString();
  }
};

TEST_P(FailureTable, ReportsAsItsClientDoes) {
  const Row& row = GetParam();
  // SetUp empties Services, so the Crud that run() looks up has to be registered for each test.
  Services::instance().put(std::make_shared<Crud>());
  script(row.when);
  // An optional that holds an empty text is a name that was given; nullopt means that none was
  // given.
  const std::optional<QString> db =
      row.when == Case::emptyDbName ? std::optional<QString>(QString()) : std::nullopt;

  const QString result = run(row.op, db);

  // A prefix is enough: "error" accepts any error text, while "error No Data" also fixes how the
  // text starts.
  EXPECT_TRUE(result.startsWith(QString::fromUtf8(row.result)))
      << "got \"" << result.toStdString() << "\", expected \"" << row.result << "\"";
  runFor(20);  // a snackbar is shown from the queue right away; let it settle
  EXPECT_EQ(snackMessage().toStdString(), row.snack);
  // One failure may show one snackbar at most, so no second message may be waiting behind it.
  EXPECT_EQ(OverlayHost::instance().queued(), 0);
  // This also covers functionWithDialog, whose "Saved" dialog belongs to a success only.
  EXPECT_FALSE(navigator_->isDialogOnTop()) << dialogTexts().toStdString();
  // Both newfetch operations refuse an empty name before sending, so the backend must have seen no
  // request. postData sends it and gets its answer.
  if (row.when == Case::emptyDbName &&
      (row.op == Op::newfetchList || row.op == Op::newfetchBuilt)) {
    EXPECT_TRUE(backend_.requests().isEmpty());
  }
}

// The off-thread list tells an unreadable answer on standard output as the
// list read on the UI thread does, with the start of an answer that is no JSON
// object.
TEST_F(FailureTable, OffThreadListTellsUnreadableAnswersAsTheOthers) {
  // A plain TEST_F has no row, so GetParam() can't be used here. The three answers all come with
  // status 200 and fail only on their content.
  for (const Case when : {Case::invalidJson, Case::notAnObject, Case::dataNotList}) {
    script(when);
    std::string told[2];
    int i = 0;
    // The order fixes the indexes: told[0] is the list read on the UI thread, told[1] the one read
    // off it.
    for (const Op op : {Op::newfetchList, Op::newfetchBuilt}) {
      // gtest allows one capture of standard output at a time, so each must be fetched before the
      // next begins.
      testing::internal::CaptureStdout();
      run(op, std::nullopt);
      told[i++] = testing::internal::GetCapturedStdout();
    }
    // Without this check, two operations that print nothing would pass as equal.
    EXPECT_NE(told[0].find("Unreadable answer of /API/test/op.php"), std::string::npos) << told[0];
    EXPECT_EQ(told[1], told[0]);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PostData, FailureTable, ::testing::Values(
    Row{Op::postData, Case::status404, "nothing", kUnexpected},
    Row{Op::postData, Case::status500, "nothing", kServer},
    Row{Op::postData, Case::refused, "nothing", kOffline},
    Row{Op::postData, Case::unresolvable, "nothing", kOffline},
    Row{Op::postData, Case::dropped, "nothing", kOffline},
    Row{Op::postData, Case::stall, "nothing", kTimeout},
    Row{Op::postData, Case::invalidJson, "nothing", kUnexpected},
    Row{Op::postData, Case::phpWarning, "nothing", kUnexpected},
    Row{Op::postData, Case::notAnObject, "nothing", kUnexpected},
    Row{Op::postData, Case::tooLarge, "nothing", kUnexpected},
    Row{Op::postData, Case::tooLargeUndeclared, "nothing", kUnexpected},
    Row{Op::postData, Case::dataNotList, "value 1", ""},
    Row{Op::postData, Case::failStatus, "value 1", ""},
    Row{Op::postData, Case::emptyDbName, "value 1", ""}));

// This operation throws on failure and also shows a snackbar, except for a fail status, which
// throws "No Data" and shows nothing. An empty list is no error.
INSTANTIATE_TEST_SUITE_P(FetchList, FailureTable, ::testing::Values(
    Row{Op::fetchList, Case::status404, "error", kUnexpected},
    Row{Op::fetchList, Case::status500, "error", kServer},
    Row{Op::fetchList, Case::refused, "error", kOffline},
    Row{Op::fetchList, Case::unresolvable, "error", kOffline},
    Row{Op::fetchList, Case::stall, "error", kTimeout},
    Row{Op::fetchList, Case::invalidJson, "error", kUnexpected},
    Row{Op::fetchList, Case::phpWarning, "error", kUnexpected},
    Row{Op::fetchList, Case::notAnObject, "error", kUnexpected},
    Row{Op::fetchList, Case::tooLarge, "error", kUnexpected},
    Row{Op::fetchList, Case::dataNotList, "error", kUnexpected},
    Row{Op::fetchList, Case::emptyData, "value 0", ""},
    Row{Op::fetchList, Case::failStatus, "error No Data", ""}));

// Failures come back as values and no snackbar is shown, so telling the user is left to the
// caller. A refused connection and an unknown host are both an offline failure, while an
// unreadable or oversized answer is an unknown error.
INSTANTIATE_TEST_SUITE_P(NewfetchList, FailureTable, ::testing::Values(
    Row{Op::newfetchList, Case::status404, "failure StatusRequest.unknownError", ""},
    Row{Op::newfetchList, Case::status500, "failure StatusRequest.serverException", ""},
    Row{Op::newfetchList, Case::refused, "failure StatusRequest.offlinefailure", ""},
    Row{Op::newfetchList, Case::unresolvable, "failure StatusRequest.offlinefailure", ""},
    Row{Op::newfetchList, Case::stall, "failure StatusRequest.timeout", ""},
    Row{Op::newfetchList, Case::invalidJson, "failure StatusRequest.unknownError", ""},
    Row{Op::newfetchList, Case::phpWarning, "failure StatusRequest.unknownError", ""},
    Row{Op::newfetchList, Case::notAnObject, "failure StatusRequest.unknownError", ""},
    Row{Op::newfetchList, Case::tooLarge, "failure StatusRequest.unknownError", ""},
    Row{Op::newfetchList, Case::tooLargeUndeclared, "failure StatusRequest.unknownError", ""},
    Row{Op::newfetchList, Case::dataNotList, "failure StatusRequest.unknownError", ""},
    Row{Op::newfetchList, Case::emptyData, "value 0", ""},
    Row{Op::newfetchList, Case::failStatus, "failure StatusRequest.fail", ""},
    Row{Op::newfetchList, Case::emptyDbName, "failure StatusRequest.fail", ""}));

// Each case here expects the same as in the NewfetchList table, so a change to one operation's
// reporting has to be made in both.
INSTANTIATE_TEST_SUITE_P(NewfetchBuilt, FailureTable, ::testing::Values(
    Row{Op::newfetchBuilt, Case::status404, "failure StatusRequest.unknownError", ""},
    Row{Op::newfetchBuilt, Case::status500, "failure StatusRequest.serverException", ""},
    Row{Op::newfetchBuilt, Case::refused, "failure StatusRequest.offlinefailure", ""},
    Row{Op::newfetchBuilt, Case::stall, "failure StatusRequest.timeout", ""},
    Row{Op::newfetchBuilt, Case::invalidJson, "failure StatusRequest.unknownError", ""},
    Row{Op::newfetchBuilt, Case::phpWarning, "failure StatusRequest.unknownError", ""},
    Row{Op::newfetchBuilt, Case::notAnObject, "failure StatusRequest.unknownError", ""},
    Row{Op::newfetchBuilt, Case::tooLarge, "failure StatusRequest.unknownError", ""},
    Row{Op::newfetchBuilt, Case::tooLargeUndeclared, "failure StatusRequest.unknownError", ""},
    Row{Op::newfetchBuilt, Case::dataNotList, "failure StatusRequest.unknownError", ""},
    Row{Op::newfetchBuilt, Case::emptyData, "value 0", ""},
    Row{Op::newfetchBuilt, Case::failStatus, "failure StatusRequest.fail", ""},
    Row{Op::newfetchBuilt, Case::emptyDbName, "failure StatusRequest.fail", ""}));

// Tells a failure twice, as a value and as a snackbar. A fail status is the exception: it throws
// "Unknown error" without a snackbar.
INSTANTIATE_TEST_SUITE_P(FunctionWithDialog, FailureTable, ::testing::Values(
    Row{Op::functionWithDialog, Case::status404, "failure StatusRequest.unknownError", kUnexpected},
    Row{Op::functionWithDialog, Case::status500, "failure StatusRequest.serverException", kServer},
    Row{Op::functionWithDialog, Case::refused, "failure StatusRequest.offlinefailure", kOffline},
    Row{Op::functionWithDialog, Case::unresolvable, "failure StatusRequest.offlinefailure", kOffline},
    Row{Op::functionWithDialog, Case::stall, "failure StatusRequest.timeout", kTimeout},
    Row{Op::functionWithDialog, Case::invalidJson, "failure StatusRequest.unknownError", kUnexpected},
    Row{Op::functionWithDialog, Case::phpWarning, "failure StatusRequest.unknownError", kUnexpected},
    Row{Op::functionWithDialog, Case::notAnObject, "failure StatusRequest.unknownError", kUnexpected},
    Row{Op::functionWithDialog, Case::tooLarge, "failure StatusRequest.unknownError", kUnexpected},
    Row{Op::functionWithDialog, Case::failStatus, "error Unknown error", ""}));

// Coarser than the others: a 404 and an unreadable or oversized answer are all StatusRequest.fail.
// An answer whose own status is fail still comes back as a value, so the caller has to read that
// status.
INSTANTIATE_TEST_SUITE_P(CrudPostData, FailureTable, ::testing::Values(
    Row{Op::crudPostData, Case::status404, "failure StatusRequest.fail", ""},
    Row{Op::crudPostData, Case::status500, "failure StatusRequest.serverException", ""},
    Row{Op::crudPostData, Case::refused, "failure StatusRequest.offlinefailure", ""},
    Row{Op::crudPostData, Case::unresolvable, "failure StatusRequest.offlinefailure", ""},
    Row{Op::crudPostData, Case::stall, "failure StatusRequest.timeout", ""},
    Row{Op::crudPostData, Case::invalidJson, "failure StatusRequest.fail", ""},
    Row{Op::crudPostData, Case::phpWarning, "failure StatusRequest.fail", ""},
    Row{Op::crudPostData, Case::notAnObject, "failure StatusRequest.fail", ""},
    Row{Op::crudPostData, Case::tooLarge, "failure StatusRequest.fail", ""},
    Row{Op::crudPostData, Case::failStatus, "value 1", ""}));
// clang-format on

}  // namespace
