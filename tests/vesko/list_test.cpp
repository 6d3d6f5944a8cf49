// VeskoLists: the reading operations, the list algorithms and the iterator that fails when the
// list's length changes, as one table; and a list stored in its own box, which must be freed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support.h"
#include "vesko/errors.h"

#if !defined(_WIN32)
// The leak check of LeakSanitizer, present when the tests are linked with AddressSanitizer.
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));
#endif

namespace vesko::test {
namespace {

using Object = VeskoListImpl::Object;
using Objects = VeskoListImpl::Objects;

// The expected results are written as names, which relies on toString() of a Person giving just
// the name. The object must not be null.
std::string nameOf(const Object& o) {
  return o->toString();
}

// Accepts lists, vectors and temporary sequences alike. A lazy sequence does its work inside this
// loop, so an error from its callback or iterator surfaces here. An empty sequence gives an empty
// string.
template <class Seq>
std::string names(Seq&& objects) {
  std::string out;
  for (const auto& o : objects) {
    out += (out.empty() ? "" : ",") + nameOf(o);
  }
  return out;
}

// A box of people a, b, c and d, a person x in no box, and the list [a, b, c] of the box.
struct Scene {
  // The list is built from keys, which it resolves through the engine, so the box has to be open
  // under the same name. Object d is in the box but not in the list, which gives the cases
  // something valid to add.
  explicit Scene(const TempDir& dir) {
    engine.init(dir.path());
    engine.registerAdapter(std::make_shared<PersonAdapter>());
    box = engine.openBox<Person>("people");
    for (const char* name : {"a", "b", "c", "d"}) {
      box->put(name, std::make_shared<Person>(name, 0));
    }
    list = std::make_shared<VeskoListImpl>("people", std::vector<Key>{"a", "b", "c"}, &engine);
  }
  Object get(const char* name) { return box->get(name); }

  // Declared first and so destroyed last, because the list is given a pointer to the engine.
  VeskoImpl engine;
  std::shared_ptr<BoxImpl<Person>> box;
  std::shared_ptr<VeskoListImpl> list;
  // Never put in a box, so the list has to refuse it.
  Object x = std::make_shared<Person>("x", 0);
};

// One row of the table: an operation run on a fresh scene, with both its outcome and the state it
// leaves. Checking the state also for failing operations shows whether they changed anything
// before throwing.
struct ListCase {
  const char* name;
  std::function<std::string(Scene&)> run;
  // What the operation returned, or the error it threw ("<kind>: <message>").
  std::string result;
  // The list afterwards.
  std::string after;
};

// Turns an error into text, so that the table can expect results and errors in the same column.
// The prefix names the class that was caught, so a right message from the wrong class still fails.
// Exceptions of other classes pass through.
std::string outcome(Scene& scene, const std::function<std::string(Scene&)>& run) {
  try {
    return run(scene);
  } catch (const ConcurrentModificationError& e) {
    return std::string("ConcurrentModificationError: ") + e.what();
  } catch (const VeskoError& e) {
    return std::string("VeskoError: ") + e.what();
  } catch (const StateError& e) {
    return std::string("StateError: ") + e.what();
  } catch (const RangeError& e) {
    return std::string("RangeError: ") + e.what();
  } catch (const TypeError& e) {
    return std::string("TypeError: ") + e.what();
  }
}

std::string text(bool b) {
  return b ? "true" : "false";
}

// Shared by the iteration cases. The part before the first colon comes from outcome(), the rest is
// the error's own text.
const std::string kChanged =
    "ConcurrentModificationError: Concurrent modification during iteration: Instance of "
    "'VeskoList'.";

TEST(VeskoListTest, OperationsAndIterationAsATable) {
  const ListCase cases[] = {
      // Reading.
      {"length", [](Scene& s) { return std::to_string(s.list->length()); }, "3", "a,b,c"},
      {"isEmpty and isNotEmpty",
       [](Scene& s) { return text(s.list->isEmpty()) + " " + text(s.list->isNotEmpty()); },
       "false true", "a,b,c"},
      {"first", [](Scene& s) { return nameOf(s.list->first()); }, "a", "a,b,c"},
      {"last", [](Scene& s) { return nameOf(s.list->last()); }, "c", "a,b,c"},
      {"single of three", [](Scene& s) { return nameOf(s.list->single()); },
       "StateError: Too many elements", "a,b,c"},
      {"single of one",
       [](Scene& s) {
         // Shortening drops b and c, which leaves the single element that single() requires.
         s.list->setLength(1);
         return nameOf(s.list->single());
       },
       "a", "a"},
      {"first of none",
       [](Scene& s) {
         s.list->clear();
         return nameOf(s.list->first());
       },
       "StateError: No element", ""},
      {"element at a position", [](Scene& s) { return nameOf((*s.list)[1]); }, "b", "a,b,c"},
      {"element past the end", [](Scene& s) { return nameOf(s.list->elementAt(3)); },
       "RangeError: RangeError (index): Index out of range: index should be less than 3: 3",
       "a,b,c"},
      {"contains",
       [](Scene& s) {
         // Being in the box is not enough: d is there, but not in the list.
         return text(s.list->contains(s.get("b"))) + " " + text(s.list->contains(s.get("d")));
       },
       "true false", "a,b,c"},
      {"any",
       [](Scene& s) { return text(s.list->any([](const Object& o) { return nameOf(o) == "c"; })); },
       "true", "a,b,c"},
      {"indexWhere",
       [](Scene& s) {
         auto isB = [](const Object& o) { return nameOf(o) == "b"; };
         // b is at position 1, so a search that starts at 2 no longer finds it.
         return std::to_string(s.list->indexWhere(isB)) + " " +
                std::to_string(s.list->indexWhere(isB, 2));
       },
       "1 -1", "a,b,c"},
      {"where",
       [](Scene& s) {
         return names(s.list->where([](const Object& o) { return nameOf(o) != "b"; }));
       },
       "a,c", "a,b,c"},
      {"map",
       [](Scene& s) {
         std::string out;
         for (const std::string& t : s.list->map([](const Object& o) { return nameOf(o) + "!"; })) {
           out += t;
         }
         return out;
       },
       "a!b!c!", "a,b,c"},
      {"take", [](Scene& s) { return names(s.list->take(2)); }, "a,b", "a,b,c"},
      {"takeWhile",
       [](Scene& s) {
         return names(s.list->takeWhile([](const Object& o) { return nameOf(o) < "c"; }));
       },
       "a,b", "a,b,c"},
      {"skip", [](Scene& s) { return names(s.list->skip(1)); }, "b,c", "a,b,c"},
      {"followedBy", [](Scene& s) { return names(s.list->followedBy(Objects{s.get("d")})); },
       "a,b,c,d", "a,b,c"},
      {"getRange", [](Scene& s) { return names(s.list->getRange(1, 3)); }, "b,c", "a,b,c"},
      {"getRange past the end", [](Scene& s) { return names(s.list->getRange(2, 4)); },
       "RangeError: RangeError (end): Invalid value: Not in inclusive range 2..3: 4", "a,b,c"},
      {"reversed", [](Scene& s) { return names(s.list->reversed()); }, "c,b,a", "a,b,c"},
      {"sublist", [](Scene& s) { return names(s.list->sublist(1)); }, "b,c", "a,b,c"},
      {"toList", [](Scene& s) { return names(s.list->toList()); }, "a,b,c", "a,b,c"},
      {"join", [](Scene& s) { return s.list->join("-"); }, "a-b-c", "a,b,c"},
      {"reduce",
       [](Scene& s) {
         // Keeping the second argument gives b from (a, b) and then c from (b, c), which shows
         // that the elements are combined from front to back.
         return nameOf(s.list->reduce([](const Object&, const Object& b) { return b; }));
       },
       "c", "a,b,c"},
      {"cast", [](Scene& s) { return names(s.list->cast<Person>()); }, "a,b,c", "a,b,c"},
      {"cast to a class the objects are not",
       [](Scene& s) { return names(s.list->cast<Student>()); },
       "TypeError: type 'Person' is not a subtype of type 'Student' in type cast", "a,b,c"},
      // Changing.
      {"add",
       [](Scene& s) {
         s.list->add(s.get("d"));
         return std::string();
       },
       "", "a,b,c,d"},
      {"add an object of no box",
       [](Scene& s) {
         // The refusal must come before the list is touched, so its contents stay as they were.
         s.list->add(s.x);
         return std::string();
       },
       "VeskoError: VeskoObjects needs to be in the box \"people\".", "a,b,c"},
      {"insert",
       [](Scene& s) {
         s.list->insert(1, s.get("d"));
         return std::string();
       },
       "", "a,d,b,c"},
      {"insert past the end",
       [](Scene& s) {
         // Inserting at 3, the length, would still append; 4 is the first position refused.
         s.list->insert(4, s.get("d"));
         return std::string();
       },
       "RangeError: RangeError (index): Invalid value: Not in inclusive range 0..3: 4", "a,b,c"},
      {"remove",
       [](Scene& s) {
         // C++ may evaluate the two calls in either order. The result does not depend on it, since
         // they concern different objects.
         return text(s.list->remove(s.get("b"))) + " " + text(s.list->remove(s.get("d")));
       },
       "true false", "a,c"},
      {"removeAt", [](Scene& s) { return nameOf(s.list->removeAt(0)); }, "a", "b,c"},
      {"removeLast", [](Scene& s) { return nameOf(s.list->removeLast()); }, "c", "a,b"},
      {"removeRange",
       [](Scene& s) {
         // The end is exclusive: positions 0 and 1 go and c stays.
         s.list->removeRange(0, 2);
         return std::string();
       },
       "", "c"},
      {"setRange",
       [](Scene& s) {
         // c now appears twice, so a list may hold the same object more than once.
         s.list->setRange(0, 2, {s.get("d"), s.get("c")});
         return std::string();
       },
       "", "d,c,c"},
      {"setRange from too few",
       [](Scene& s) {
         // One object cannot fill two positions. The shortage must be noticed before position 0 is
         // overwritten, as the unchanged list shows.
         s.list->setRange(0, 2, {s.get("d")});
         return std::string();
       },
       "StateError: Too few elements", "a,b,c"},
      {"sort",
       [](Scene& s) {
         // The operands are swapped to sort in descending order, since the list starts out
         // ascending and an ascending sort would show nothing.
         s.list->sort(
             [](const Object& a, const Object& b) { return nameOf(b).compare(nameOf(a)); });
         return std::string();
       },
       "", "c,b,a"},
      {"set",
       [](Scene& s) {
         s.list->set(0, s.get("d"));
         return std::string();
       },
       "", "d,b,c"},
      {"setLength longer",
       [](Scene& s) {
         // Growing would need null elements, which a list of objects cannot hold, so the length
         // stays 3.
         s.list->setLength(5);
         return std::string();
       },
       "TypeError: type 'Null' is not a subtype of type 'VeskoObject'", "a,b,c"},
      // Iterating while the list changes.
      {"add inside a loop over the list",
       [](Scene& s) {
         std::string seen;
         for (const Object& o : *s.list) {
           seen += nameOf(o);
           // The first pass changes the length from 3 to 4, and the iterator fails on its next
           // step. That is why only one d is added.
           s.list->add(s.get("d"));
         }
         return seen;
       },
       kChanged, "a,b,c,d"},
      {"shorten inside forEach",
       [](Scene& s) {
         s.list->forEach([&](const Object&) { s.list->setLength(2); });
         return std::string();
       },
       kChanged, "a,b"},
      {"remove inside a lazy sequence",
       [](Scene& s) {
         // The predicate removes a when names() asks for the first element. The failure follows
         // before b is tested, so b and c remain.
         return names(s.list->where([&](const Object& o) { return s.list->remove(o); }));
       },
       kChanged, "b,c"},
      {"add inside reversed",
       [](Scene& s) {
         // The walk starts at c, which is appended once before the change is noticed.
         for (const Object& o : s.list->reversed()) {
           s.list->add(o);
         }
         return std::string();
       },
       kChanged, "a,b,c,c"},
      {"an object leaves its box during a loop",
       [](Scene& s) {
         for (const Object& o : *s.list) {
           // The list is not called here at all: it follows the object's release from the box, and
           // that shortens it under the running iterator.
           s.box->delete_(o->key()->asString());
         }
         return std::string();
       },
       kChanged, "b,c"},
      {"replacing in place during a loop is allowed",
       [](Scene& s) {
         std::string seen;
         for (const Object& o : *s.list) {
           seen += nameOf(o);
           // The iterator watches the length, which set() keeps. The first pass already puts d in
           // place of c, so the third pass sees d.
           s.list->set(2, s.get("d"));
         }
         return seen;
       },
       "abd", "a,b,d"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the scene, so that the directory outlives the engine using it.
    TempDir dir;
    Scene scene(dir);
    EXPECT_EQ(outcome(scene, c.run), c.result);
    EXPECT_EQ(names(*scene.list), c.after);
    // Exactly the objects in the list are linked to it, so that it follows their release.
    for (const char* name : {"a", "b", "c", "d"}) {
      // An object that a case deleted from the box comes back as null and is skipped.
      Object o = scene.get(name);
      if (o) {
        // Checks both directions. After removeAt(0), for example, b and c must be linked, while a
        // and d must not be.
        EXPECT_EQ(VeskoObjectInternal::isLinkedTo(*o, scene.list.get()), scene.list->contains(o))
            << name;
      }
    }
  }
}

// The box holds the list, the list holds an object, and the object is bound to that same box. If
// all these links were owning, none of the three would ever be freed.
TEST(VeskoListTest, AListStoredInItsOwnBoxIsFreed) {
  TempDir dir;
  std::weak_ptr<BoxBaseImpl> box;
  std::weak_ptr<VeskoListImpl> list;
  std::weak_ptr<Person> person;
  // The order matters: the first round writes the file that the second one reads, in the directory
  // both share.
  for (bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "read from the file" : "made in memory");
    {
      VeskoImpl engine;
      engine.init(dir.path());
      engine.registerAdapter(std::make_shared<PersonAdapter>());
      auto own = engine.openBox<Value>("own");
      std::shared_ptr<VeskoListImpl> l;
      if (fromFile) {
        l = own->get("list").as<std::shared_ptr<VeskoListImpl>>();
        ASSERT_EQ(l->length(), 1u);  // resolved against its own box
      } else {
        auto p = std::make_shared<Person>("p", 1);
        own->put("p", p);
        l = std::make_shared<VeskoListImpl>("own", std::vector<Key>{}, &engine);
        // The object must be in the box before the list accepts it, and in the list before the
        // list is stored, so that the second round finds one element.
        l->add(p);
        own->put("list", l);
      }
      // The weak pointers are set while the strong ones still exist, and they keep nothing alive
      // themselves. After the block they tell whether something else does.
      box = own;
      list = l;
      person = std::static_pointer_cast<Person>(l->first());
    }
    // The engine has closed the box; nothing else holds the box, the list or its object.
    EXPECT_TRUE(box.expired());
    EXPECT_TRUE(list.expired());
    EXPECT_TRUE(person.expired());
  }
#if !defined(_WIN32)
  // The symbol is weak, so its address is null when LeakSanitizer is not linked in, and the call
  // has to be skipped.
  if (__lsan_do_recoverable_leak_check != nullptr) {
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer found leaks";
  }
#endif
}

}  // namespace
}  // namespace vesko::test
