// Stored objects and VeskoLists: binding to a box and key, release, and lists that resolve
// their keys against an open box.

#include <gtest/gtest.h>

#include "support.h"
#include "vesko/errors.h"

namespace vesko::test {
namespace {

// Follows the tie between an object and its place in a box, and the lists that depend on it.
// Storing an object gives it a box and a key; replacing or deleting it, or clearing the box, takes
// both away. A list stores keys and finds the objects through the engine once their box is open,
// then follows later removals. The fixture supplies an engine on a temporary directory, and init()
// can set up a second engine on the same files.
class ObjectTest : public ::testing::Test {
 protected:
  ObjectTest() { init(engine); }
  void init(VeskoImpl& e) {
    e.init(dir.path());
    e.registerAdapter(std::make_shared<PersonAdapter>());
  }

  // Must precede the engine, so that the directory is still there while the engine shuts down.
  TempDir dir;
  VeskoImpl engine;
};

TEST_F(ObjectTest, ReplacingAnObjectReleasesTheOldOne) {
  auto box = engine.openBox<Person>("people");
  auto ann = std::make_shared<Person>("Ann", 1);
  box->put("a", ann);
  EXPECT_EQ(ann->box(), box);
  EXPECT_EQ(ann->key(), Key("a"));
  // The same object again under its own key stays bound.
  box->put("a", ann);
  EXPECT_EQ(ann->key(), Key("a"));
  box->put("a", std::make_shared<Person>("Ann", 2));
  EXPECT_EQ(ann->box(), nullptr);
  EXPECT_EQ(ann->key(), std::nullopt);
  auto bo = std::make_shared<Person>("Bo", 3);
  box->put("b", bo);
  box->delete_("b");
  EXPECT_EQ(bo->box(), nullptr);
  auto cy = std::make_shared<Person>("Cy", 4);
  box->put("c", cy);
  box->clear();
  EXPECT_EQ(cy->box(), nullptr);
}

TEST_F(ObjectTest, AnObjectBelongsToOneBoxAndOneKey) {
  auto people = engine.openBox<Person>("people");
  auto others = engine.openBox<Person>("others");
  auto ann = std::make_shared<Person>("Ann", 1);
  people->put("a", ann);
  // The object is still bound to "people" under "a", and a refused put must not alter that. The
  // next check relies on it by expecting "a" as the current key.
  EXPECT_EQ(veskoMessage([&] { others->put("a", ann); }),
            "The same instance of an VeskoObject cannot be stored in two different boxes.");
  EXPECT_EQ(veskoMessage([&] { people->put("z", ann); }),
            "The same instance of an VeskoObject cannot be stored with two different keys "
            "(\"a\" and \"z\").");
  // A batch that breaks the rule changes nothing, not even its earlier entries.
  auto bo = std::make_shared<Person>("Bo", 2);
  // Each entry alone would be valid; the conflict appears only at "c". The whole batch therefore
  // has to be checked before bo is bound or "b" is stored.
  EXPECT_EQ(veskoMessage([&] {
              people->putAll({{"b", bo}, {"c", bo}});
            }),
            "The same instance of an VeskoObject cannot be stored with two different keys "
            "(\"b\" and \"c\").");
  EXPECT_FALSE(people->containsKey("b"));
  EXPECT_EQ(bo->box(), nullptr);
  EXPECT_TRUE(others->isEmpty());
}

TEST_F(ObjectTest, VeskoListsStoreKeysAndResolveAgainstTheirBox) {
  {
    auto people = engine.openBox<Person>("people");
    auto lists = engine.openBox<Value>("lists");
    for (const char* name : {"a", "b", "c"}) {
      people->put(name, std::make_shared<Person>(name, 0));
    }
    // The keys are deliberately not in sorted order, so the test shows that the list keeps its own
    // order: c, a, then the added b.
    auto list = std::make_shared<VeskoListImpl>("people", std::vector<Key>{"c", "a"}, &engine);
    list->add(people->get("b"));
    lists->put("l", list);
    EXPECT_EQ(veskoMessage([&] { list->add(std::make_shared<Person>("new", 0)); }),
              "VeskoObjects needs to be in the box \"people\".");
    EXPECT_EQ(list->length(), 3u);
    // The fixture's engine lives on after this block, and a box held by one engine is locked for
    // others. Both boxes must be closed before the second engine can open them.
    people->close();
    lists->close();
  }
  VeskoImpl again;
  init(again);
  auto lists = again.openBox<Value>("lists");
  // Loading the list works while "people" is closed. The objects are needed first by length(),
  // which is where the error appears.
  auto list = *lists->get("l").getIf<std::shared_ptr<VeskoListImpl>>();
  EXPECT_EQ(veskoMessage([&] { list->length(); }),
            "To use this list, you have to open the box \"people\" first.");
  auto people = again.openBox<Person>("people");
  people->delete_("a");  // a key the box no longer holds is dropped
  std::vector<std::string> names;
  for (const auto& o : *list) {
    names.push_back(*std::static_pointer_cast<Person>(o)->name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"c", "b"}));
  // An object removed from the box leaves the list.
  people->delete_("c");
  ASSERT_EQ(list->length(), 1u);
  EXPECT_EQ(std::static_pointer_cast<Person>(list->elementAt(0))->name, "b");
  EXPECT_THROW(list->elementAt(1), RangeError);
}

TEST_F(ObjectTest, AnObjectOutsideABoxCannotBeLinked) {
  auto loose = std::make_shared<Person>("x", 0);
  EXPECT_EQ(veskoMessage([&] { VeskoObjectInternal::keyOf(*loose); }),
            "This object is currently not in a box.");
}

}  // namespace
}  // namespace vesko::test
