/*
 * Writes two boxes of sample records and reads them back as text lines, so that the results of two
 * builds can be compared. Both directions register the same adapters, open the listed box before
 * the exchange box and close it last. On reading, describe checks each frame it gets from the
 * keystore against the raw file before it adds a line.
 */
#include "exchange.h"

#include <cstdio>
#include <stdexcept>

#include "support.h"
#include "tag_cases.h"

namespace vesko::test {
namespace {

void init(VeskoImpl& engine, const std::string& dir) {
  engine.init(dir);
  registerTagCaseAdapters(engine);
}

std::string hex(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Two digits for a byte, so 10 gives 0a, and a third char for the terminating zero.
  char digits[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", b);
    out += digits;
  }
  return out;
}

void describe(VeskoImpl& engine, BoxBaseImpl& box, std::vector<std::string>& lines) {
  std::vector<std::uint8_t> file = readFile(box.path());
  for (const Frame& frame : box.keystore().frames()) {
    BinaryWriterImpl writer(engine);
    writer.writeFrame(frame);
    auto bytes = writer.toBytes();
    auto offset = static_cast<std::size_t>(frame.offset);
    // The range is checked first, because std::equal would otherwise read past the end of the
    // file's bytes.
    if (frame.offset < 0 || offset + bytes.size() > file.size() ||
        !std::equal(bytes.begin(), bytes.end(),
                    file.begin() + static_cast<std::ptrdiff_t>(offset))) {
      throw std::runtime_error("the frame of " + box.name() + "/" + frame.key.toString() +
                               " does not encode again to the bytes of the file");
    }
    // The writer still holds the whole frame; without the reset the hex would not be that of the
    // value alone.
    writer.reset();
    writer.write(frame.value);
    lines.push_back(box.name() + "/" + frame.key.toString() + "=" + hex(writer.toBytes()));
  }
}

}  // namespace

void writeExchangeBoxes(const std::string& dir) {
  VeskoImpl engine;
  init(engine, dir);
  auto listed = engine.openBox<Person>(kListedBox);
  auto box = engine.openBox<Value>("exchange");
  std::vector<TagCase> cases = everyTagCase(engine);
  for (const TagCase& c : cases) {
    box->put(c.name, c.value);
  }
  // Deletion frames and a batch that overwrites.
  box->delete_(cases.front().name);
  box->putAll({{cases[1].name, Value("overwritten")}, {1, Value(2)}});
  listed->put("gone", std::make_shared<Person>("gone", 0));
  listed->delete_("gone");
  box->close();
  listed->close();
}

std::vector<std::string> readExchangeBoxes(const std::string& dir) {
  VeskoImpl engine;
  init(engine, dir);
  auto listed = engine.openBox<Person>(kListedBox);
  auto box = engine.openBox<Value>("exchange");
  std::vector<std::string> lines;
  describe(engine, *listed, lines);
  describe(engine, *box, lines);
  box->close();
  listed->close();
  return lines;
}

}  // namespace vesko::test
