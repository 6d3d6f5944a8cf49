// Broken answers and connections: every wait ends within its (shortened)
// bound with the message its client gives, and a slow but steady answer
// completes.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <iostream>
#include <sstream>

#include "await.h"
#include "control/crud_update.h"
#include "control/crud_upload.h"
#include "requests_fixture.h"
#include "state/async.h"

namespace {

const char kPath[] = "/API/test/broken.php";
// The export call in run() is given no path, so the answer has to be registered where that client
// asks by itself.
const char kExport[] = "/API/drug_store/export/export_by_all.php";
const char kTimeout[] = "Timeout occurred. Please try again later.";
const char kOffline[] = "No internet connection. Please check your connection and try again.";
constexpr int kLimitMs = 250;
// A steady answer's limit: its gaps stay far inside it on a busy machine.
constexpr int kSteadyLimitMs = 1200;

// How the server misbehaves; script() turns each value into backend settings, and a table row
// pairs it with the client call from Op that has to cope with it.
enum class Script { silent, headersThenStall, trickle, cutBody, stopsReading };
enum class Op { postData, newfetchList, crudUpdateUpload, crudUpload, exportList };

// The result is matched as a prefix, so "error" accepts any thrown text, while the snackbar's
// message must match in full.
struct Row {
  const char* name;
  Script script;
  Op op;
  const char* result;  // "value", "nothing", "failure StatusRequest.x" or "error <start>"
  const char* snack;   // "" for none
};

struct Item {
  int id = 0;
  static Item fromJson(const JsonObjectView& row) { return {row.value("id").toInt()}; }
};

// An answer of many rows, large enough to arrive in many reads.
QByteArray manyRows() {
  QByteArray rows;
  for (int i = 0; i < 4000; ++i) {
    // The comma goes before each row but the first, which keeps the list valid JSON. The 4000 rows
    // come to about 160 KB.
    rows += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) +
            R"(,"name":"a row of the answer"})";
  }
  return R"({"status":"success","data":[)" + rows + "]}";
}

class BrokenConnections : public RequestsTest, public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    RequestsTest::SetUp();
    // A reference to the limits in force, so the writes below take effect at once. They follow the
    // base set-up, which therefore cannot overwrite them.
    TimeLimits& limits = TimeLimits::current();
    limits.requestConnectMs = kLimitMs;
    limits.requestSendMs = kLimitMs;
    limits.requestReceiveMs = kLimitMs;
    limits.transferStallMs = kLimitMs;
    limits.probeMs = 2000;
  }

  void script(Script kind, const QString& path) {
    FakeBackend::Answer answer;
    answer.body = manyRows();
    switch (kind) {
      case Script::silent:
        backend_.setSilent(true);
        // A TLS handshake waits for the server to speak first.
        DeploymentSettings::instance().setApiBase(
            QStringLiteral("https://127.0.0.1:%1").arg(backend_.port()));
        // Leaves before an answer is registered: with a server that never speaks the handshake
        // does not complete, so no request gets as far as being answered.
        return;
      case Script::headersThenStall:
        answer.behaviour = FakeBackend::Behaviour::headersThenStall;
        break;
      case Script::trickle:
        // Longer in all than the limit, each gap well within it.
        TimeLimits::current().requestReceiveMs = kSteadyLimitMs;
        TimeLimits::current().transferStallMs = kSteadyLimitMs;
        answer.behaviour = FakeBackend::Behaviour::trickle;
        answer.chunks = 12;
        // 1200 / 6 gives gaps of 200 ms, and twelve chunks take over two seconds. A limit counted
        // over the whole answer would cut this off; one counted from read to read lets it finish.
        answer.chunkGapMs = kSteadyLimitMs / 6;
        break;
      case Script::cutBody:
        answer.behaviour = FakeBackend::Behaviour::cutBody;
        break;
      case Script::stopsReading:
        answer.behaviour = FakeBackend::Behaviour::stallReading;
        backend_.setRecordBodies(false);
        break;
    }
    backend_.answer(path, answer);
  }

  // A file far larger than the loopback buffers hold.
  PickedFile bigFile() {
    const QString path = dir_.filePath("big.bin");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(16 * 1024 * 1024, 'x'));
    file.close();
    // A second handle, opened for reading from the start of the file. It is shared, so it stays
    // open as long as a copy of the picked file is held.
    auto stream = std::make_shared<QFile>(path);
    EXPECT_TRUE(stream->open(QIODevice::ReadOnly));
    // QFile::size() also works on a closed file, and asking after close() counts what was flushed:
    // 16777216 bytes.
    return {"big.bin", file.size(), path, stream};
  }

  // Waits for the call and reduces its ending to one string that a table row can state. The task's
  // type picks the describe() overload, and an exception becomes "error " with its text.
  template <class T>
  static QString outcomeOf(QCoro::Task<T> task) {
    try {
      return describe(awaitTask(std::move(task)));
    } catch (...) {
      return "error " + errorText(std::current_exception());
    }
  }
  // An empty optional is how these calls report that they gave up; the reason reaches the user
  // only through the snackbar, which the test checks separately.
  static QString describe(const std::optional<QJsonValue>& answer) {
    return answer ? QStringLiteral("value") : QStringLiteral("nothing");
  }
  // Here the failure's kind is part of the result, so the row can name it, as in "failure
  // StatusRequest.timeout".
  static QString describe(const RequestResult<QList<Item>>& result) {
    return result.fold([](StatusRequest kind) { return "failure " + toString(kind); },
                       [](const QList<Item>&) { return QStringLiteral("value"); });
  }
  // A plain list has no room for a failure, so a failed export shows up as an exception in
  // outcomeOf().
  static QString describe(const QList<Item>&) { return QStringLiteral("value"); }

  // Each client is a temporary that lives to the end of its return expression. As outcomeOf()
  // waits inside that expression, the client outlives its task; storing the task and waiting later
  // would break this.
  QString run(Op op) {
    switch (op) {
      case Op::postData:
        return outcomeOf(CrudUpdate().postData(kPath, {{"id", "1"}}));
      case Op::newfetchList:
        return outcomeOf(
            CrudUpdate().newfetchDataWithModelAndList<Item>(kPath, {{"id", "1"}}, &Item::fromJson));
      case Op::crudUpdateUpload:
        return outcomeOf(CrudUpdate().uploadImageOnly(kPath, {{"id", "1"}}, bigFile()));
      case Op::crudUpload:
        return outcomeOf(CRUDUpload().uploadFileOnly(kPath, {{"id", "1"}}, bigFile()));
      case Op::exportList:
        return outcomeOf(CRUDUpload().fetchDataWithModelAndList<Item>(
            {{"id", "1"}}, &Item::fromJson, [](qint64, qint64) {}));
    }
    // An op without a case would end here, and the empty string fails the row, since each row
    // expects some text.
    return QString();
  }

  QTemporaryDir dir_;
};

TEST_P(BrokenConnections, EndWithTheirMessageWithinTheBound) {
  const Row& row = GetParam();
  script(row.script, row.op == Op::exportList ? kExport : kPath);

  // Ended by its own limit: the test's wait (outcomeOf) gives another result.
  const QString result = run(row.op);

  EXPECT_TRUE(result.startsWith(QString::fromUtf8(row.result)))
      << "got \"" << result.toStdString() << "\", expected \"" << row.result << "\"";
  // Lets the event loop turn before the snackbar is read, so that one shown just after the result
  // is seen, also in rows that expect none.
  runFor(20);
  EXPECT_EQ(snackMessage().toStdString(), row.snack);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, BrokenConnections, ::testing::Values(
    Row{"SilentServerFormPost", Script::silent, Op::postData, "nothing", kTimeout},
    Row{"SilentServerList", Script::silent, Op::newfetchList, "failure StatusRequest.timeout", ""},
    Row{"SilentServerUpload", Script::silent, Op::crudUpload, "nothing", kTimeout},
    Row{"HeadersThenStallFormPost", Script::headersThenStall, Op::postData, "nothing", kTimeout},
    Row{"HeadersThenStallList", Script::headersThenStall, Op::newfetchList,
        "failure StatusRequest.timeout", ""},
    Row{"HeadersThenStallExport", Script::headersThenStall, Op::exportList,
        "error Error: Timeout occurred. Please try again later.", ""},
    Row{"SteadyTrickleFormPost", Script::trickle, Op::postData, "value", ""},
    Row{"SteadyTrickleList", Script::trickle, Op::newfetchList, "value", ""},
    Row{"CutMidBodyFormPost", Script::cutBody, Op::postData, "nothing", kOffline},
    Row{"CutMidBodyList", Script::cutBody, Op::newfetchList,
        "failure StatusRequest.offlinefailure", ""},
    Row{"CutMidBodyExport", Script::cutBody, Op::exportList, "error Error: ", ""},
    Row{"StopsReadingUpload", Script::stopsReading, Op::crudUpload, "nothing", kTimeout},
    Row{"StopsReadingProbedUpload", Script::stopsReading, Op::crudUpdateUpload, "error", kTimeout}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(RequestsTest, AnUnreadableAnswerIsPrintedCutAndPlainNeverShown) {
  // A page with a terminal escape in it, far longer than a line.
  const QByteArray page = "<html><body>\x1b[2J" + QByteArray(5000, 'x') + "</body></html>";
  // Status 200, so it is the body and not the status that makes the answer fail.
  backend_.answerStatus(kPath, 200, page);

  std::ostringstream printed;
  std::streambuf* saved = std::cout.rdbuf(printed.rdbuf());
  const auto answer = awaitTask(CrudUpdate().postData(kPath, {}));
  // The old buffer must be back before printed is destroyed, or std::cout would go on writing to a
  // dead one.
  std::cout.rdbuf(saved);

  EXPECT_FALSE(answer);
  runFor(20);
  EXPECT_EQ(snackMessage(), "An unexpected error occurred. Please try again later.");
  const QString line = QString::fromStdString(printed.str()).trimmed();
  EXPECT_TRUE(line.startsWith("Unreadable answer of /API/test/broken.php: not JSON: <html><body>"))
      << line.toStdString();
  // Some of the filler must be there: with the length check below, this shows that the page was
  // cut and not left out.
  EXPECT_TRUE(line.contains("xxx"));
  EXPECT_FALSE(line.contains(QChar(0x1b))) << "printed as plain text";
  EXPECT_LE(line.size(), 300) << "cut short";
}

}  // namespace
