// The byte format: golden frames for every value kind and both key kinds, and the failures of
// the reader and the writer.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "bytes.h"
#include "support.h"
#include "vesko/binary_reader.h"
#include "vesko/binary_writer.h"
#include "vesko/crc32.h"
#include "vesko/errors.h"

namespace vesko::test {
namespace {

// Gives each test an engine of its own, so what one test registers cannot reach another. The two
// helpers are the two directions of the format, and most tests run them against bytes built by
// hand, so a mistake made alike in writer and reader still shows.
class FormatTest : public ::testing::Test {
 protected:
  // The only adapter added here is the one for Person. Two tests lean on that: a Tag must be
  // refused as unknown, and a Student must find its way to this adapter.
  FormatTest() { registry.registerAdapter(std::make_shared<PersonAdapter>()); }

  // Uses a new writer for each call, so the length that writeFrame returns must equal all the
  // bytes the writer holds. The bytes are copied out because the writer ends with the call.
  ByteVec encode(const Frame& frame) {
    BinaryWriterImpl writer(registry);
    std::uint32_t length = writer.writeFrame(frame);
    auto bytes = writer.toBytes();
    EXPECT_EQ(length, bytes.size());
    return ByteVec(bytes.begin(), bytes.end());
  }

  // Gives an empty optional when the bytes do not hold a whole frame. A whole frame whose content
  // cannot be decoded leaves through an exception instead, and the tests below keep these two
  // outcomes apart.
  std::optional<Frame> decode(const ByteVec& bytes) {
    BinaryReaderImpl reader(bytes.data(), bytes.size(), registry);
    return reader.readFrame(0);
  }

  VeskoImpl registry;  // the engine, with its built-in adapters
};

TEST(Crc32Test, MatchesTheCheckValueOfIsoHdlc) {
  ByteVec digits = text("123456789");
  EXPECT_EQ(Crc32::compute(digits), 0xCBF43926u);
  // An empty range has checksum 0, wherever it starts.
  EXPECT_EQ(Crc32::compute(digits.data(), 1, 0), 0u);
  ByteVec longer(1000);
  for (std::size_t i = 0; i < longer.size(); ++i) {
    // The step of 7 is odd, so the low byte runs through all 256 values before it repeats, and a
    // range read from a wrong start gives different bytes.
    longer[i] = static_cast<std::uint8_t>(i * 7 + 3);
  }
  for (std::size_t start : {0u, 1u, 5u}) {
    // Lengths below, at and just past 8 bytes, and one long run. The longest range from the last
    // start ends exactly at the end of the buffer: 5 + 995 = 1000.
    for (std::size_t n : {0u, 3u, 8u, 9u, 17u, 995u}) {
      ByteVec part(longer.begin() + static_cast<std::ptrdiff_t>(start),
                   longer.begin() + static_cast<std::ptrdiff_t>(start + n));
      // The range is summed in place inside the larger buffer, while the reference sees a copy of
      // just those bytes, so a start or length wrongly applied shows up.
      EXPECT_EQ(Crc32::compute(longer.data(), start, n), referenceCrc(part));
    }
  }
}

TEST_F(FormatTest, DeletionFrameOfIntegerKey7) {
  // Written out by hand: the length 13, little-endian, is 4 bytes of length, 1 of key kind, 4 of
  // key and 4 of checksum. No value bytes follow the key, and that is what marks a deletion.
  ByteVec expected = cat({{0x0D, 0, 0, 0, 0x00, 0x07, 0, 0, 0}});
  // The checksum covers all nine bytes before it, the length included.
  ByteVec crc = u32(referenceCrc(expected));
  expected.insert(expected.end(), crc.begin(), crc.end());
  EXPECT_EQ(encode(Frame::deletion(Key(7))), expected);
  auto frame = decode(expected);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->deleted);
  EXPECT_EQ(frame->key, Key(7));
  EXPECT_EQ(frame->length, 13u);
}

TEST_F(FormatTest, TextKeyAbc) {
  // The literal is split because a hex escape takes every hex digit after it, and a, b and c are
  // hex digits. The 3 is the key's length in one byte.
  ByteVec expected = frameOf(text("\x01\x03"
                                  "abc"),
                             {0});
  EXPECT_EQ(encode(Frame(Key("abc"), Value())), expected);
  auto frame = decode(expected);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->key, Key("abc"));
  // A null value is a one-byte value, not a deletion.
  EXPECT_FALSE(frame->deleted);
  EXPECT_TRUE(frame->value.isNull());
}

// One value and the bytes it is stored as, its tag first. Length, key and checksum are left to
// frameOf.
struct GoldenCase {
  const char* name;
  Value value;
  ByteVec valueBytes;
};

TEST_F(FormatTest, EveryValueKindIsWrittenAndReadByteForByte) {
  auto person = std::make_shared<Person>("Ann", 30);
  // Integers are stored as doubles under tag 1, so 1.0 must keep tag 2 or it would come back as an
  // integer. Text lengths count bytes, not letters: "h\xC3\xA9" is two letters and has length 3.
  // The big integer's length of 21 is its sign and 20 digits.
  const GoldenCase cases[] = {
      {"null", Value(), {0}},
      {"int", Value(5), cat({{1}, f64(5.0)})},
      {"negative int", Value(-3), cat({{1}, f64(-3.0)})},
      {"double", Value(1.5), cat({{2}, f64(1.5)})},
      {"double one", Value(1.0), cat({{2}, f64(1.0)})},
      {"true", Value(true), {3, 1}},
      {"false", Value(false), {3, 0}},
      {"text", Value("h\xC3\xA9"), cat({{4}, u32(3), text("h\xC3\xA9")})},
      {"empty text", Value(""), cat({{4}, u32(0)})},
      {"byte list", Value(Bytes{1, 2, 255}), cat({{5}, u32(3), {1, 2, 255}})},
      {"int list", Value(IntList{1, -2}), cat({{6}, u32(2), f64(1), f64(-2)})},
      {"double list", Value(DoubleList{0.5}), cat({{7}, u32(1), f64(0.5)})},
      {"bool list", Value(BoolList{true, false}), cat({{8}, u32(2), {1, 0}})},
      {"text list", Value(StringList{"a", "bc"}),
       cat({{9}, u32(2), u32(1), text("a"), u32(2), text("bc")})},
      {"list with null", Value(List{1, Value(), "x"}),
       cat({{10}, u32(3), {1}, f64(1), {0}, {4}, u32(1), text("x")})},
      {"map", Value(Map{{"k", 1}, {2, true}}),
       cat({{11}, u32(2), {4}, u32(1), text("k"), {1}, f64(1), {1}, f64(2), {3, 1}})},
      {"date-time UTC", Value(DateTime(1000, true)), cat({{18}, f64(1000), {1}})},
      {"date-time local", Value(DateTime(-5, false)), cat({{18}, f64(-5), {0}})},
      {"date-time without zone", Value(DateTime::withoutTimeZone(86400000)),
       cat({{16}, f64(86400000)})},
      {"big integer", Value(BigInt::parse("-12345678901234567890")),
       cat({{17, 21}, text("-12345678901234567890")})},
      {"record", Value(person), cat({{32, 2, 0}, {4}, u32(3), text("Ann"), {1}, {1}, f64(30)})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ByteVec expected = frameOf(intKey(7), c.valueBytes);
    EXPECT_EQ(encode(Frame(Key(7), c.value)), expected);
    auto frame = decode(expected);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->key, Key(7));
    EXPECT_EQ(frame->length, expected.size());
    EXPECT_EQ(frame->offset, 0);
    // The Person read is another object than the one written, so its fields are compared.
    if (c.value.kind() == ValueKind::kRecord) {
      auto back = frame->value.asRecord<Person>();
      ASSERT_TRUE(back);
      EXPECT_EQ(back->name, "Ann");
      EXPECT_EQ(back->age, 30);
    } else {
      EXPECT_EQ(frame->value, c.value);
      // Checked besides equality, so that the test does not depend on whether equality tells kinds
      // apart.
      EXPECT_EQ(frame->value.kind(), c.value.kind());
    }
  }
}

TEST_F(FormatTest, DateTimesKeepTheirZoneKind) {
  auto utc = decode(frameOf(intKey(1), cat({{18}, f64(1000), {1}})));
  ASSERT_TRUE(utc);
  EXPECT_TRUE(utc->value.as<DateTime>().isUtc());
  auto zoneless = decode(frameOf(intKey(1), cat({{16}, f64(1000)})));
  ASSERT_TRUE(zoneless);
  EXPECT_FALSE(zoneless->value.as<DateTime>().isUtc());
  // A false isUtc alone does not say that the zone is missing, so this is asked separately.
  EXPECT_TRUE(zoneless->value.as<DateTime>().isWithoutTimeZone());
}

TEST_F(FormatTest, ReadingIsLenientWhereTheFormatSaysSo) {
  // Any non-zero boolean byte is true; an integer stored as a fraction is truncated toward zero.
  auto b = decode(frameOf(intKey(1), {3, 7}));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->value, Value(true));
  // Rounding down would give -3 here, so -2 shows that the fraction is cut off.
  auto i = decode(frameOf(intKey(1), cat({{1}, f64(-2.75)})));
  ASSERT_TRUE(i);
  EXPECT_EQ(i->value, Value(-2));
  // Bytes of the frame after the value are skipped.
  ByteVec padded = frameOf(intKey(1), {3, 1, 0xAA, 0xBB});
  // The reader is made directly because its position matters here: nothing left over means it
  // moved to the end of the frame, not just to the end of the value, so a following frame would be
  // found.
  BinaryReaderImpl reader(padded.data(), padded.size(), registry);
  auto f = reader.readFrame(0);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->value, Value(true));
  EXPECT_EQ(reader.availableBytes(), 0u);
}

TEST_F(FormatTest, FramesThatAreNotWholeReadAsNone) {
  // This frame has 14 bytes: 4 of length, 5 of key, 1 of value and 4 of checksum. Each variant
  // below spoils it in one way.
  ByteVec good = frameOf(intKey(1), {0});
  ByteVec shortLength = good;
  // Less than the 8 bytes that the length and the checksum take by themselves.
  shortLength[0] = 7;
  ByteVec pastEnd = good;
  // Claims 15 bytes where 14 are there.
  pastEnd[0] = static_cast<std::uint8_t>(good.size() + 1);
  ByteVec badCrc = good;
  badCrc.back() ^= 1;
  // Too few bytes even for the length.
  ByteVec three(good.begin(), good.begin() + 3);
  for (const ByteVec* bytes : {&shortLength, &pastEnd, &badCrc, &three}) {
    EXPECT_FALSE(decode(*bytes));
  }
}

// The key and value bytes of a frame, and the exact message of the VeskoError that reading it must
// raise.
struct BadFrameCase {
  const char* name;
  ByteVec key;
  ByteVec value;
  std::string message;
};

// frameOf gives these frames a fitting length and checksum, so the reader accepts them as whole
// and fails only on their content. That is why it throws here instead of returning none.
TEST_F(FormatTest, WholeFramesThatCannotBeDecodedThrow) {
  const BadFrameCase vesko[] = {
      {"tag 13",
       intKey(1),
       {13},
       "Cannot read, unknown typeId: 13. Did you forget to register an adapter?"},
      {"tag 40 without adapter",
       intKey(1),
       {40, 0},
       "Cannot read, unknown typeId: 40. Did you forget to register an adapter?"},
      {"key tag 2", {2, 1, 0, 0, 0}, {0}, "Unsupported key type. Frame might be corrupted."},
  };
  for (const auto& c : vesko) {
    SCOPED_TRACE(c.name);
    try {
      decode(frameOf(c.key, c.value));
      // Without this line a decode that returned normally would skip the handler and the test
      // would pass.
      ADD_FAILURE() << "no error";
    } catch (const VeskoError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      EXPECT_EQ(e.toString(), "VeskoError: " + c.message);
    }
  }
  try {
    // The text claims 10 bytes, but 3 follow, or 7 with the checksum counted in.
    decode(frameOf(intKey(1), cat({{4}, u32(10), text("abc")})));
    ADD_FAILURE() << "no error";
  } catch (const RangeError& e) {
    EXPECT_STREQ(e.what(), "Not enough bytes available.");
  }
  // 0xC3 opens a two-byte letter, and 0x28 is not a continuation byte.
  EXPECT_THROW(decode(frameOf(intKey(1), cat({{4}, u32(2), {0xC3, 0x28}}))), FormatError);
  EXPECT_THROW(decode(frameOf(textKey("\xFF"), {0})), FormatError);
  EXPECT_THROW(decode(frameOf(intKey(1), cat({{1}, f64(NAN)}))), UnsupportedError);
  EXPECT_THROW(decode(frameOf(intKey(1), cat({{1}, f64(INFINITY)}))), UnsupportedError);
  // Beyond 64 bits: refused, never converted with undefined behaviour.
  EXPECT_THROW(decode(frameOf(intKey(1), cat({{1}, f64(9223372036854775808.0)}))),
               UnsupportedError);
  // The elements of an integer list must pass the same range check as a single integer.
  EXPECT_THROW(decode(frameOf(intKey(1), cat({{6}, u32(1), f64(-1e300)}))), UnsupportedError);
  // The range is not symmetric: -2^63 is exact as a double and fits 64 bits, while +2^63 is one
  // more than the largest integer.
  auto lowest = decode(frameOf(intKey(1), cat({{1}, f64(-9223372036854775808.0)})));
  ASSERT_TRUE(lowest);
  EXPECT_EQ(lowest->value, Value(std::numeric_limits<std::int64_t>::min()));
  // Date-times outside the range of a date-time.
  EXPECT_THROW(decode(frameOf(intKey(1), cat({{18}, f64(8.64e15 + 1), {1}}))), RangeError);
  EXPECT_THROW(decode(frameOf(intKey(1), cat({{17, 2}, text("1x")}))), FormatError);
}

TEST_F(FormatTest, OneBadByteAnywhereInAMostlyAsciiTextIsRefused) {
  // Long ASCII runs are checked a word at a time: a bad byte must be found wherever it falls
  // against the words, the last, overlapping word included.
  auto textValue = [](const std::string& s) {
    return cat({{4}, u32(static_cast<std::uint32_t>(s.size())), text(s)});
  };
  // Every position in every length up to 72 is tried, so the bad byte falls at the start, middle
  // and end of words and in whatever is left after them.
  for (std::size_t n = 1; n <= 72; ++n) {
    for (std::size_t i = 0; i < n; ++i) {
      std::string bad(n, 'a');
      bad[i] = '\xFF';
      EXPECT_THROW(decode(frameOf(intKey(1), textValue(bad))), FormatError) << n << " " << i;
      std::string cut(n, 'a');
      cut[i] = '\xC3';  // a lead byte followed by ASCII, or by nothing
      EXPECT_THROW(decode(frameOf(intKey(1), textValue(cut))), FormatError) << n << " " << i;
      // The counterpart: a valid two-byte letter at each position must pass, or a check that
      // refuses all non-ASCII text would go unnoticed.
      std::string good = std::string(i, 'a') + "\xC3\xA9" + std::string(n - i, 'a');
      auto frame = decode(frameOf(intKey(1), textValue(good)));
      ASSERT_TRUE(frame) << n << " " << i;
      EXPECT_EQ(frame->value, Value(good));
    }
  }
}

TEST_F(FormatTest, OneBadByteAnywhereInATextOfOtherScriptsIsRefused) {
  // Letters of two, three and four bytes between ASCII runs: after a letter of another script
  // the check goes on letter by letter, after an ASCII byte a word at a time.
  auto textValue = [](const std::string& s) {
    return cat({{4}, u32(static_cast<std::uint32_t>(s.size())), text(s)});
  };
  const std::string good =
      "\xD8\xA7\xD9\x84\xD8\xA8 Al-Basra 12345678 \xE2\x82\xAC\xF0\x9F\x98\x80\xD8\xA9x";
  auto frame = decode(frameOf(intKey(1), textValue(good)));
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->value, Value(good));
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    bad[i] = '\xFF';
    EXPECT_THROW(decode(frameOf(intKey(1), textValue(bad))), FormatError) << i;
    // True for continuation bytes, whose top bits are 10. For the first letter, \xD8\xA7, i = 1
    // qualifies: the cut leaves a lone \xD8, and the replacement gives \xD8 followed by 'a'. At a
    // lead or ASCII byte the cut would fall between letters and leave valid text.
    if ((static_cast<unsigned char>(good[i]) & 0xC0) == 0x80) {
      std::string cut = good.substr(0, i);  // ends inside a letter
      EXPECT_THROW(decode(frameOf(intKey(1), textValue(cut))), FormatError) << i;
      std::string asciiInside = good;
      asciiInside[i] = 'a';
      EXPECT_THROW(decode(frameOf(intKey(1), textValue(asciiInside))), FormatError) << i;
    }
  }
  // In order: overlong forms of U+0000, U+007F and U+07FF, the surrogate U+D800, an overlong form
  // of U+FFFF, the first value past U+10FFFF, a lone continuation byte, and a lead byte that ASCII
  // follows.
  for (const char* wrong : {"\xC0\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80",
                            "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\x80", "\xD8"}) {
    EXPECT_THROW(decode(frameOf(intKey(1), textValue(std::string("ab") + wrong + "cd"))),
                 FormatError)
        << wrong;
  }
}

TEST_F(FormatTest, ARepeatedMapKeyKeepsItsFirstPlaceAndItsLastValue) {
  // Small maps are searched linearly, larger ones through their index.
  for (std::uint32_t n : {4u, 40u}) {
    SCOPED_TRACE(std::to_string(n) + " entries");
    // The count includes the repeated entry, so 5 entries are stored for a map that ends up with
    // 4.
    ByteVec value = cat({{11}, u32(n + 1)});
    for (std::uint32_t i = 0; i < n; ++i) {
      value = cat({value, {1}, f64(i), {4}, u32(1), text("a")});
    }
    value = cat({value, {1}, f64(1), {4}, u32(1), text("z")});
    auto frame = decode(frameOf(intKey(1), value));
    ASSERT_TRUE(frame);
    const Map& map = frame->value.as<Map>();
    ASSERT_EQ(map.size(), n);
    EXPECT_EQ(*map.find(1), Value("z"));
    std::int64_t expected = 0;
    for (const auto& [key, v] : map) {
      // The keys must come out as 0, 1, 2 and so on: key 1 stays second although its last value
      // was stored at the end.
      EXPECT_EQ(key, Value(expected++));
    }
  }
}

TEST(MapTest, KeepsInsertionOrderAndOneEntryPerKey) {
  Map map;
  for (int i = 0; i < 1000; ++i) {
    map.set(Value("k" + std::to_string(i)), i);
  }
  for (int i = 0; i < 1000; i += 3) {
    map.set(Value("k" + std::to_string(i)), -i);
  }
  // 1.0 and 1 are different keys, which makes 1002 entries with the 1000 text keys.
  map.set(Value(1.0), "double");
  map.set(Value(1), "integer");
  ASSERT_EQ(map.size(), 1002u);
  int i = 0;
  for (const auto& [key, value] : map) {
    if (i < 1000) {
      EXPECT_EQ(key, Value("k" + std::to_string(i)));
      // Every third value was replaced in place: key k3 holds -3 and k4 still holds 4.
      EXPECT_EQ(value, Value(i % 3 == 0 ? -i : i));
    }
    ++i;
  }
  EXPECT_EQ(*map.find(Value(1.0)), Value("double"));
  EXPECT_EQ(*map.find(Value(1)), Value("integer"));
  EXPECT_EQ(map.find(Value("k1000")), nullptr);
  EXPECT_EQ(Map::fromEntries({{1, "a"}, {2, "b"}, {1, "c"}}), (Map{{1, "c"}, {2, "b"}}));
  // A copy has an index of its own.
  Map copy = map;
  copy.set(Value("k1000"), 1000);
  Map assigned;
  // Assignment to an existing map is tried as well as copy construction. Both must find old and
  // new keys, while the source map must not see k1000.
  assigned = copy;
  EXPECT_EQ(*assigned.find(Value("k998")), Value(998));
  EXPECT_EQ(*assigned.find(Value("k1000")), Value(1000));
  EXPECT_EQ(map.find(Value("k1000")), nullptr);
}

TEST_F(FormatTest, ReadsThatRunOutLeaveWhatWasReadConsumed) {
  ByteVec bytes = {1, 2};
  BinaryReaderImpl reader(bytes.data(), bytes.size(), registry);
  EXPECT_EQ(reader.readByte(), 1);
  // A double needs 8 bytes and one is left. The failed read must not consume it, as the next line
  // shows by still reading 2.
  EXPECT_THROW(reader.readDouble(), RangeError);
  EXPECT_EQ(reader.readByte(), 2);
  EXPECT_THROW(reader.readByte(), RangeError);
}

TEST_F(FormatTest, UnencodableKeysAndValuesAreRefusedBeforeWriting) {
  BinaryWriterImpl writer(registry);
  // A text key's length is stored in one byte, so 255 is the most it can say. The same holds for
  // the characters of a big integer.
  std::string longKey(256, 'k');
  std::string longNumber(256, '9');
  Value deep;
  for (int i = 0; i < 600; ++i) {
    deep = Value(List{deep});
  }
  struct Refused {
    const char* name;
    Frame frame;
  };
  // The list's second number is 2^63 - 512. Doubles just below 2^63 lie 1024 apart, so it falls
  // halfway between 2^63 - 1024 and 2^63 and is rounded to the latter. The 1 before it is fine, so
  // the check has to go past the first element.
  const Refused cases[] = {
      {"negative key", Frame(Key(-1), Value())},
      {"key above 32 bits", Frame(Key(std::int64_t{4294967296}), Value())},
      // Stored as 2^63, which reads back as no 64-bit integer.
      {"integer rounding to 2^63", Frame(Key(1), Value(std::numeric_limits<std::int64_t>::max()))},
      {"integer list with one rounding to 2^63",
       Frame(Key(1), Value(IntList{1, std::numeric_limits<std::int64_t>::max() - 511}))},
      {"text key of 256 bytes", Frame(Key(longKey), Value())},
      {"invalid UTF-8 key", Frame(Key("\xC3"), Value())},
      {"big integer of 256 digits", Frame(Key(1), Value(BigInt::parse(longNumber)))},
      {"invalid UTF-8 text", Frame(Key(1), Value("\xE2\x82"))},
      {"unknown record", Frame(Key(1), Value(std::make_shared<Tag>("t")))},
      {"nested too deep", Frame(Key(1), deep)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(writer.writeFrame(c.frame), VeskoError);
    // All cases share one writer, so each starts from an empty one whatever the refused frame left
    // behind.
    writer.reset();
  }
  try {
    writer.write(Value(std::make_shared<Tag>("t")));
    ADD_FAILURE() << "written";
  } catch (const VeskoError& e) {
    EXPECT_STREQ(e.what(),
                 "Cannot write, unknown type: Tag. Did you forget to register an adapter?");
  }
  writer.reset();
  // The limits themselves are fine.
  EXPECT_NO_THROW(writer.writeFrame(Frame(Key(std::int64_t{4294967295}), Value())));
  EXPECT_NO_THROW(writer.writeFrame(Frame(Key(std::string(255, 'k')), Value())));
  // The sign counts: the minus and 254 digits make 255 characters.
  EXPECT_NO_THROW(
      writer.writeFrame(Frame(Key(1), Value(BigInt::parse("-" + std::string(254, '9'))))));
}

TEST_F(FormatTest, DerivedRecordsUseTheAdapterOfTheirBase) {
  // No adapter is registered for Student, so the expected bytes are just those of a Person, and
  // the missing age is stored as a null value.
  auto bytes = encode(Frame(Key(1), Value(std::make_shared<Student>("Bo", std::nullopt))));
  EXPECT_EQ(bytes, frameOf(intKey(1), cat({{32, 2, 0}, {4}, u32(2), text("Bo"), {1}, {0}})));
}

TEST_F(FormatTest, VeskoListPayloadIsReadAsBoxNameAndKeys) {
  // The number of keys comes before the box name. The name has a one-byte length, and each key
  // carries its own kind, so integer and text keys can be mixed.
  ByteVec value = cat({{12}, u32(2), {3}, text("box"), intKey(4), textKey("k")});
  auto frame = decode(frameOf(intKey(1), value));
  ASSERT_TRUE(frame);
  auto list = *frame->value.getIf<std::shared_ptr<VeskoListImpl>>();
  EXPECT_EQ(list->boxName(), "box");
  EXPECT_EQ(list->keys(), (std::vector<Key>{4, "k"}));
  // Decoding yields the name and the keys alone; no box has been opened for the list to fetch
  // objects from.
  EXPECT_FALSE(list->hasDelegate());
}

TEST_F(FormatTest, WriterBufferGrowsByPowersOfTwo) {
  BinaryWriterImpl writer(registry, 4);
  // The count fits the first 4 bytes; the text needs 2 x (4 + 5000) raised to a power of two.
  writer.writeString(std::string(5000, 'x'));
  EXPECT_EQ(writer.size(), 5004u);
  EXPECT_EQ(writer.capacity(), 16384u);
  auto bytes = writer.toBytes();
  EXPECT_EQ(bytes[4], 'x');
  EXPECT_EQ(bytes.back(), 'x');
  // Up to the capacity nothing moves; one byte more grows it to 2 x 16385 raised to a power of
  // two, keeping what was written.
  writer.writeString(std::string(16384 - 5004 - 4, 'y'));
  EXPECT_EQ(writer.capacity(), 16384u);
  writer.writeByte(0x7A);
  // Twice 16385 is 32770, just over 32768, so the next power of two is 65536.
  EXPECT_EQ(writer.capacity(), 65536u);
  bytes = writer.toBytes();
  ASSERT_EQ(bytes.size(), 16385u);
  // The ends of both texts: the x's fill 4 to 5003, the second count takes 5004 to 5007, and the
  // y's run up to 16383.
  EXPECT_EQ(bytes[5003], 'x');
  EXPECT_EQ(bytes[16383], 'y');
  EXPECT_EQ(bytes[16384], 0x7A);
}

// A large buffer stays while batches of its size keep coming (a note with a picture saved
// again and again) and goes after a batch far smaller.
TEST_F(FormatTest, WriterKeepsALargeBufferOnlyWhileBatchesFillIt) {
  BinaryWriterImpl writer(registry, 4096);
  const std::string large(8u << 20, 'p');
  writer.writeString(large);
  const std::size_t capacity = writer.capacity();
  ASSERT_GT(capacity, 4u << 20);
  // The rows run in order on one writer, each starting from the buffer the row before left. An
  // empty batch must not count as a small one, or a reset before each batch would throw the large
  // buffer away.
  const struct {
    const char* batch;
    std::size_t bytes;
    std::size_t capacityAfter;
  } steps[] = {{"the same size again", large.size(), capacity},
               {"nothing (a reset before a batch)", 0, capacity},
               {"a small batch", 100, 4096}};
  writer.reset();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.batch);
    if (step.bytes > 0) {
      writer.writeString(std::string(step.bytes, 'q'));
    }
    writer.reset();
    // The reset that ends a batch decides about the buffer. After the small batch it is back at
    // the 4096 bytes the writer was made with.
    EXPECT_EQ(writer.capacity(), step.capacityAfter);
    EXPECT_EQ(writer.size(), 0u);
  }
}

}  // namespace
}  // namespace vesko::test
