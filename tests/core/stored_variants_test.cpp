// A stored map read as a variant map comes to what reading it through its JSON object gives, kind
// for kind, for every kind a box may hold.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QMetaType>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <limits>
#include <string>

#include "model/db/json_value.h"
#include "vesko/date_time.h"
#include "vesko/value.h"

namespace {

// Equal values of equal kinds all the way down: QVariant's own == takes 1 and 1.0 for one.
bool sameVariant(const QVariant& a, const QVariant& b) {
  // Asked first, so the comparisons below meet two values of one kind; a 1 against a 1.0 ends
  // here.
  if (a.metaType() != b.metaType()) {
    return false;
  }
  if (a.metaType() == QMetaType::fromType<QVariantMap>()) {
    const QVariantMap left = a.toMap();
    const QVariantMap right = b.toMap();
    // QVariantMap gives its keys in sorted order, so the order of insertion plays no part. Equal
    // key lists also mean that right.value() below finds each key and does not fall back to an
    // empty variant.
    if (left.keys() != right.keys()) {
      return false;
    }
    for (auto it = left.begin(); it != left.end(); ++it) {
      if (!sameVariant(it.value(), right.value(it.key()))) {
        return false;
      }
    }
    return true;
  }
  if (a.metaType() == QMetaType::fromType<QVariantList>()) {
    const QVariantList left = a.toList();
    const QVariantList right = b.toList();
    // Equal sizes keep right[i] in range in the loop.
    if (left.size() != right.size()) {
      return false;
    }
    for (qsizetype i = 0; i < left.size(); ++i) {
      if (!sameVariant(left[i], right[i])) {
        return false;
      }
    }
    return true;
  }
  // Plain values, already known to be of one type, so no conversion between numbers can hide a
  // difference.
  return a == b;
}

TEST(StoredVariants, AStoredMapReadsAsItsJsonObjectReads) {
  const vesko::Map nested{{"three", std::int64_t{3}}, {"half", 0.5}};
  const struct {
    const char* name;
    vesko::Value value;
  } cases[] = {
      {"texts, numbers, booleans and null",
       vesko::Map{{"ann_title", "Offer"},
                  {"ann_id", std::int64_t{12}},
                  {"price", -1.5e3},
                  {"whole", 2.0},
                  {"big", std::numeric_limits<std::int64_t>::max()},
                  {"ok", true},
                  {"none", vesko::Value()},
                  {"ar", "\xD8\xB9\xD9\x84\xD9\x8A"}}},
      {"lists and maps inside",
       vesko::Map{{"tags", vesko::List{std::int64_t{1}, "two", nested, vesko::List{}}},
                  {"inner", nested}}},
      {"kinds JSON lacks", vesko::Map{{"bytes", vesko::Bytes{1, 2}},
                                      {"ints", vesko::IntList{1, 2}},
                                      {"texts", vesko::StringList{"a"}},
                                      {"at", vesko::DateTime(1'770'000'000'000)}}},
      {"keys that are no texts", vesko::Map{{std::int64_t{4}, "four"}, {"kept", "yes"}}},
      {"an empty map", vesko::Map{}},
      {"no map", vesko::List{vesko::Map{{"a", "b"}}}},
      {"null", vesko::Value()},
  };
  // No expected values are written out: the way through JSON is the measure, and the direct way
  // must agree with it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QVariantMap direct = variantMapFromStored(c.value);
    // toObject() gives an empty object for a value that is none, so the list and null cases ask
    // the direct way for an empty map as well. Both maps turn into QVariant at the call of
    // sameVariant.
    const QVariantMap throughJson = jsonFromStored(c.value).toObject().toVariantMap();
    EXPECT_TRUE(sameVariant(direct, throughJson));
  }
}

}  // namespace
