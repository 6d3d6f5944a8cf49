// A long list answer parsed in parts gives what parsing it whole gives, for
// answers it splits and for every kind of body it must leave to the whole parse.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonParseError>
#include <QThreadPool>
#include <atomic>
#include <memory>

#include "control/crud_rows.h"
#include "control/crud_transport.h"
#include "control/json_in_parts.h"

namespace json_in_parts {

// A row with what could mislead a splitter: brackets, braces, commas and
// escaped quotes inside texts, nested lists and objects, numbers of each kind.
QByteArray row(int i) {
  return QStringLiteral(
             R"({"id":%1,"name":"Row \"%1\" [x], {y}","tags":[1,[2,{"a":"]"}]],)"
             R"("price":-1.5e3,"none":null,"ok":true,"path":"C:\\dir\\","q":"a\\\"b\\\\",)"
             R"("ar":"\u0639\u0644\u064a"})")
      .arg(i)
      .toUtf8();
}

QByteArray rows(int count, const QByteArray& separator = ",") {
  QByteArray list;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      list += separator;
    }
    list += row(i);
  }
  return list;
}

constexpr int kLong = 4000;

std::optional<QJsonValue> wholeParse(const QByteArray& body) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError) {
    return std::nullopt;
  }
  return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

struct Case {
  const char* name;
  QByteArray body;
  bool split;  // parsed in parts, rather than left to the whole parse
};

std::vector<Case> cases() {
  const QByteArray list = rows(kLong);
  QByteArray middleBroken = rows(kLong / 2) + ",{\"id\":1,}," + rows(kLong / 2);
  return {
      {"status first", "{\"status\":\"success\",\"data\":[" + list + "]}", true},
      {"data first, blanks everywhere",
       " \r\n{ \"data\" :\t[ " + rows(kLong, " ,\n ") +
           " ] , \"status\" : \"success\" , "
           "\"count\":[1,2] }\n ",
       true},
      {"rows that are not objects", "{\"status\":\"success\",\"data\":[" + list + ",1,\"x\",[]]}",
       true},
      {"a trailing comma in the list", "{\"status\":\"success\",\"data\":[" + list + ",]}", false},
      {"a broken row in the middle", "{\"status\":\"success\",\"data\":[" + middleBroken + "]}",
       false},
      {"an unterminated text at the end", "{\"status\":\"success\",\"data\":[" + list + ",\"open]}",
       false},
      {"garbage after the answer", "{\"status\":\"success\",\"data\":[" + list + "]} x", false},
      {"a second answer after it", "{\"status\":\"success\",\"data\":[" + list + "]}{\"data\":[]}",
       false},
      {"data named twice", "{\"data\":[1],\"status\":\"success\",\"data\":[" + list + "]}", false},
      {"data spelt with an escape", "{\"status\":\"success\",\"d\\u0061ta\":[" + list + "]}",
       false},
      {"data not a list", "{\"status\":\"success\",\"data\":{\"rows\":[" + list + "]}}", false},
      {"a broken member beside the list", "{\"status\":tru e,\"data\":[" + list + "]}", false},
      {"a list as the whole answer", "[" + list + "]", false},
      {"a byte order mark", "\xEF\xBB\xBF{\"status\":\"success\",\"data\":[" + list + "]}", false},
      {"a short list", "{\"status\":\"success\",\"data\":[" + rows(3) + "]}", false},
  };
}

TEST(JsonInParts, ALongListGivesWhatTheWholeParseGives) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const std::optional<QJsonValue> whole = wholeParse(c.body);
    EXPECT_EQ(decodeRowsInParts(c.body).has_value(), c.split);
    const std::optional<QJsonValue> decoded = decodeJson(c.body);
    ASSERT_EQ(decoded.has_value(), whole.has_value());
    if (whole) {
      EXPECT_EQ(*decoded, *whole);
    }
  }
}

TEST(JsonInParts, RowsKeepTheirOrder) {
  const QByteArray body = "{\"status\":\"success\",\"data\":[" + rows(kLong) + "]}";
  const std::optional<QJsonValue> decoded = decodeRowsInParts(body);
  ASSERT_TRUE(decoded.has_value());
  const QJsonArray data = (*decoded)[QLatin1String("data")].toArray();
  ASSERT_EQ(data.size(), kLong);
  for (int i = 0; i < kLong; ++i) {
    ASSERT_EQ(data.at(i)[QLatin1String("id")].toInt(), i);
  }
  EXPECT_EQ(data.at(7)[QLatin1String("name")].toString(), QStringLiteral("Row \"7\" [x], {y}"));
  EXPECT_EQ(data.at(7)[QLatin1String("q")].toString(), QStringLiteral("a\\\"b\\\\"));
}

// A record of a row; a row that says "reject" is refused.
struct Record {
  QJsonObject row;
  static Record fromJson(const QJsonObject& row) {
    if (row.contains(QLatin1String("reject"))) {
      throw RequestError(QStringLiteral("rejected ") + row.value(QLatin1String("id")).toString());
    }
    return {row};
  }
};

// What a reading came to, to compare two readings by.
template <class Read>
QString outcomeOf(Read read) {
  try {
    const std::optional<QList<Record>> records = read();
    if (!records) {
      return QStringLiteral("nothing");
    }
    QStringList ids;
    for (const Record& record : *records) {
      ids << QString::fromUtf8(QJsonDocument(record.row).toJson(QJsonDocument::Compact));
    }
    return ids.join(QLatin1Char('\n'));
  } catch (const std::exception& error) {
    return QStringLiteral("threw ") + QString::fromUtf8(error.what());
  }
}

QByteArray answerOf(const QByteArray& list) {
  return "{\"status\":\"success\",\"data\":[" + list + "]}";
}

QByteArray shortRows(int count, int from = 0) {
  QByteArray list;
  for (int i = from; i < from + count; ++i) {
    list += (i > from ? "," : "") + QByteArray("{\"id\":") + QByteArray::number(i) + "}";
  }
  return list;
}

// Rows read as the body arrives, in pieces of any size and with or without the length the
// answer says, come to exactly what reading the whole body's rows comes to: the same records,
// the same first rejected row, nothing for a row that is no JSON.
TEST(JsonInParts, RowsReadAsTheBodyArrivesGiveWhatTheWholeBodyGives) {
  std::vector<Case> bodies = cases();
  const QByteArray list = rows(kLong);
  bodies.push_back({"short rows first, then long ones (the first guess of the count falls short)",
                    answerOf(shortRows(600) + "," + list), true});
  bodies.push_back({"long rows first, then short ones", answerOf(list + "," + shortRows(9000, 9000)),
                    true});
  bodies.push_back({"rejected rows early and late",
                    answerOf(rows(300) + ",{\"id\":\"a\",\"reject\":1}," + rows(kLong) +
                             ",{\"id\":\"b\",\"reject\":1}"),
                    true});
  bodies.push_back({"a rejected row late only",
                    answerOf(list + ",{\"id\":\"b\",\"reject\":1}," + rows(10)), true});
  bodies.push_back({"a row that the scan takes but that is no JSON",
                    answerOf(rows(900) + ",{\"id\":1 \"x\":2}," + rows(kLong)), true});
  bodies.push_back({"a long member before the list",
                    "{\"status\":\"success\",\"note\":\"" + QByteArray(300000, 'n') +
                        "\",\"data\":[" + list + "]}",
                    true});
  const FromJson<Record> fromJson = &Record::fromJson;
  for (const Case& c : bodies) {
    const std::optional<AnswerRows> split = splitAnswerRows(c.body);
    for (const qsizetype piece : {qsizetype{997}, qsizetype{65536}, c.body.size()}) {
      for (const bool saysLength : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece) +
                     (saysLength ? ", length said" : ""));
        RecordsAhead<Record> ahead(fromJson);
        for (qsizetype in = std::min(piece, c.body.size());;
             in = std::min(in + piece, c.body.size())) {
          ahead.arrived(QByteArrayView(c.body.constData(), in), saysLength ? c.body.size() : -1);
          if (in == c.body.size()) {
            break;
          }
        }
        if (!split) {
          continue;  // left to the whole parse, as the reading of a body does
        }
        EXPECT_EQ(outcomeOf([&] { return ahead.finish(c.body, *split); }),
                  outcomeOf([&] { return mapAnswerRows(c.body, *split, fromJson); }));
      }
    }
  }
}

// A reading given up before its end (the answer failed, its screen went) reads no more rows once
// it has gone.
TEST(JsonInParts, AReadingGivenUpReadsNoRowAfterIt) {
  auto reads = std::make_shared<std::atomic<int>>(0);
  const QByteArray body = answerOf(rows(kLong));
  int whenGone = 0;
  {
    RecordsAhead<Record> ahead([reads](const QJsonObject& row) {
      ++*reads;
      return Record{row};
    });
    ahead.arrived(body, body.size());
  }
  whenGone = *reads;
  QThreadPool::globalInstance()->waitForDone();
  EXPECT_EQ(*reads, whenGone);
}

}  // namespace json_in_parts

