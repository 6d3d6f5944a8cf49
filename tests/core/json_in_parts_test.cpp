// A long list answer parsed in parts gives what parsing it whole gives, for
// answers it splits and for every kind of body it must leave to the whole parse.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonParseError>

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

}  // namespace json_in_parts
