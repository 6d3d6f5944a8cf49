/*
 * Drives a Navigator through opening, replacing and closing pages and dialogs, and checks the
 * route names, the values its openers get back and the life cycle of the controllers behind the
 * screens. Most tests open a route, keep the returned task, act on the navigator and then pump the
 * event loop until the task is ready. Services and OverlayHost are process-wide singletons, so the
 * fixture resets both before a test builds anything. The life-cycle counters are static and are
 * not reset, so tests compare them with a number read beforehand. The last test checks the
 * application's real route table instead of the small one built here.
 */
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <QLabel>
#include <memory>

#include "await.h"
#include "control/crud.h"
#include "plain_home_routes.h"
#include "requests_fixture.h"
#include "routes.h"
#include "state/app_shell.h"
#include "state/controller.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "state/screen.h"
#include "state/services.h"
#include "wait.h"

namespace {

// Counts the life-cycle calls of every controller type below.
struct Counts {
  int closes = 0;
  int readies = 0;
};

// N only makes distinct types: each number has its own counters and its own registration in
// Services, so a test can tell which screen's controller was closed.
template <int N>
class TestController : public Controller {
 public:
  // A function-local static exists once per instantiation and keeps counting across tests.
  static Counts& counts() {
    static Counts c;
    return c;
  }
  void onReady() override { ++counts().readies; }
  void onClose() override { ++counts().closes; }
};

// Registered without any screen following it, so it stands for a service that must outlive page
// changes.
class ServiceObject {};

// Registers a new controller and ties it to the screen, so closing the screen closes the
// controller and drops its registration. As a template function it can go into the route table as
// a plain function pointer.
template <int N>
QWidget* screenWith() {
  auto* screen = new Screen;
  screen->follow(Services::instance().put(std::make_shared<TestController<N>>()));
  return screen;
}

// Home is 0, list 1, form 2, DashbordView 3 and profile 4; the tests use these numbers to pick the
// counters. The trailing true on DashbordView makes the platform's back lead to /home.
std::vector<RouteDef> testRoutes() {
  return {
      {"/home", &screenWith<0>},
      {"/list", &screenWith<1>},
      {"/form", &screenWith<2>},
      {"/DashbordView", &screenWith<3>, Transition::Default, kDefaultTransitionMs, true},
      {"/profile", &screenWith<4>, Transition::SlideFromRight},
  };
}

class NavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Leftovers of an earlier test go first; otherwise its services or queued snackbars would show
    // up in this one.
    Services::instance().reset();
    OverlayHost::instance().clear();
    OverlayHost::instance().setHost(&host_);
    host_.resize(400, 300);
    navigator_ = new Navigator(testRoutes(), 0, &host_);
    navigator_->resize(400, 300);
    navigator_->startWith("/home");
  }
  // The fixture's members are destroyed after TearDown, so the overlay singleton has to let go of
  // host_ here or it would keep a dangling pointer.
  void TearDown() override {
    OverlayHost::instance().clear();
    OverlayHost::instance().setHost(nullptr);
  }

  // The builder ignores the close callback it is given, so the label never closes itself and the
  // tests decide when it goes.
  void snack() {
    OverlayHost::instance().enqueue(
        {[](QWidget* parent, std::function<void()>) { return new QLabel("snack", parent); }, 60000,
         OverlayHost::Position::Bottom});
  }

  // Parent of navigator_, which is therefore deleted together with it.
  QWidget host_;
  Navigator* navigator_ = nullptr;
};

TEST(RouteResolution, LongestPrefixAndQueryParameters) {
  Navigator navigator(testRoutes(), 42);
  struct Case {
    const char* name;
    const char* route;  // nullptr: no route
  };
  // A name may carry further path segments or a query and may lack the leading slash: "home/x/y"
  // still finds "/home". Case matters, and an empty name matches nothing.
  const Case cases[] = {
      {"DashbordView", "/DashbordView"},
      {"/home/x", "/home"},
      {"/home", "/home"},
      {"home/x/y", "/home"},
      {"/form?id=7", "/form"},
      {"/Home", nullptr},
      {"/nothing", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const RouteDef* route = navigator.resolve(c.name);
    if (c.route) {
      ASSERT_NE(route, nullptr) << c.name;
      EXPECT_EQ(route->name, c.route) << c.name;
    } else {
      EXPECT_EQ(route, nullptr) << c.name;
    }
  }
  // The path loses its query, "%20" is decoded to a space, and a key without a value is still
  // present.
  const RouteName parts = splitRouteName("/form?id=7&name=a%20b&flag");
  EXPECT_EQ(parts.path, "/form");
  EXPECT_EQ(parts.parameters.value("id"), "7");
  EXPECT_EQ(parts.parameters.value("name"), "a b");
  EXPECT_TRUE(parts.parameters.contains("flag"));
}

TEST_F(NavigatorTest, QueryParametersAndArgumentsReachTheScreen) {
  QVariant arguments;
  QMap<QString, QString> parameters;
  std::vector<RouteDef> routes = testRoutes();
  // The builder copies what the static accessors answer while it runs, which shows that arguments
  // and parameters are in place before the page is built.
  routes.push_back({"/probe", [&] {
                      arguments = Navigator::arguments();
                      parameters = Navigator::parameters();
                      return new QWidget;
                    }});
  Navigator navigator(std::move(routes), 7);
  navigator.startWith("/home");
  auto task = navigator.open("/probe?zone=Basra", QVariantMap{{"id", 3}});
  EXPECT_EQ(arguments.toMap().value("id").toInt(), 3);
  EXPECT_EQ(parameters.value("zone"), "Basra");
  // Outside a builder the static accessor answers for the root navigator, not for the local one
  // with id 7. The root's /home was opened without arguments, so the missing id converts to 0.
  EXPECT_EQ(Navigator::arguments().toMap().value("id").toInt(), 0) << "root's top is /home";
}

// The task is ready without the event loop running, and its invalid QVariant is also what a page
// closed without a result gives.
TEST_F(NavigatorTest, OpeningTheTopRouteChangesNothingAndYieldsNothing) {
  auto task = navigator_->open("/home");
  EXPECT_TRUE(task.isReady());
  EXPECT_FALSE(awaitTask(std::move(task)).isValid());
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
}

TEST_F(NavigatorTest, FormClosingWithDoneYieldsDoneToItsOpener) {
  // Read before opening, since earlier tests may already have raised the counter.
  const int closes = TestController<2>::counts().closes;
  auto task = navigator_->open("/form");
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/home", "/form"}));
  EXPECT_FALSE(task.isReady());
  navigator_->back(QStringLiteral("done"));
  // The page is popped at once, but the opener's task may finish only when the event loop runs.
  ASSERT_TRUE(runUntil([&] { return task.isReady(); }));
  EXPECT_EQ(awaitTask(std::move(task)).toString(), "done");
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
  EXPECT_EQ(TestController<2>::counts().closes, closes + 1);
  EXPECT_FALSE(Services::instance().isRegistered<TestController<2>>());
}

// A back call is spent on a snackbar before it reaches the pages. With two queued, the first back
// closes one and lets the other appear, the second closes that one, and depth stays 2 throughout.
TEST_F(NavigatorTest, BackWithASnackbarClosesOnlyTheSnackbar) {
  auto task = navigator_->open("/list");
  OverlayHost& overlay = OverlayHost::instance();

  snack();
  snack();  // waits behind the first
  ASSERT_TRUE(overlay.showing());
  ASSERT_EQ(overlay.queued(), 1);
  navigator_->back();
  EXPECT_EQ(navigator_->depth(), 2);
  EXPECT_TRUE(overlay.showing()) << "the queued one follows";
  navigator_->platformBack();
  EXPECT_EQ(navigator_->depth(), 2);
  EXPECT_FALSE(overlay.hasSnackbar());

  // Queued but not yet shown (no host to show it on).
  overlay.setHost(nullptr);
  // Without a host the snackbar stays in the queue. Back still uses itself up on dropping it, so
  // /list remains open.
  snack();
  ASSERT_FALSE(overlay.showing());
  navigator_->back();
  EXPECT_EQ(navigator_->depth(), 2);
  EXPECT_FALSE(overlay.hasSnackbar());

  // No snackbar is left, so this call finally pops /list, and its opener gets an invalid value.
  navigator_->back();
  EXPECT_EQ(navigator_->depth(), 1);
  ASSERT_TRUE(runUntil([&] { return task.isReady(); }));
  EXPECT_FALSE(awaitTask(std::move(task)).isValid());
}

TEST_F(NavigatorTest, ASnackbarAskedBeforeTheWindowIsUpShowsWithIt) {
  OverlayHost& overlay = OverlayHost::instance();
  // Undoes the host set in SetUp, to reproduce the time before a window exists.
  overlay.setHost(nullptr);
  snack();  // a reminder due at start, before the shell exists
  ASSERT_FALSE(overlay.showing());

  auto* navigator = new Navigator(testRoutes(), 0);
  AppShell shell(navigator);
  shell.resize(400, 300);
  navigator->startWith("/home");
  auto task = navigator->open("/list");
  shell.show();

  // No event loop runs between show() and these checks, so the waiting snackbar must be up by the
  // time show() returns.
  ASSERT_TRUE(overlay.showing());
  EXPECT_EQ(overlay.currentWidget()->parentWidget(), &shell);
  EXPECT_TRUE(overlay.currentWidget()->isVisible());
  // The first back closes the snackbar the user sees, not a hidden one.
  navigator->platformBack();
  EXPECT_FALSE(overlay.hasSnackbar());
  EXPECT_EQ(navigator->depth(), 2);
}

TEST_F(NavigatorTest, ReplaceAllClosesDialogsAndControllersAndEndsWaits) {
  Services::instance().put(std::make_shared<ServiceObject>());
  const int listCloses = TestController<1>::counts().closes;
  const int homeCloses = TestController<0>::counts().closes;
  auto list = navigator_->open("/list");
  auto form = navigator_->open("/form", QVariantMap{{"id", 1}});
  auto dialog = navigator_->showDialog([](auto) { return new QLabel("dialog"); });
  ASSERT_TRUE(navigator_->isDialogOnTop());
  // A dialog counts as a level: /home, /list, /form and the dialog make 4.
  ASSERT_EQ(navigator_->depth(), 4);

  navigator_->replaceAll("/home");

  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
  EXPECT_FALSE(navigator_->isDialogOnTop());
  // Pointers, because awaiting moves the task out of its variable. Pages and dialog alike must
  // release their waiting openers with an invalid value.
  for (auto* task : {&list, &form, &dialog}) {
    ASSERT_TRUE(runUntil([&] { return task->isReady(); }));
    EXPECT_FALSE(awaitTask(std::move(*task)).isValid());
  }
  EXPECT_EQ(TestController<1>::counts().closes, listCloses + 1);
  // The old and the new /home use the same controller type, so closing the old one must not remove
  // the registration of the new one.
  EXPECT_EQ(TestController<0>::counts().closes, homeCloses + 1) << "the old /home's controller";
  EXPECT_TRUE(Services::instance().isRegistered<ServiceObject>());
  EXPECT_TRUE(Services::instance().isRegistered<TestController<0>>()) << "the new /home's";
  // Gives deferred deletions time to run, where a second onClose would show.
  runFor(50);
  EXPECT_EQ(TestController<1>::counts().closes, listCloses + 1) << "onClose once";
}

TEST_F(NavigatorTest, DialogClosesOnceAndBackClosesIt) {
  auto form = navigator_->open("/form");
  // Keeps the dialog's close function beyond the builder, so it can be called twice. The first
  // value wins: "ok" reaches the opener and "again" is ignored.
  std::function<void(const QVariant&)> close;
  auto dialog = navigator_->showDialog([&](auto c) {
    close = c;
    return new QLabel("dialog");
  });
  close(QStringLiteral("ok"));
  close(QStringLiteral("again"));
  ASSERT_TRUE(runUntil([&] { return dialog.isReady(); }));
  EXPECT_EQ(awaitTask(std::move(dialog)).toString(), "ok");
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/home", "/form"})) << "form stays";

  auto second = navigator_->showDialog([](auto) { return new QLabel("dialog"); });
  // Takes away the dialog only; /home and /form remain, hence depth 2.
  navigator_->back();
  EXPECT_TRUE(runUntil([&] { return second.isReady(); }));
  EXPECT_EQ(navigator_->depth(), 2);
}

// platformBack() obeys the goes-home flag of the top route, while back() just pops one page. From
// /home, /list, DashbordView the former leaves /home alone and the latter leaves /home and /list.
TEST_F(NavigatorTest, GoesHomeScreenAnswersPlainBackWithHome) {
  auto list = navigator_->open("/list");
  auto dashboard = navigator_->open("DashbordView");
  navigator_->platformBack();
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});

  auto again = navigator_->open("/list");
  auto dashboard2 = navigator_->open("/DashbordView");
  navigator_->back();
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/home", "/list"})) << "program back closes it";
  navigator_->platformBack();
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"}) << "an ordinary screen just closes";
  navigator_->platformBack();
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"}) << "the last route stays";
}

// Replacing the top keeps the depth, even with the same name, and the wait of the opener of the
// replaced page ends. onReady may come later than the call, so it is awaited through the event
// loop.
TEST_F(NavigatorTest, ReplaceTopAndOnReady) {
  auto list = navigator_->open("/list");
  const int readies = TestController<2>::counts().readies;
  navigator_->replaceTop("/list");
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/home", "/list"}));
  navigator_->replaceTop("/form");
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/home", "/form"}));
  EXPECT_TRUE(runUntil([&] { return list.isReady(); }));
  EXPECT_TRUE(runUntil([&] { return TestController<2>::counts().readies == readies + 1; }));
}

TEST_F(NavigatorTest, NestedNavigatorGoesWithItsHost) {
  const int closes = TestController<5>::counts().closes;
  std::vector<RouteDef> routes = testRoutes();
  // The nested navigator is a child of the screen and registers under id 1, so it can be found
  // only while that screen's page exists.
  routes.push_back({"/tabs", [] {
                      auto* screen = new Screen;
                      auto* nested = new Navigator(
                          {{"/tab", &screenWith<5>, Transition::SlideFromLeftFade}}, 1, screen);
                      nested->startWith("/tab");
                      return screen;
                    }});
  Navigator navigator(std::move(routes), 9);
  navigator.startWith("/home");
  auto tabs = navigator.open("/tabs");
  ASSERT_NE(Navigator::withId(1), nullptr);
  EXPECT_EQ(Navigator::withId(1)->routeNames(), QStringList{"/tab"});
  EXPECT_EQ(Navigator::withId(1)->topTransition(), Transition::SlideFromLeftFade);
  auto unknown = Navigator::withId(1)->open("/elsewhere");
  EXPECT_EQ(Navigator::withId(1)->depth(), 1) << "any other name gives no route";
  navigator.replaceAll("/home");
  // Checked without running the event loop: replaceAll must close the nested controllers itself
  // rather than leave that to the later deletion of the widgets.
  EXPECT_EQ(TestController<5>::counts().closes, closes + 1) << "at once, not when deleted later";
}

// The real screens of the table, which load through the shared Crud client
// from a fake backend.
class RouteTable : public RequestsTest {
 protected:
  void SetUp() override {
    RequestsTest::SetUp();
    Services::instance().put(std::make_shared<Crud>());
  }
};

TEST_F(RouteTable, TransitionsAndBackRulesFromTheTable) {
  const std::vector<RouteDef> routes = appRoutes();
  // The totals here and below pin the table; adding a route or changing a goes-home flag means
  // updating them too.
  EXPECT_EQ(routes.size(), 76u);
  int goesHome = 0;
  for (const RouteDef& route : routes) {
    // The flag adds 1 when true and 0 when false.
    goesHome += route.goesHome;
    if (route.name == "/profile") {
      EXPECT_EQ(route.transition, Transition::SlideFromRight);
      EXPECT_EQ(route.durationMs, 300);
    } else if (route.name == "/info") {
      EXPECT_EQ(route.transition, Transition::Fade);
      EXPECT_EQ(route.durationMs, 500);
    } else {
      EXPECT_EQ(route.transition, Transition::Default) << route.name.toStdString();
      EXPECT_EQ(route.durationMs, 300) << route.name.toStdString();
    }
  }
  EXPECT_EQ(goesHome, 17);

  std::vector<RouteDef> table = routesWithPlainHome();
  Navigator navigator(table, 11);
  navigator.startWith("/home");
  // Each page is popped before the next one opens, so the top transition and duration are those of
  // the route just opened.
  for (const char* name : {"/profile", "/info", "/NotificationPage"}) {
    auto task = navigator.open(name);
    const RouteDef* route = navigator.resolve(name);
    EXPECT_EQ(navigator.topTransition(), route->transition) << name;
    EXPECT_EQ(navigator.topDurationMs(), route->durationMs) << name;
    navigator.back();
  }
}

}  // namespace
