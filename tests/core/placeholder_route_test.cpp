// Screens not built yet: their placeholders under the real route table.
#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>

#include "model/design/my_app_bar.h"
#include "plain_home_routes.h"
#include "routes.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "state/services.h"
#include "view/placeholder_screen.h"
#include "wait.h"

namespace {

// Runs the real route table with a plain /home, so no signed-in user is needed to have a page to
// return to.
class PlaceholderRoute : public ::testing::Test {
 protected:
  void SetUp() override {
    Services::instance().reset();
    OverlayHost::instance().clear();
    host_.resize(800, 600);
    std::vector<RouteDef> table = routesWithPlainHome();
    navigator_ = new Navigator(table, 0, &host_);
    navigator_->resize(800, 600);
    // A child widget counts as visible only if its ancestors are shown, and the test below waits
    // for a visible button.
    host_.show();
  }
  // Runs before host_ is destroyed, so the services go while the pages still exist.
  void TearDown() override { Services::instance().reset(); }

  // Starts again from /home for each case and leaves the open task unawaited. Answers null if the
  // top page is no PlaceholderScreen or has no bar.
  MyAppBar* openedBar(const char* name) {
    navigator_->startWith("/home");
    detach(navigator_->open(name));
    auto* screen = qobject_cast<PlaceholderScreen*>(navigator_->topPage());
    return screen ? screen->findChild<MyAppBar*>() : nullptr;
  }

  QWidget host_;
  Navigator* navigator_ = nullptr;  // owned by host_
};

TEST_F(PlaceholderRoute, BackArrowReturnsAndHomeButtonOnlyWhereBackGoesHome) {
  struct Case {
    const char* route;
    bool goesHome;
  };
  // Every placeholder left is a pushed screen; those that went home are built.
  for (const Case& c : {Case{"/PharmacyFormView", false}, Case{"/NotesScreen", false},
                        Case{"/CheckInvoiceView", false}, Case{"/InvoicesView", false}}) {
    MyAppBar* bar = openedBar(c.route);
    ASSERT_NE(bar, nullptr) << c.route;
    EXPECT_EQ(navigator_->routeNames(), (QStringList{"/home", c.route}));
    EXPECT_TRUE(bar->isBack()) << c.route;
    EXPECT_EQ(bar->titleLabel()->text(), c.route);
    EXPECT_EQ(bar->findChild<QToolButton*>("appBarHome") != nullptr, c.goesHome) << c.route;
    // The arrow may appear a little after the page opens, so allow it up to 2000 ms before
    // clicking.
    ASSERT_TRUE(runUntil([&] { return bar->leadingButton()->isVisible(); }, 2000));
    bar->leadingButton()->click();
    EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"}) << c.route;
  }
}

}  // namespace
