// A list answer comes to the records that reading its body whole with QJsonDocument gives, or
// to the failure Qt's reading would end in, whether it is short or long, says its length or
// not, comes whole or in pieces; and a reading whose screen or session has gone stops.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSemaphore>
#include <atomic>
#include <memory>

#include "await.h"
#include "control/crud.h"
#include "control/crud_update.h"
#include "control/json_reading.h"
#include "requests_fixture.h"
#include "state/controller.h"
#include "state/session.h"

namespace requests_reading {

const char kPath[] = "/API/test/rows.php";

struct Row {
  QJsonObject json;
  static Row fromJson(const JsonObjectView& row) {
    if (row.value("refuse").toBool()) {
      throw RequestError(QStringLiteral("The row refuses"));
    }
    return {row.toJsonObject()};
  }
};

QString outcomeOf(const RequestResult<QList<Row>>& result) {
  if (result.isFailure()) {
    return "failure " + toString(result.failure());
  }
  QJsonArray rows;
  for (const Row& row : result.value()) {
    rows.append(row.json);
  }
  return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

// What the list operation gives for `body` when the body is read whole by QJsonDocument: the
// records of its rows through the same record, or the failure it ends in.
QString qtOutcome(const QByteArray& body) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    return QStringLiteral("failure StatusRequest.unknownError");
  }
  const QJsonObject answer = document.object();
  if (answer.value("status").toString() != QLatin1String("success")) {
    return QStringLiteral("failure StatusRequest.fail");
  }
  if (!answer.value("data").isArray()) {
    return QStringLiteral("failure StatusRequest.unknownError");
  }
  QList<Row> rows;
  try {
    rows = mapRows(JsonListView(answer.value("data").toArray()), FromJson<Row>(&Row::fromJson));
  } catch (const std::exception&) {
    return QStringLiteral("failure StatusRequest.unknownError");
  }
  return outcomeOf(rows);
}

QByteArray rowsOf(int count, const QByteArray& last = {}) {
  QByteArray rows;
  for (int i = 0; i < count; ++i) {
    rows += (i ? "," : "");
    rows += i == count - 1 && !last.isEmpty()
                ? last
                : R"({"id":)" + QByteArray::number(i) +
                      R"(,"name":"Row \"[x]\", {y}","price":-1.5e3,"whole":2.0,"none":null,)"
                      R"("ok":true,"tags":[1,[2,{"a":"]"}]],"ar":"\u0639\u0644\u064a","id":)" +
                      QByteArray::number(i * 10) + "}";
  }
  return rows;
}

struct Case {
  const char* name;
  QByteArray (*body)(int rows);
  const char* stricter = nullptr;  // the failure the parse ends in where Qt reads the body
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all{
      {"a list of rows",
       [](int n) { return R"({"status":"success","data":[)" + rowsOf(n) + "]}"; }},
      {"a byte order mark first",
       [](int n) { return "\xEF\xBB\xBF{\"status\":\"success\",\"data\":[" + rowsOf(n) + "]}"; }},
      {"data twice, the last one a list",
       [](int n) { return R"({"data":7,"status":"success","data":[)" + rowsOf(n) + "]}"; }},
      {"data twice, the last one no list",
       [](int n) { return R"({"status":"success","data":[)" + rowsOf(n) + R"(],"data":{}})"; }},
      {"data no list",
       [](int n) { return R"({"status":"success","data":{"rows":[)" + rowsOf(n) + "]}}"; }},
      {"status twice, the last one a failure",
       [](int n) {
         return R"({"status":"success","data":[)" + rowsOf(n) + R"(],"status":"fail"})";
       }},
      {"a row that is no object",
       [](int n) { return R"({"status":"success","data":[)" + rowsOf(n) + ",3]}"; }},
      {"an error in the last row",
       [](int n) { return R"({"status":"success","data":[)" + rowsOf(n, R"({"id":1,})") + "]}"; }},
      {"the record refuses the last row",
       [](int n) {
         return R"({"status":"success","data":[)" + rowsOf(n, R"({"refuse":true})") + "]}";
       }},
      {"a number too small for a double in the last row",
       [](int n) {
         return R"({"status":"success","data":[)" + rowsOf(n, R"({"id":1e-999})") + "]}";
       }},
      {"lists one inside another past the limit",
       [](int n) {
         return R"({"status":"success","data":[)" +
                rowsOf(n, R"({"id":)" + QByteArray(1022, '[') + QByteArray(1022, ']') + "}") + "]}";
       }},
      {"a control character written raw in the last row",
       [](int n) {
         return R"({"status":"success","data":[)" + rowsOf(n, "{\"id\":\"a\x02\"}") + "]}";
       },
       "failure StatusRequest.unknownError"},
  };
  return all;
}

using AnswerReadings = RequestsTest;

// Read whole or parsed, short or shared out over threads: the object rows in order, the others
// passed over.
TEST(ObjectRows, RowsThatAreNoObjectsArePassedOverInOrder) {
  for (const qsizetype count : {qsizetype{9}, kRowsForParts + 300}) {
    SCOPED_TRACE(count);
    QJsonArray rows;
    QJsonArray objects;
    for (qsizetype i = 0; i < count; ++i) {
      if (i % 7 == 3) {
        rows.append(i % 2 ? QJsonValue(QJsonArray{1}) : QJsonValue(QString("row")));
      } else {
        const QJsonObject row{{"id", i}, {"name", QString("Row %1").arg(i)}};
        rows.append(row);
        objects.append(row);
      }
    }
    const QByteArray body = QJsonDocument(rows).toJson(QJsonDocument::Compact);
    const ParsedJson parsed(body);
    const FromJson<QJsonObject> toObject = [](const JsonObjectView& row) {
      return row.toJsonObject();
    };
    for (const JsonListView& list : {JsonListView(rows), parsed.root().toArray()}) {
      QJsonArray read;
      for (const QJsonObject& row : mapObjectRows(list, toObject)) {
        read.append(row);
      }
      EXPECT_EQ(read, objects);
    }
  }
}

TEST_F(AnswerReadings, ARequestComesToWhatReadingItsBodyWholeComesTo) {
  for (const Case& c : cases()) {
    for (const int rows : {3, 6000}) {
      const QByteArray body = c.body(rows);
      const QString expected = c.stricter ? QString::fromLatin1(c.stricter) : qtOutcome(body);
      for (const bool saysLength : {true, false}) {
        for (const int pieces : {1, 7}) {
          SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(rows) + " rows" +
                       (saysLength ? ", its length said" : ", no length") +
                       (pieces > 1 ? ", in pieces" : ", whole"));
          FakeBackend::Answer answer;
          answer.body = body;
          answer.sendLength = saysLength;
          if (pieces > 1) {
            answer.behaviour = FakeBackend::Behaviour::trickle;
            answer.chunks = pieces;
          }
          backend_.answer(kPath, answer);

          const auto result =
              awaitTask(CrudUpdate().newfetchDataWithModelAndList<Row>(kPath, {}, &Row::fromJson));

          EXPECT_EQ(outcomeOf(result), expected);
        }
      }
    }
  }
  // The table holds both sides: answers read and answers refused.
  EXPECT_NE(qtOutcome(cases().front().body(3)).left(7), QStringLiteral("failure"));
}

class Owner : public Controller {};

enum class Gone { screen, session, screenOfAnother };

// A long reading whose screen or session goes while its rows are read stops within a few
// hundred rows and ends its operation quietly; a client made for no screen reads on when a
// screen goes.
TEST_F(AnswerReadings, AReadingWhoseScreenOrSessionHasGoneStops) {
  constexpr int kRows = 20000;
  constexpr int kGoneAt = 1000;
  backend_.answerStatus(kPath, 200, R"({"status":"success","data":[)" + rowsOf(kRows) + "]}");
  for (const Gone gone : {Gone::screen, Gone::session, Gone::screenOfAnother}) {
    SCOPED_TRACE(static_cast<int>(gone));
    auto owner = std::make_shared<Owner>();
    // Every thread of the reading waits from that row on until the UI thread has let the
    // screen or session go.
    auto read = std::make_shared<std::atomic<int>>(0);
    auto resume = std::make_shared<QSemaphore>();
    const FromJson<Row> fromJson = [read, resume](const JsonObjectView& row) {
      if (++*read >= kGoneAt) {
        resume->acquire();
        resume->release();
      }
      return Row::fromJson(row);
    };
    CrudUpdate client = gone == Gone::screenOfAnother ? CrudUpdate() : CrudUpdate(*owner);
    auto state = std::make_shared<await_detail::State<RequestResult<QList<Row>>>>();
    await_detail::collect(client.newfetchDataWithModelAndList<Row>(kPath, {}, fromJson), state);
    ASSERT_TRUE(runUntil([&] { return *read >= kGoneAt; }));
    if (gone == Gone::session) {
      Session::end();
    } else {
      owner->close();
    }
    resume->release();
    ASSERT_TRUE(runUntil([&] { return state->done; }));

    if (gone == Gone::screenOfAnother) {
      ASSERT_FALSE(state->error);
      EXPECT_EQ(state->value->value().size(), kRows);
      continue;
    }
    EXPECT_TRUE(isSessionEnded(state->error));
    // Each of the (at most eight) threads ends the rows it had begun.
    EXPECT_LE(*read, kGoneAt + 8 * kRowsBetweenLooks);
  }
}

// postDataBuilt reads the answer off the UI thread into what its caller needs; an answer it
// cannot read gives nothing, as postData does.
TEST_F(AnswerReadings, PostDataBuiltReadsTheAnswerWhereItIsParsed) {
  backend_.answerStatus(kPath, 200, R"({"status":"success","data":[)" + rowsOf(5) + "]}");
  const std::function<qsizetype(const JsonView&)> count = [](const JsonView& answer) {
    return dataRows(answer).size();
  };
  EXPECT_EQ(awaitTask(CrudUpdate().postDataBuilt<qsizetype>(kPath, {}, count)), 5);

  backend_.answerStatus(kPath, 200, R"({"status":"success","data":3})");
  EXPECT_FALSE(awaitTask(CrudUpdate().postDataBuilt<qsizetype>(kPath, {}, count)).has_value());
  backend_.answerStatus(kPath, 200, "<html>");
  EXPECT_FALSE(awaitTask(CrudUpdate().postDataBuilt<qsizetype>(kPath, {}, count)).has_value());
}

// Crud's postDataRead the same, with the kind of the failure: an answer it cannot read is
// `fail`, as Crud's postData has it.
TEST_F(AnswerReadings, CrudsPostDataReadReadsTheAnswerWhereItIsParsed) {
  const std::function<qsizetype(const JsonView&)> count = [](const JsonView& answer) {
    return dataRows(answer).size();
  };
  Crud crud;
  const struct {
    const char* name;
    QByteArray body;
    QString outcome;
  } cases[] = {
      {"rows", R"({"status":"success","data":[)" + rowsOf(5) + "]}", "5"},
      {"another status", R"({"status":"failed","data":[]})", "0"},
      {"data no list", R"({"status":"success","data":3})", "failure StatusRequest.fail"},
      {"no JSON", "<html>", "failure StatusRequest.fail"},
      {"a list, not an object", "[1]", "failure StatusRequest.fail"},
  };
  for (const auto& c : cases) {
    backend_.answerStatus(kPath, 200, c.body);
    const RequestResult<qsizetype> result =
        awaitTask(crud.postDataRead<qsizetype>(kPath, {}, count, QStringLiteral("db")));
    EXPECT_EQ(result.isFailure() ? "failure " + toString(result.failure())
                                 : QString::number(result.value()),
              c.outcome)
        << c.name;
  }
}

}  // namespace requests_reading
