// An answer parsed once reads as QJsonDocument reads it, short or long: every body Qt takes
// gives the same values through the views (and the same Qt values made of them), every body
// Qt refuses is refused, and where the parser is stricter the case names the refusal.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "control/json_reading.h"
#include "control/json_view.h"
#include "control/text_of.h"

namespace json_reading {

std::optional<QJsonValue> qtReading(const QByteArray& body) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError) {
    return std::nullopt;
  }
  return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

bool sameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof(double)) == 0;
}

// Two Qt values alike to the kind of each number (integer or double) and the order of keys.
void expectSameQt(const QJsonValue& a, const QJsonValue& b, const QString& at) {
  ASSERT_EQ(a.type(), b.type()) << at.toStdString();
  switch (a.type()) {
    case QJsonValue::Double:
      EXPECT_EQ(a.toVariant().typeId(), b.toVariant().typeId()) << at.toStdString();
      EXPECT_TRUE(sameBits(a.toDouble(), b.toDouble())) << at.toStdString();
      EXPECT_EQ(a.toInteger(-1), b.toInteger(-1)) << at.toStdString();
      break;
    case QJsonValue::Array: {
      const QJsonArray x = a.toArray();
      const QJsonArray y = b.toArray();
      ASSERT_EQ(x.size(), y.size()) << at.toStdString();
      for (qsizetype i = 0; i < x.size(); ++i) {
        expectSameQt(x.at(i), y.at(i), at + QStringLiteral("[%1]").arg(i));
      }
      break;
    }
    case QJsonValue::Object: {
      const QJsonObject x = a.toObject();
      const QJsonObject y = b.toObject();
      ASSERT_EQ(x.keys(), y.keys()) << at.toStdString();
      for (const QString& key : x.keys()) {
        expectSameQt(x.value(key), y.value(key), at + "." + key);
      }
      break;
    }
    default:
      EXPECT_EQ(a, b) << at.toStdString();
  }
}

// The same value, looked at once: its kind, and a value that is no list or object as a variant.
void expectSameShallow(const JsonView& parsed, const JsonView& qt, const std::string& where) {
  ASSERT_EQ(parsed.type(), qt.type()) << where;
  if (!parsed.isArray() && !parsed.isObject()) {
    EXPECT_EQ(parsed.toVariant(), qt.toVariant()) << where;
  }
}

// Levels of lists and objects looked at through every accessor; those below are compared as
// Qt's values. A frame of these checks is large under the address sanitizer: a thousand levels
// of them overflowed the stack.
constexpr int kDeepestLooked = 64;

// A view of the parse and a view of Qt's reading give the same through every accessor.
void expectSameView(const JsonView& parsed, const JsonView& qt, const QString& at, int depth = 0) {
  const std::string where = at.toStdString();
  ASSERT_EQ(parsed.type(), qt.type()) << where;
  if (depth > kDeepestLooked) {
    EXPECT_TRUE(parsed.toJsonValue() == qt.toJsonValue()) << where;
    return;
  }
  EXPECT_EQ(parsed.isInteger(), qt.isInteger()) << where;
  EXPECT_EQ(parsed.toBool(true), qt.toBool(true)) << where;
  EXPECT_EQ(parsed.toInt(-3), qt.toInt(-3)) << where;
  EXPECT_EQ(parsed.toInteger(-3), qt.toInteger(-3)) << where;
  EXPECT_TRUE(sameBits(parsed.toDouble(-3), qt.toDouble(-3))) << where;
  EXPECT_EQ(parsed.toString(QStringLiteral("?")), qt.toString(QStringLiteral("?"))) << where;
  EXPECT_EQ(parsed.toString().isNull(), qt.toString().isNull()) << where;
  EXPECT_EQ(parsed.toStdString(), qt.toStdString()) << where;
  EXPECT_EQ(jsonKindName(parsed), jsonKindName(qt)) << where;
  if (parsed.isArray()) {
    const JsonListView x = parsed.toArray();
    const JsonListView y = qt.toArray();
    ASSERT_EQ(x.size(), y.size()) << where;
    qsizetype i = 0;
    for (auto a = x.begin(), b = y.begin(); a != x.end(); ++a, ++b, ++i) {
      expectSameView(*a, *b, at + QStringLiteral("[%1]").arg(i), depth + 1);
    }
    // Out of turn, from the end, and past it.
    for (qsizetype j = x.size() - 1; j >= 0 && j >= x.size() - 3; --j) {
      expectSameShallow(x.at(j), y.at(j), where);
    }
    EXPECT_TRUE(x.at(x.size()).isUndefined()) << where;
    EXPECT_TRUE(parsed[x.size()].isUndefined()) << where;
  } else if (parsed.isObject()) {
    const JsonObjectView x = parsed.toObject();
    const JsonObjectView y = qt.toObject();
    ASSERT_EQ(x.keys(), y.keys()) << where;
    EXPECT_EQ(x.size(), y.size()) << where;
    EXPECT_EQ(x.isEmpty(), y.isEmpty()) << where;
    auto b = y.begin();
    for (auto a = x.begin(); a != x.end(); ++a, ++b) {
      ASSERT_EQ(a.key(), b.key()) << where;
      expectSameView(a.value(), b.value(), at + "." + a.key(), depth + 1);
      // Looked up by each kind of key: the same value as the member's.
      expectSameShallow(x.value(a.key()), b.value(), where);
      if (!a.key().contains(QChar(0))) {  // a C string ends at its first NUL
        expectSameShallow(x[a.key().toUtf8().constData()], b.value(), where);
      }
    }
    // As variants, as the user rows take them: each member of the same kind and value.
    const QVariantMap xm = x.toVariantMap();
    const QVariantMap ym = y.toVariantMap();
    ASSERT_EQ(xm.keys(), ym.keys()) << where;
    for (auto a = xm.begin(), c = ym.begin(); a != xm.end(); ++a, ++c) {
      EXPECT_EQ(a.value().typeId(), c.value().typeId()) << where << "." << a.key().toStdString();
      EXPECT_TRUE(a.value() == c.value()) << where << "." << a.key().toStdString();
    }
    EXPECT_TRUE(x.value("no such member").isUndefined()) << where;
    EXPECT_FALSE(x.contains(QLatin1String("no such member"))) << where;
    EXPECT_TRUE(parsed[QLatin1String("no such member")].isUndefined()) << where;
  } else {
    EXPECT_TRUE(parsed.toVariant() == qt.toVariant()) << where;
    EXPECT_EQ(parsed.toVariant().typeId(), qt.toVariant().typeId()) << where;
    EXPECT_EQ(textOf(parsed), textOf(qt)) << where;
  }
}

// A body whose rows may be repeated: a short answer of one row, a long one of many.
struct Body {
  const char* name;
  QByteArray head;          // up to the rows
  QByteArray row;           // one row; repeated with commas between
  QByteArray tail;          // after the rows
  QByteArray lastRow = {};  // in place of the last repeat, when given

  QByteArray of(int rows) const {
    QByteArray body = head;
    for (int i = 0; i < rows; ++i) {
      body += (i ? "," : "") + (i == rows - 1 && !lastRow.isEmpty() ? lastRow : row);
    }
    return body + tail;
  }
};

constexpr int kShort = 1;
constexpr int kLong = 2000;

QByteArray nested(int lists) {
  return QByteArray(lists, '[') + QByteArray(lists, ']');
}

const QByteArray kSuccess = R"({"status":"success","data":[)";

// Bodies that QJsonDocument takes and the parse takes, and reads alike.
std::vector<Body> takenBodies() {
  return {
      {"numbers of every kind", kSuccess,
       R"({"i":5,"neg":-7,"zero":0,"mz":-0,"mzf":-0.0,"one":1.0,"exp":1E+2,"half":1.5,)"
       R"("big":9223372036854775807,"min":-9223372036854775808,"u":18446744073709551615,)"
       R"("u63":9223372036854775808,"exact":9007199254740993,"f53":9007199254740993.0,)"
       R"("f63":9223372036854775807.0,"fmin":-9223372036854775808.0,"huge":1.7976931348623157e308,)"
       R"("tiny":5e-324,"sub":1e-320,"zeroexp":0e-400,"long":3.14159265358979323846264338327950288,)"
       R"("e23":1e23,"int":2147483648,"intmin":-2147483648,"small":1e-300})",
       "]}"},
      {"texts and escapes", kSuccess,
       R"({"plain":"abc","esc":"q\"b\\s\/n\nt\tr\rb\bf\f","u":"\u00e9\u0639\u0644\u064a",)"
       R"("pair":"\ud83d\ude00","PAIR":"\uD83D\uDE00","nul":"a\u0000b","raw":"عربي ✓ 😀",)"
       R"("empty":"","del":"\u007f","x7f":")"
       "\x7f"
       R"(","nonchar":"\uffff","last":"\udbff\udfff"})",
       "]}"},
      {"keys repeated, escaped, empty and not ASCII, in a row of many members", kSuccess,
       R"({"b":1,"a":2,"a":3,"":4,"d\u0061ta":[1],"é":5,"z\u00e9":6,"status":"fail",)"
       R"("status":"success","k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"b":null,"😀":8,"a\u0000":9})",
       "]}"},
      {"keys repeated in a row of a few members", kSuccess, R"({"x":1,"y":2,"x":"three"})", "]}"},
      {"the answer's own members repeated", R"({"status":"fail","data":5,"data":[)", R"({"id":1})",
       R"(],"status":"success"})"},
      {"lists and objects inside one another, empty ones too", kSuccess,
       R"({"l":[1,[2,[3,{"a":[]}]],{}],"o":{"x":{"y":{"z":null}}},"t":true,"f":false,"n":null})",
       "]}"},
      {"blanks everywhere", " \r\n\t{ \"data\" :\t[ ", "{ \"a\" : 1 ,\n\"b\":[ ] } , { }",
       " ] , \"status\" : \"success\" }\n "},
      {"a byte order mark", "\xEF\xBB\xBF" + kSuccess, R"({"a":1})", "]}"},
      {"a list as the whole answer", "[", R"(1,"x",{"a":[]})", "]"},
      {"texts that look like numbers too small for a double", kSuccess,
       R"({"code":"1e-400","zeros":"0.)" + QByteArray(250, '0') + R"(1","n":10e-5})", "]}"},
      {"lists one inside another up to the limit, in the last row", kSuccess, R"({"a":[1]})", "]}",
       R"({"deep":)" + nested(1021) + "}"},
  };
}

// Bodies that QJsonDocument refuses, and so does the parse.
std::vector<Body> refusedBodies() {
  return {
      {"no JSON at all", "<html><body>", "x", "</body></html>"},
      {"nothing", "", "", ""},
      {"cut short", kSuccess, R"({"a":1})", ""},
      {"an error in the last row", kSuccess, R"({"a":1})", "]}", R"({"a":1,})"},
      {"garbage after the answer", kSuccess, R"({"a":1})", "]} x"},
      {"a second answer after it", kSuccess, R"({"a":1})", R"(]}{"data":[]})"},
      {"a trailing comma in the list", kSuccess, R"({"a":1})", ",]}"},
      {"a number too small for a double in the last row", kSuccess, R"({"a":1})", "]}",
       R"({"a":1e-400})"},
      {"a negative number too small for a double", kSuccess, R"({"a":-2.4e-324})", "]}"},
      {"hundreds of zeros after the point", kSuccess, R"({"a":0.)" + QByteArray(330, '0') + "1}",
       "]}"},
      {"a number too large for a double", kSuccess, R"({"a":1.8e308})", "]}"},
      {"one list too deep", kSuccess, R"({"deep":)" + nested(1022) + "}", "]}"},
      {"bytes that are no UTF-8", kSuccess, "{\"a\":\"x\xff\"}", "]}"},
      {"an overlong UTF-8 form", kSuccess, "{\"a\":\"\xc0\xaf\"}", "]}"},
      {"a surrogate written in UTF-8", kSuccess, "{\"a\":\"\xed\xa0\x80\"}", "]}"},
      {"a number at the top", "5", "", ""},
      {"a text at the top", "\"x\"", "", ""},
      {"null at the top", "null", "", ""},
      {"two byte order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + kSuccess, R"({"a":1})", "]}"},
      {"a key that is no text", kSuccess, R"({a:1})", "]}"},
  };
}

// Bodies that QJsonDocument takes but the parse refuses: it is stricter there.
std::vector<Body> stricterBodies() {
  return {
      {"a control character written raw in a text", kSuccess, "{\"a\":\"x\x01y\"}", "]}"},
      {"a tab written raw in a text", kSuccess, "{\"a\":\"x\ty\"}", "]}"},
      {"a raw control character in a key", kSuccess, "{\"a\x1f\":1}", "]}"},
      {"half a surrogate pair, the first half", kSuccess, R"({"a":"\ud800"})", "]}"},
      {"half a surrogate pair, the second half", kSuccess, R"({"a":"\udc00x"})", "]}"},
      {"a surrogate pair the wrong way round", kSuccess, R"({"a":"\ude00\ud83d"})", "]}"},
      {"an escape JSON does not know", kSuccess, R"({"a":"\a"})", "]}"},
      {"an escaped apostrophe", kSuccess, R"({"a":"\'"})", "]}"},
      {"a whole number past 2^64 - 1", kSuccess, R"({"a":18446744073709551616})", "]}"},
      {"a whole number below -2^63", kSuccess, R"({"a":-9223372036854775809})", "]}"},
      {"a number that ends in its point", kSuccess, R"({"a":1.})", "]}"},
  };
}

TEST(JsonReading, EveryBodyQtTakesReadsAsQtReadsIt) {
  for (const Body& body : takenBodies()) {
    for (const int rows : {kShort, kLong}) {
      SCOPED_TRACE(std::string(body.name) + (rows == kShort ? ", short" : ", long"));
      const QByteArray text = body.of(rows);
      const std::optional<QJsonValue> qt = qtReading(text);
      ASSERT_TRUE(qt.has_value()) << "Qt refuses it";
      const ParsedJson parsed(text);
      ASSERT_TRUE(parsed.isValid()) << parsed.error().toStdString();
      expectSameView(parsed.root(), JsonView(*qt), QStringLiteral("answer"));
      EXPECT_EQ(textOf(parsed.root()), textOf(*qt));
      expectSameQt(parsed.root().toJsonValue(), *qt, QStringLiteral("answer"));
      expectSameQt(*decodeJson(text), *qt, QStringLiteral("decoded"));
    }
  }
}

TEST(JsonReading, EveryBodyQtRefusesIsRefused) {
  for (const Body& body : refusedBodies()) {
    for (const int rows : {kShort, kLong}) {
      SCOPED_TRACE(std::string(body.name) + (rows == kShort ? ", short" : ", long"));
      const QByteArray text = body.of(rows);
      ASSERT_FALSE(qtReading(text).has_value()) << "Qt takes it";
      const ParsedJson parsed(text);
      EXPECT_FALSE(parsed.isValid());
      EXPECT_FALSE(parsed.error().isEmpty());
      EXPECT_TRUE(parsed.root().isUndefined());
      EXPECT_FALSE(decodeJson(text).has_value());
    }
  }
}

TEST(JsonReading, WhereTheParserIsStricterItRefusesWhatQtTakes) {
  for (const Body& body : stricterBodies()) {
    for (const int rows : {kShort, kLong}) {
      SCOPED_TRACE(std::string(body.name) + (rows == kShort ? ", short" : ", long"));
      const QByteArray text = body.of(rows);
      EXPECT_TRUE(qtReading(text).has_value()) << "Qt refuses it too now: not stricter any more";
      EXPECT_FALSE(ParsedJson(text).isValid());
    }
  }
}

// A body read where it lies needs room past its end; one without is read from a copy, alike.
TEST(JsonReading, ABodyWithoutRoomPastItsEndReadsTheSame) {
  const QByteArray whole = takenBodies().front().of(kLong);
  QByteArray tight(whole.constData(), whole.size());
  tight.squeeze();
  ASSERT_LT(tight.capacity() - tight.size(), kJsonPaddingBytes);
  QByteArray roomy = whole;
  roomy.reserve(whole.size() + kJsonPaddingBytes);
  const ParsedJson a(tight);
  const ParsedJson b(roomy);
  ASSERT_TRUE(a.isValid());
  ASSERT_TRUE(b.isValid());
  expectSameView(a.root(), b.root(), QStringLiteral("answer"));
}

// Views of Qt's own values (the records' tests and the small documents made here) read them
// as they are.
TEST(JsonReading, ViewsOfQtValuesReadThem) {
  const QJsonObject row{{"id", 7}, {"name", "Rana"}, {"tags", QJsonArray{1, "two"}}};
  const JsonObjectView view(row);
  EXPECT_EQ(view.value("id").toInteger(), 7);
  EXPECT_EQ(view[QLatin1String("name")].toString(), QStringLiteral("Rana"));
  EXPECT_EQ(view.value(QStringLiteral("tags")).toArray().at(1).toString(), QStringLiteral("two"));
  EXPECT_TRUE(view.value("none").isUndefined());
  EXPECT_EQ(view.toJsonObject(), row);
  const JsonObjectView members{{"a", 1}, {"b", QJsonValue::Null}};
  EXPECT_TRUE(members.value("b").isNull());
  EXPECT_EQ(JsonView(members).toObject().keys(), (QStringList{"a", "b"}));
  EXPECT_TRUE(JsonView().isUndefined());
  EXPECT_TRUE(JsonObjectView().isEmpty());
  EXPECT_EQ(JsonListView().size(), 0);
}

}  // namespace json_reading
