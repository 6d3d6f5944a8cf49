/*
 * Builds the table of named boundary values and compares records after they have been stored and
 * read back. The adapters are registered first, since the table holds Person and Blob records.
 * Building the table also writes to an engine: the box behind the VeskoList cases is filled before
 * the lists that refer to it by key are made. The comparison then calls itself through
 * sameStoredValue for records held inside a Blob.
 */
#include "tag_cases.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vesko::test {
namespace {

// This is -2^63, a power of two, so a double holds it exactly.
constexpr std::int64_t kLowestInt = std::numeric_limits<std::int64_t>::min();
// The largest integer whose double does not round up to 2^63.
constexpr std::int64_t kHighestInt = std::numeric_limits<std::int64_t>::max() - 1023;
// For a double, min() would be the smallest positive normal number; lowest() is the most negative
// finite one.
constexpr double kLowest = std::numeric_limits<double>::lowest();
constexpr double kHighest = std::numeric_limits<double>::max();
constexpr double kTiniest = std::numeric_limits<double>::denorm_min();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::int64_t kMaxMs = DateTime::kMaxMillisecondsSinceEpoch;

// The explicit length keeps the NUL: without it the constructor would stop there and give an empty
// string.
const std::string kNul("\0", 1);
const std::string kTopCodePoint = "\xF4\x8F\xBF\xBF";  // U+10FFFF

// Wraps a default Value, the table's null, in `depth` lists: 0 gives the bare null, 2 a list
// holding a list holding null.
Value nested(int depth) {
  Value v;
  for (int i = 0; i < depth; ++i) {
    List outer;
    outer.push_back(std::move(v));
    v = Value(std::move(outer));
  }
  return v;
}

}  // namespace

// A tag is the type id plus 32: PersonAdapter's default id 0 gives 32, BlobAdapter's 223 gives
// 255.
void registerTagCaseAdapters(VeskoImpl& engine) {
  engine.registerAdapter(std::make_shared<PersonAdapter>());
  engine.registerAdapter(std::make_shared<BlobAdapter>());
}

std::vector<TagCase> everyTagCase(VeskoImpl& engine) {
  auto listed = engine.box<Person>(kListedBox);
  std::string longKey(255, 'k');
  // Every key that the VeskoList cases below use must be here, so that each has a record to refer
  // to. The integer is 2^32 - 1; its cast fixes a type that would otherwise be long on Linux and
  // long long on Windows.
  std::vector<Key> keys = {"", "a", "b", "c", "d", 0, std::int64_t{4294967295}, longKey};
  for (const Key& key : keys) {
    listed->put(key, std::make_shared<Person>(key.toString(), 0));
  }
  // Hands over the box's name, the keys and the engine's address, but no records.
  auto list = [&](std::vector<Key> of) {
    return Value(std::make_shared<VeskoListImpl>(kListedBox, std::move(of), &engine));
  };
  // Each name starts with the value's tag. The two extreme big integers both have 255 characters,
  // as the minus sign takes the place of one digit.
  return {
      {"0 null", Value()},
      {"1 lowest integer", Value(kLowestInt)},
      {"1 highest integer", Value(kHighestInt)},
      {"2 lowest double", Value(kLowest)},
      {"2 highest double", Value(kHighest)},
      {"2 tiniest double", Value(kTiniest)},
      {"2 negative infinity", Value(-kInfinity)},
      {"2 infinity", Value(kInfinity)},
      {"2 NaN", Value(std::nan(""))},
      {"3 false", Value(false)},
      {"3 true", Value(true)},
      {"4 empty text", Value("")},
      {"4 lowest and highest code points", Value(kNul + kTopCodePoint)},
      {"5 empty byte list", Value(Bytes{})},
      {"5 lowest and highest bytes", Value(Bytes{0, 255})},
      {"6 empty integer list", Value(IntList{})},
      {"6 lowest and highest integers", Value(IntList{kLowestInt, kHighestInt})},
      {"7 empty double list", Value(DoubleList{})},
      {"7 extreme doubles",
       Value(DoubleList{kLowest, kHighest, kTiniest, -kInfinity, kInfinity, std::nan("")})},
      {"8 empty boolean list", Value(BoolList{})},
      {"8 both booleans", Value(BoolList{false, true})},
      {"9 empty text list", Value(StringList{})},
      {"9 shortest and longest texts", Value(StringList{"", kNul, kTopCodePoint})},
      {"10 empty list", Value(List{})},
      {"10 null element", Value(List{Value()})},
      {"10 nested as deep as allowed", nested(512)},
      {"11 empty map", Value(Map{})},
      {"11 null key and value", Value(Map{{Value(), Value()}})},
      {"11 compound keys", Value(Map{{List{1, "x"}, Map{{"k", 1.5}}}, {IntList{}, Bytes{7}}})},
      {"12 empty VeskoList", list({})},
      {"12 short text keys", list({"a", "b", "c", "d"})},
      {"12 empty text key", list({""})},
      {"12 extreme integer keys", list({0, std::int64_t{4294967295}})},
      {"12 longest text key", list({longKey})},
      {"16 earliest zone-less date-time", Value(DateTime::withoutTimeZone(-kMaxMs))},
      {"16 latest zone-less date-time", Value(DateTime::withoutTimeZone(kMaxMs))},
      {"17 zero", Value(BigInt(0))},
      {"17 lowest big integer", Value(BigInt::parse("-" + std::string(254, '9')))},
      {"17 highest big integer", Value(BigInt::parse(std::string(255, '9')))},
      {"18 earliest date-time in UTC", Value(DateTime(-kMaxMs, true))},
      {"18 latest local date-time", Value(DateTime(kMaxMs, false))},
      {"32 record without fields", Value(std::make_shared<Person>())},
      {"32 record with extreme fields", Value(std::make_shared<Person>(kTopCodePoint, kLowestInt))},
      {"255 record of the highest type id", Value(std::make_shared<Blob>(Value(kHighest)))},
  };
}

// The written record's class picks the comparison: a Person read back as anything else is unequal,
// and so is a record that is neither Person nor Blob.
bool sameTagCaseRecord(const Record& written, const Record& read) {
  if (const auto* a = dynamic_cast<const Person*>(&written)) {
    const auto* b = dynamic_cast<const Person*>(&read);
    return b != nullptr && a->name == b->name && a->age == b->age;
  }
  const auto* a = dynamic_cast<const Blob*>(&written);
  const auto* b = dynamic_cast<const Blob*>(&read);
  return a != nullptr && b != nullptr && sameStoredValue(a->value, b->value, sameTagCaseRecord);
}

}  // namespace vesko::test
