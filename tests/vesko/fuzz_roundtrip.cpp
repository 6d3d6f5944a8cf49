// libFuzzer target on the writer and the reader together: builds a key and a value from the
// input, writes them as a frame, and checks that a value the writer accepts reads back as the
// same value (as the format stores it, see same_value.h), as the whole frame and with nothing
// left over. The writer may refuse a value only with a VeskoError; the reader may not fail.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_fields.h"
#include "same_value.h"
#include "vesko/binary_reader.h"
#include "vesko/binary_writer.h"
#include "vesko/errors.h"
#include "vesko/vesko.h"

namespace {

using namespace vesko;

using fuzz::Fields;
using fuzz::FieldsAdapter;

bool sameRecord(const Record& written, const Record& read) {
  const auto& a = dynamic_cast<const Fields&>(written);
  const auto* b = dynamic_cast<const Fields*>(&read);
  if (b == nullptr || a.fields.size() != b->fields.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.fields.size(); ++i) {
    if ((a.fields[i].first & 0xFF) != b->fields[i].first ||
        !vesko::test::sameStoredValue(a.fields[i].second, b->fields[i].second, sameRecord)) {
      return false;
    }
  }
  return true;
}

// The keys of the objects that VeskoLists can hold: the shortest and longest of each kind.
std::vector<Key> objectKeys() {
  return {"", "a", "b", "c", "d", std::string(255, 'k'), 0, 1, std::int64_t{4294967295}};
}

// The engine, with a box "objects" of stored objects. The box is only read after it is filled,
// so its folder is removed at once.
VeskoImpl& engine() {
  static VeskoImpl& e = []() -> VeskoImpl& {
    std::string dir = (std::filesystem::temp_directory_path() / "vesko-fuzz-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) {
      std::abort();
    }
    static VeskoImpl instance;
    instance.init(dir);
    instance.registerAdapter(std::make_shared<FieldsAdapter>());
    auto objects = instance.openBox<Fields>("objects");
    for (const Key& key : objectKeys()) {
      objects->put(key, std::make_shared<Fields>());
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return instance;
  }();
  return e;
}

// Reads the input front to back; past its end every read gives zeros.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::uint64_t u64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
      v |= static_cast<std::uint64_t>(byte()) << (8 * i);
    }
    return v;
  }
  double f64() {
    std::uint64_t bits = u64();
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
  }
  std::size_t count(std::size_t limit) { return byte() % (limit + 1); }
  bool done() const { return pos_ >= size_; }
  // Mostly valid UTF-8 (a code point per step), sometimes raw bytes.
  std::string text(std::size_t limit) {
    std::size_t n = count(limit);
    std::string s;
    bool raw = byte() % 8 == 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (raw) {
        s.push_back(static_cast<char>(byte()));
        continue;
      }
      static const char32_t kPoints[] = {0,     'a',    0x7F,    0x80,    0x7FF,
                                         0x800, 0xFFFF, 0x10000, 0x10FFFF};
      char32_t cp = kPoints[byte() % std::size(kPoints)];
      if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
      } else if (cp < 0x800) {
        s += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
      } else if (cp < 0x10000) {
        s += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
              static_cast<char>(0x80 | (cp & 0x3F))};
      } else {
        s += {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
              static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
      }
    }
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

Key keyFrom(Input& in) {
  switch (in.byte() % 3) {
    case 0:
      // Subtracted unsigned: the shifted value may be the smallest 64-bit integer.
      return Key(static_cast<std::int64_t>((in.u64() >> (in.byte() % 64)) - (in.byte() % 2)));
    case 1:
      return Key(in.text(300));
    default:
      return objectKeys()[in.byte() % objectKeys().size()];
  }
}

std::int64_t intFrom(Input& in) {
  // Often near the edges: small numbers, 2^53 and the ends of the 64-bit range.
  std::uint64_t bits = in.u64();
  switch (in.byte() % 4) {
    case 0:
      return static_cast<std::int64_t>(bits);
    case 1:
      return static_cast<std::int64_t>(bits % 2000) - 1000;
    case 2:
      return (std::int64_t{1} << 53) + static_cast<std::int64_t>(bits % 5) - 2;
    default:
      return (bits & 1 ? INT64_MAX : INT64_MIN) +
             (bits & 1 ? -1 : 1) * static_cast<std::int64_t>((bits >> 1) % 2048);
  }
}

Value valueFrom(Input& in, int depth);

List listFrom(Input& in, int depth) {
  List list;
  for (std::size_t n = in.count(6); n > 0 && !in.done(); --n) {
    list.push_back(valueFrom(in, depth + 1));
  }
  return list;
}

Value valueFrom(Input& in, int depth) {
  if (depth > 8) {
    return Value();
  }
  switch (in.byte() % 19) {
    case 0:
      return Value();
    case 1:
      return Value(intFrom(in));
    case 2:
      return Value(in.f64());
    case 3:
      return Value(in.byte() % 2 == 1);
    case 4:
      return Value(in.text(40));
    case 5: {
      Bytes b;
      for (std::size_t n = in.count(40); n > 0; --n) {
        b.push_back(in.byte());
      }
      return Value(std::move(b));
    }
    case 6: {
      IntList l;
      for (std::size_t n = in.count(8); n > 0; --n) {
        l.push_back(intFrom(in));
      }
      return Value(std::move(l));
    }
    case 7: {
      DoubleList l;
      for (std::size_t n = in.count(8); n > 0; --n) {
        l.push_back(in.f64());
      }
      return Value(std::move(l));
    }
    case 8: {
      BoolList l;
      for (std::size_t n = in.count(16); n > 0; --n) {
        l.push_back(in.byte() % 2 == 1);
      }
      return Value(std::move(l));
    }
    case 9: {
      StringList l;
      for (std::size_t n = in.count(8); n > 0; --n) {
        l.push_back(in.text(12));
      }
      return Value(std::move(l));
    }
    case 10:
      return Value(listFrom(in, depth));
    case 11: {
      Map m;
      for (std::size_t n = in.count(24); n > 0 && !in.done(); --n) {
        Value key = valueFrom(in, depth + 1);
        m.set(std::move(key), valueFrom(in, depth + 1));
      }
      return Value(std::move(m));
    }
    case 12: {
      std::vector<Key> keys;
      for (std::size_t n = in.count(12); n > 0; --n) {
        // Now and then a key without an object, which the list drops.
        keys.push_back(in.byte() % 8 == 0 ? Key("none") : objectKeys()[in.byte() % 9]);
      }
      return Value(std::make_shared<VeskoListImpl>("objects", std::move(keys), &engine()));
    }
    case 13:
    case 14: {
      std::int64_t ms =
          static_cast<std::int64_t>(in.u64() % (2 * DateTime::kMaxMillisecondsSinceEpoch + 1)) -
          DateTime::kMaxMillisecondsSinceEpoch;
      return in.byte() % 3 == 0 ? Value(DateTime::withoutTimeZone(ms))
                                : Value(DateTime(ms, in.byte() % 2 == 1));
    }
    case 15: {
      std::string digits = in.byte() % 2 == 1 ? "-" : "";
      for (std::size_t n = 1 + in.count(300); n > 0; --n) {
        digits.push_back(static_cast<char>('0' + in.byte() % 10));
      }
      return Value(BigInt::parse(digits));
    }
    case 16:
    case 17: {
      auto f = std::make_shared<Fields>();
      for (std::size_t n = in.count(5); n > 0 && !in.done(); --n) {
        int index = in.byte();
        f->fields.emplace_back(index, valueFrom(in, depth + 1));
      }
      return Value(f);
    }
    default: {
      // Deep nesting, up to past what the format allows.
      Value v;
      for (std::size_t n = 500 + in.count(20); n > 0; --n) {
        List outer;
        outer.push_back(std::move(v));
        v = Value(std::move(outer));
      }
      return v;
    }
  }
}

// Ends the run on a value that did not come back, saying how and showing both sides.
[[noreturn]] void fail(const char* what, const Frame& written, const std::optional<Frame>& read) {
  std::fprintf(stderr, "round trip failed: %s\nwritten: %s = %s\n", what,
               written.key.toString().c_str(), written.value.toString().c_str());
  if (read) {
    std::fprintf(stderr, "read:    %s = %s\n", read->key.toString().c_str(),
                 read->value.toString().c_str());
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  VeskoImpl& e = engine();
  Input in(data, size);
  Frame written(keyFrom(in), valueFrom(in, 0));
  BinaryWriterImpl writer(e);
  std::uint32_t length;
  try {
    length = writer.writeFrame(written);
  } catch (const VeskoError&) {
    return 0;  // refused: the format cannot hold it
  }
  auto bytes = writer.toBytes();
  if (length != bytes.size()) {
    fail("the frame's length is not its size", written, std::nullopt);
  }
  BinaryReaderImpl reader(bytes.data(), bytes.size(), e, &e);
  std::optional<Frame> read = reader.readFrame(0);
  if (!read || read->deleted) {
    fail("no frame read", written, read);
  }
  if (reader.availableBytes() != 0 || read->length != length) {
    fail("the frame read is not the whole frame", written, read);
  }
  if (!(read->key == written.key)) {
    fail("another key", written, read);
  }
  if (!vesko::test::sameStoredValue(written.value, read->value, sameRecord)) {
    fail("another value", written, read);
  }
  return 0;
}
