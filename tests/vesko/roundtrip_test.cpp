// Every value the writer accepts reads back as the same value: each tag with its smallest and
// largest elements, through a frame and through a box that is opened again.

#include <set>

#include <gtest/gtest.h>

#include "same_value.h"
#include "support.h"
#include "tag_cases.h"

namespace vesko::test {
namespace {

class RoundTripTest : public ::testing::Test {
 protected:
  void init(VeskoImpl& e) {
    e.init(dir.path());
    registerTagCaseAdapters(e);
  }

  TempDir dir;
};

TEST_F(RoundTripTest, EveryTagWithItsSmallestAndLargestElements) {
  VeskoImpl engine;
  init(engine);
  engine.openBox<Person>(kListedBox);
  std::vector<TagCase> cases = everyTagCase(engine);
  std::set<int> tags;
  auto box = engine.openBox<Value>("every");
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.name);
    BinaryWriterImpl writer(engine);
    writer.write(c.value);
    int tag = writer.toBytes()[0];
    EXPECT_EQ(tag, std::stoi(c.name)) << "the case is named after its tag";
    tags.insert(tag);
    writer.reset();
    std::uint32_t length = writer.writeFrame(Frame(Key(c.name), c.value));
    BinaryReaderImpl reader(writer.toBytes().data(), length, engine, &engine);
    std::optional<Frame> frame = reader.readFrame(0);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->key, Key(c.name));
    EXPECT_TRUE(sameStoredValue(c.value, frame->value, sameTagCaseRecord));
    box->put(c.name, c.value);
  }
  EXPECT_EQ(tags, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18, 32, 255}));
  engine.box<Person>(kListedBox)->close();
  box->close();

  // A box that holds them all opens again, with every value as it was written.
  VeskoImpl again;
  init(again);
  again.openBox<Person>(kListedBox);
  std::shared_ptr<BoxImpl<Value>> reopened;
  ASSERT_NO_THROW(reopened = again.openBox<Value>("every"));
  ASSERT_EQ(reopened->length(), cases.size());
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(sameStoredValue(c.value, reopened->get(c.name), sameTagCaseRecord));
  }
  // The short text keys of a VeskoList resolve to their objects.
  auto list = reopened->get("12 short text keys").as<std::shared_ptr<VeskoListImpl>>();
  EXPECT_EQ(list->join(","), "a,b,c,d");
}

}  // namespace
}  // namespace vesko::test
