// The form body byte for byte, and textOf.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "control/form_encoder.h"
#include "control/text_of.h"

namespace {

// Fixes the exact text that goes out in a form body and the text form of JSON values, each with a
// table of cases run by one parameterised test. The first test joins withDbName() and
// encodeForm(), so it covers the place of dbName as well as the escaping. The second parses a
// piece of JSON and passes the value to textOf().
struct BodyCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  QString dbName;
  FormFields fields;
  QByteArray expected;
};

class FormBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(FormBody, IsEncodedByteForByte) {
  const BodyCase& c = GetParam();
  // Both sides become std::string so that gtest prints a mismatch as readable text.
  EXPECT_EQ(encodeForm(withDbName(c.dbName, c.fields)).toStdString(), c.expected.toStdString());
}

// Holds a space and a slash beside the letters, so one case shows "+", "%2F" and UTF-8 bytes
// together: the first letter, U+0628, becomes %D8%A8.
const QString kArabic = QString::fromUtf8("بغداد /الكرخ");

// An absent value sends its bare name, but an empty text sends "e=". A list repeats its name for
// each item and sends nothing when empty. A map sends name[key] with the brackets escaped, and
// formMap() keeps the caller's order, here z before b. A dbName among the fields replaces the
// first value and isn't sent a second time.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    FormBody,
    ::testing::Values(
        BodyCase{"DbNameComesFirst",
                 "users",
                 {{"email", "a@b.c"}, {"id", 7}},
                 "dbName=users&email=a%40b.c&id=7"},
        BodyCase{"CallersDbNameReplacesTheFirstValue",
                 "null",
                 {{"id", "1"}, {"dbName", "drug_store"}, {"zone", "z"}},
                 "dbName=drug_store&id=1&zone=z"},
        BodyCase{"NothingButDbName", "null", {}, "dbName=null"},
        BodyCase{"AbsentValueIsTheBareName",
                 "x",
                 {{"note", QVariant()}, {"n", "1"}},
                 "dbName=x&note&n=1"},
        BodyCase{"ListRepeatsItsName",
                 "x",
                 {{"ids", QVariantList{1, "b", QVariant()}}},
                 "dbName=x&ids=1&ids=b&ids"},
        BodyCase{"TextListRepeatsItsName",
                 "x",
                 {{"zone", QStringList{"a", "b"}}},
                 "dbName=x&zone=a&zone=b"},
        BodyCase{"EmptyListSendsNothing", "x", {{"ids", QVariantList{}}, {"n", 1}}, "dbName=x&n=1"},
        BodyCase{"MapSendsBracketedNames",
                 "x",
                 {{"field", QVariantMap{{"k1", "v"}, {"k2", 2}}}},
                 "dbName=x&field%5Bk1%5D=v&field%5Bk2%5D=2"},
        BodyCase{"MapKeepsTheCallersOrder",
                 "x",
                 {{"a", formMap({{"z", "1"}, {"b", formMap({{"y", 2}, {"c", QVariant()}})}})},
                  {"n", "1"}},
                 "dbName=x&a%5Bz%5D=1&a%5Bb%5D%5By%5D=2&a%5Bb%5D%5Bc%5D&n=1"},
        BodyCase{"ReservedBytesInValues",
                 "x",
                 {{"q", "a+b&c=d e/f?g#h%i"}},
                 "dbName=x&q=a%2Bb%26c%3Dd+e%2Ff%3Fg%23h%25i"},
        BodyCase{"UnreservedBytesStay", "x", {{"q", "Az09-._~"}}, "dbName=x&q=Az09-._~"},
        BodyCase{"ReservedBytesInNames", "x", {{"a b+c", "1"}}, "dbName=x&a+b%2Bc=1"},
        BodyCase{"ArabicAsUtf8",
                 "x",
                 {{"zone", kArabic}},
                 "dbName=x&zone=%D8%A8%D8%BA%D8%AF%D8%A7%D8%AF+%2F%D8%A7%D9%84%D9%83%D8%B1%D8%AE"},
        BodyCase{"NumbersAndBools",
                 "x",
                 {{"i", 42}, {"d", 2.5}, {"w", 3.0}, {"b", true}},
                 "dbName=x&i=42&d=2.5&w=3&b=true"},
        BodyCase{"JsonValuesFromRows",
                 "x",
                 {{"id", QJsonValue(12)}, {"name", QJsonValue("n")}, {"gone", QJsonValue()}},
                 "dbName=x&id=12&name=n&gone"},
        BodyCase{"EmptyTextIsNotAbsent", "", {{"e", QString()}}, "dbName=&e="}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

// The json field is a single value, not a whole document.
struct TextCase {
  const char* json;
  const char* text;
};

class TextOfJson : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextOfJson, GivesTheTextForm) {
  // The value is wrapped in an array and taken out again, because a JSON document in Qt has an
  // array or object at its top: 17 is parsed as [17].
  const QJsonValue value =
      QJsonDocument::fromJson(QByteArray("[") + GetParam().json + "]").array().at(0);
  EXPECT_EQ(textOf(value).toStdString(), GetParam().text);
}

// Text loses its quotes even inside arrays and objects, so the result isn't JSON any more. Null
// gives the word "null" here, whereas a null field in a form sends only its name.
INSTANTIATE_TEST_SUITE_P(Cases,
                         TextOfJson,
                         ::testing::Values(TextCase{"\"abc\"", "abc"},
                                           TextCase{"17", "17"},
                                           TextCase{"-3", "-3"},
                                           TextCase{"2.5", "2.5"},
                                           TextCase{"0.1", "0.1"},
                                           TextCase{"true", "true"},
                                           TextCase{"null", "null"},
                                           TextCase{"[1, \"a\"]", "[1, a]"},
                                           TextCase{"{\"k\": 1}", "{k: 1}"}));

}  // namespace
