// The record store's start-up, run twice over one home folder, each start
// with an engine of its own as a new process would have.
#include <gtest/gtest.h>

#include <QDir>

#include "await.h"
#include "model/db/drname_for_test.h"
#include "model/db/vesko_startup.h"
#include "services/preferences.h"
#include "temp_home.h"
#include "vesko/vesko.h"

namespace {

class StoreStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = QDir(home_.path()).filePath("Documents");
    // Made here because a test may open its own engine on the folder before the start-up has run.
    QDir().mkpath(store_);
    // One preferences object serves all starts of a test, which is how a second start knows that
    // it is not the first.
    prefs_ = Preferences::open(home_.path() + "/prefs.json");
  }

  // Returns once the start-up has finished. The engine holds its box locks while it lives, so a
  // test must let it go before another start over the same folder can succeed.
  std::unique_ptr<vesko::VeskoImpl> start() {
    auto engine = std::make_unique<vesko::VeskoImpl>();
    awaitTask(startVesko(*engine, *prefs_, store_));
    return engine;
  }

  static void fill(vesko::VeskoImpl& engine, const char* box) {
    engine.openBox<vesko::Value>(box)->put("kept", "yes");
  }
  // Opening a box that has been deleted makes an empty one, so a deleted box reads as having no
  // record instead of failing.
  static bool hasRecord(vesko::VeskoImpl& engine, const char* box) {
    return engine.openBox<vesko::Value>(box)->containsKey("kept");
  }

  TempHome home_;
  QString store_;
  std::unique_ptr<Preferences> prefs_;
};

TEST_F(StoreStartupTest, FirstStartEmptiesBothPlanBoxesOnce) {
  {
    vesko::VeskoImpl earlier;
    earlier.init(store_.toStdString());
    fill(earlier, "planBox");
    fill(earlier, "teamPlanBox");
  }
  auto first = start();
  EXPECT_EQ(prefs_->getBool("firstPlan4"), false);
  EXPECT_FALSE(hasRecord(*first, "teamPlanBox"));
  EXPECT_FALSE(hasRecord(*first, "planBox"));
}

TEST_F(StoreStartupTest, SecondStartKeepsTeamPlansAndTheCoreBoxesAndDeletesTheOthers) {
  {
    auto first = start();
    fill(*first, "teamPlanBox");
    fill(*first, "planBox");
    fill(*first, "annous");
    first->box<DrnameForTest>("MyBox")->add(std::make_shared<DrnameForTest>());
    first->box<std::string>("item")->add("Amoxiclav");
    first->box<vesko::Value>("notifications")->put("notifications", vesko::List{});
  }
  auto second = start();
  EXPECT_TRUE(hasRecord(*second, "teamPlanBox"));
  EXPECT_FALSE(hasRecord(*second, "planBox"));
  EXPECT_FALSE(hasRecord(*second, "annous"));

  // Open already: looked up without opening again.
  ASSERT_TRUE(second->isBoxOpen("mybox") && second->isBoxOpen("item") &&
              second->isBoxOpen("notifications"));
  // Asked for as "MyBox" here and as "mybox" above: box names are matched without regard to case.
  EXPECT_EQ(second->box<DrnameForTest>("MyBox")->length(), 1u);
  EXPECT_EQ(second->box<std::string>("item")->getAt(0), "Amoxiclav");
  EXPECT_TRUE(second->box<vesko::Value>("notifications")->containsKey("notifications"));
  // The box is open with std::string as its type, and asking for it with another type throws.
  EXPECT_ANY_THROW(second->box<vesko::Value>("item"));
}

TEST_F(StoreStartupTest, BoxEventsArriveThroughTheEventLoop) {
  auto engine = start();
  auto items = engine->box<std::string>("item");
  QStringList seen;
  items->changeNotifier().listen(
      [&](const vesko::BoxEvent& event) { seen << QString::fromStdString(event.key.toString()); });
  // The first record added without a key gets the key 0, which is what the event carries.
  items->add("Amoxiclav");
  EXPECT_TRUE(seen.isEmpty()) << "delivered later, not inside the write";
  ASSERT_TRUE(runUntil([&] { return !seen.isEmpty(); }));
  EXPECT_EQ(seen, QStringList{"0"});
}

TEST_F(StoreStartupTest, BoxLockedByAnotherEngineEndsTheStartUp) {
  auto running = start();
  // The lock binds even inside one process: a second engine is refused while the first one holds
  // the boxes.
  vesko::VeskoImpl other;
  EXPECT_THROW(awaitTask(startVesko(other, *prefs_, store_)), vesko::FileLockError);
}

}  // namespace
