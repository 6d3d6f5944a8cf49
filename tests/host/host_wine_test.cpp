// The Windows host program (kestalon.exe), run under Wine against the
// stand-in engine, plug-ins and application library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wine_host.h"

namespace host_test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// Expected on standard error both when the view can't be created and when the engine can't.
constexpr char kViewFailure[] = "Failed to create view controller.";

HostRun RunWith(std::map<std::string, std::string> settings, std::string theme = "absent") {
  HostOptions options;
  options.settings = std::move(settings);
  options.theme = std::move(theme);
  return RunHost(options);
}

// "x,y,width,height" of the window before it was first shown.
std::string InitialWindow(const HostRun& run) {
  // If the host never got as far as this log line, the result is empty, and the caller's
  // comparison fails instead of reading past the end of the list.
  std::vector<std::string> lines = run.Lines("engine before_first_callback");
  return lines.empty() ? std::string() : Field(lines[0], "window");
}

struct DpiCase {
  const char* dpi;
  const char* window;  // origin and size in physical pixels
};

// GoogleTest calls this to print the parameter in its messages; without it the struct would appear
// as raw bytes.
void PrintTo(const DpiCase& dpi_case, std::ostream* out) {
  *out << dpi_case.dpi << " DPI";
}

class HostDpiTest : public testing::TestWithParam<DpiCase> {};

TEST_P(HostDpiTest, OpensAtScaledOriginAndSize) {
  HostRun run = RunWith({{"STAND_IN_DPI", GetParam().dpi}});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(InitialWindow(run), GetParam().window);
  // The view is made as large as the client area it fills.
  std::vector<std::string> create = run.Lines("engine VantorViewControllerCreate");
  std::vector<std::string> geometry = run.Lines("engine before_first_callback");
  ASSERT_THAT(create, SizeIs(1));
  ASSERT_THAT(geometry, SizeIs(1));
  std::string client = Field(geometry[0], "client");
  // The client area starts at 0,0, so its remaining two numbers equal its width and height and can
  // be compared with the size the view was created with.
  EXPECT_EQ(client, "0,0," + Field(create[0], "width") + "," + Field(create[0], "height"));
  EXPECT_EQ(Field(geometry[0], "content"), client);
}

// The base is 10,10 and 1280 by 720 at 96 DPI, scaled by DPI / 96 with fractions cut off. At 120
// DPI the factor is 1.25: 10 becomes 12.5 and then 12, and the size becomes 1600 by 900. At 168
// DPI, 17.5 becomes 17.
INSTANTIATE_TEST_SUITE_P(Dpi,
                         HostDpiTest,
                         testing::Values(DpiCase{"96", "10,10,1280,720"},
                                         DpiCase{"120", "12,12,1600,900"},
                                         DpiCase{"144", "15,15,1920,1080"},
                                         DpiCase{"168", "17,17,2240,1260"},
                                         DpiCase{"192", "20,20,2560,1440"}),
                         [](const testing::TestParamInfo<DpiCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the case
                           // becomes "Dpi120", for example.
                           return std::string("Dpi") + info.param.dpi;
                         });

struct ThemeCase {
  const char* name;
  const char* registry;                 // the "AppsUseLightTheme" value at the start
  // An empty list means that the title bar is not touched at all, which differs from asking for a
  // light one.
  std::vector<std::string> dwm_values;  // dark title bar asked for: 1, light: 0
};

void PrintTo(const ThemeCase& theme_case, std::ostream* out) {
  *out << theme_case.registry;
}

class HostTitleBarTest : public testing::TestWithParam<ThemeCase> {};

// Collects the requested values in the order of the log. Attribute and size are checked on each
// line, so a call that sets some other window attribute fails here and isn't taken for a dark mode
// request.
std::vector<std::string> DarkModeRequests(const HostRun& run) {
  std::vector<std::string> values;
  for (const std::string& line : run.Lines("dwm DwmSetWindowAttribute")) {
    EXPECT_EQ(Field(line, "attribute"), "20");
    EXPECT_EQ(Field(line, "size"), "4");
    values.push_back(Field(line, "value"));
  }
  return values;
}

TEST_P(HostTitleBarTest, FollowsLightThemeValueAtOpen) {
  HostRun run = RunWith({}, GetParam().registry);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(DarkModeRequests(run), GetParam().dwm_values);
}

// Only a number counts. An absent value or a text leads to no request, even the text "0", which
// reads like the number for dark.
INSTANTIATE_TEST_SUITE_P(Registry,
                         HostTitleBarTest,
                         testing::Values(ThemeCase{"Dark", "dword:0", {"1"}},
                                         ThemeCase{"Light", "dword:1", {"0"}},
                                         ThemeCase{"Absent", "absent", {}},
                                         ThemeCase{"TextZero", "string:0", {}},
                                         ThemeCase{"Text", "string:dark", {}}),
                         [](const testing::TestParamInfo<ThemeCase>& info) {
                           return info.param.name;
                         });

TEST(HostTitleBarChangeTest, ColourisationMessageAppliesChangedValue) {
  // The steps run in the order given: the value changes from 1 to 0, then disappears, then the
  // window is closed so that the run ends.
  HostRun run = RunWith({{"STAND_IN_STEPS", "theme:dword:0,theme:absent,close"}}, "dword:1");
  EXPECT_EQ(run.exit_code, 0);
  // Light at the start, dark after the change; a value that is then gone
  // leaves the title bar as it is.
  EXPECT_THAT(DarkModeRequests(run), ElementsAre("0", "1"));
  // Find gives the position of a line in the log, negative if there is none, so this must be
  // checked before the position is used as a starting point.
  int change = run.Find("engine step theme:dword:0");
  ASSERT_GE(change, 0);
  // The search starts at the change, so the request made when the window opened can't satisfy it.
  EXPECT_GT(run.Find("dwm DwmSetWindowAttribute", change), change);
}

TEST(HostVisibilityTest, HiddenUntilFirstFrame) {
  HostRun run = RunWith({});
  EXPECT_EQ(run.exit_code, 0);
  // A forced redraw has to happen while the window is still hidden, because it is the frame drawn
  // by it that makes the window show.
  for (const std::string& line : run.Lines("engine VantorViewControllerForceRedraw")) {
    EXPECT_EQ(Field(line, "host_visible"), "0");
  }
  std::vector<std::string> frames = run.Lines("engine frame");
  ASSERT_THAT(frames, Not(IsEmpty()));
  // The first frame finds the callback in place and the window hidden; the log line written after
  // the callback then finds it visible. The callback is thus what shows the window.
  EXPECT_EQ(Field(frames[0], "callback"), "set");
  EXPECT_EQ(Field(frames[0], "host_visible"), "0");
  std::vector<std::string> shown = run.Lines("engine after_callback");
  // The callback runs once only, although more frames may follow.
  ASSERT_THAT(shown, SizeIs(1));
  EXPECT_EQ(Field(shown[0], "host_visible"), "1");
}

TEST(HostVisibilityTest, ShownWhenFirstFrameCameBeforeCallback) {
  // Here frame 1 is drawn before the callback is set, so nothing reacts to it and the window would
  // stay hidden if no further frame came.
  HostRun run = RunWith({{"STAND_IN_FIRST_FRAME", "early"}});
  EXPECT_EQ(run.exit_code, 0);
  int early_frame = run.Find("engine frame n=1 callback=none");
  int callback_set = run.Find("engine VantorEngineSetNextFrameCallback");
  ASSERT_GE(early_frame, 0);
  EXPECT_GT(callback_set, early_frame);
  // Only the forced redraw draws again, and that frame shows the window.
  int forced = run.Find("engine VantorViewControllerForceRedraw", callback_set);
  // Each search starts at the line found before it, which proves the order: callback set, redraw
  // forced, frame 2 drawn, window shown.
  int second_frame = run.Find("engine frame n=2 callback=set host_visible=0", forced);
  ASSERT_GE(forced, 0);
  ASSERT_GE(second_frame, 0);
  EXPECT_GE(run.Find("engine after_callback host_visible=1", second_frame), 0);
}

TEST(HostExitCodeTest, ZeroAfterWindowIsClosed) {
  HostRun run = RunWith({{"STAND_IN_STEPS", "close"}});
  EXPECT_EQ(run.exit_code, 0);
  int close = run.Find("engine step close");
  ASSERT_GE(close, 0);
  // The view is destroyed in answer to the close step, not before it, and a normal end writes
  // nothing to standard error.
  EXPECT_GT(run.Find("engine VantorViewControllerDestroy", close), close);
  EXPECT_THAT(run.standard_error, IsEmpty());
}

TEST(HostExitCodeTest, OneWithMessageWhenViewCannotBeCreated) {
  HostRun run = RunWith({{"STAND_IN_CREATE", "no_view"}});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_THAT(run.standard_error, HasSubstr(kViewFailure));
  // After the failure the host goes no further: no plug-in is registered and no frame callback is
  // set.
  EXPECT_THAT(run.Lines("engine VantorEngineGetPluginRegistrarForName"), IsEmpty());
  EXPECT_THAT(run.Lines("engine VantorEngineSetNextFrameCallback"), IsEmpty());
}

TEST(HostExitCodeTest, OneWhenEngineCannotBeCreated) {
  HostRun run = RunWith({{"STAND_IN_CREATE", "no_engine"}});
  EXPECT_EQ(run.exit_code, 1);
  // Without an engine there is no view either.
  EXPECT_THAT(run.standard_error, HasSubstr(kViewFailure));
  EXPECT_THAT(run.Lines("engine VantorEngineGetPluginRegistrarForName"), IsEmpty());
}

// The arguments are logged as hex, so blanks, quotes and bytes outside ASCII can't upset the
// fields of a log line. Each is decoded back to its UTF-8 bytes.
std::vector<std::string> AppArguments(const HostRun& run, const std::string& module = "app") {
  std::vector<std::string> arguments;
  for (const std::string& line : run.Lines(module + " arg ")) {
    arguments.push_back(FromHex(Field(line, "utf8")));
  }
  return arguments;
}

TEST(HostArgumentsTest, ReachApplicationAsUtf8) {
  HostOptions options;
  // a "b c" "" é 😀 and an unpaired high surrogate.
  options.command_tail = u"a \"b c\" \"\" \u00e9 \U0001F600 ";
  options.command_tail.push_back(static_cast<char16_t>(0xd800));
  HostRun run = RunHost(options);
  EXPECT_EQ(run.exit_code, 0);
  // The quotes group "b c" and keep the empty argument. The accented letter takes two bytes and
  // the emoji four, while the unpaired surrogate arrives as an empty argument.
  EXPECT_THAT(AppArguments(run), ElementsAre("a", "b c", "", "\xc3\xa9", "\xf0\x9f\x98\x80", ""));
}

TEST(HostArgumentsTest, NoneAfterProgramName) {
  HostRun run = RunHost(HostOptions());
  EXPECT_EQ(run.exit_code, 0);
  // The program's own name is not counted among the arguments.
  EXPECT_THAT(run.Lines("app main"), ElementsAre(HasSubstr("argc=0")));
}

TEST(HostProjectTest, PathsAreAbsoluteFromProgramFolder) {
  // Started from a folder that holds a planted data\app.so.
  HostOptions options;
  // A path taken relative to the working folder would load the planted library, which would then
  // log lines under "decoy_app". The last check expects none.
  options.working_folder = DecoyFolder();
  HostRun run = RunHost(options);
  EXPECT_EQ(run.exit_code, 0);
  std::vector<std::string> create = run.Lines("engine VantorViewControllerCreate");
  ASSERT_THAT(create, SizeIs(1));
  std::string data = WindowsPath(BundleFolder()) + "\\data";
  EXPECT_EQ(FromHex(Field(create[0], "assets")), data + "\\vantor_assets");
  EXPECT_EQ(FromHex(Field(create[0], "icu")), data + "\\icudtl.dat");
  EXPECT_EQ(FromHex(Field(create[0], "app")), data + "\\app.so");
  EXPECT_EQ(Field(create[0], "entrypoint"), "(default)");
  std::vector<std::string> app = run.Lines("app main");
  ASSERT_THAT(app, SizeIs(1));
  // This path comes from the application library, so it shows which file was loaded, beyond what
  // the engine was told.
  EXPECT_EQ(FromHex(Field(app[0], "path")), data + "\\app.so");
  EXPECT_THAT(run.Lines("decoy_app"), IsEmpty());
}

TEST(HostPluginsTest, SixRegisteredInOrder) {
  HostRun run = RunWith({});
  EXPECT_EQ(run.exit_code, 0);
  std::vector<std::string> names;
  for (const std::string& line : run.Lines("engine VantorEngineGetPluginRegistrarForName")) {
    names.push_back(Field(line, "name"));
  }
  // ElementsAre compares order and number, so a missing, additional or moved plug-in fails.
  EXPECT_THAT(names, ElementsAre("NetworkConnectivityPlugin", "AppServicesCorePlugin",
                                 "LocalTimeZonePlugin", "VectorAnimationPlugin", "ShareSheetPlugin",
                                 "UrlOpenerPlugin"));
  // Each imported plug-in registers with the registrar just made for it,
  // before the next one is asked for; the core is linked in and logs nothing.
  const std::vector<std::pair<std::string, std::string>> imported = {
      {"NetworkConnectivityPlugin", "NetworkConnectivityPluginRegisterWithRegistrar"},
      {"LocalTimeZonePlugin", "LocalTimeZonePluginRegisterWithRegistrar"},
      {"VectorAnimationPlugin", "VectorAnimationPluginRegisterWithRegistrar"},
      {"ShareSheetPlugin", "ShareSheetPluginRegisterWithRegistrar"},
      {"UrlOpenerPlugin", "UrlOpenerPluginRegisterWithRegistrar"}};
  for (const auto& [name, entry] : imported) {
    // The blank at the end keeps the search from matching a longer name that merely begins with
    // this one.
    int asked = run.Find("engine VantorEngineGetPluginRegistrarForName name=" + name + " ");
    ASSERT_GE(asked, 0) << name;
    // Makes sure that a following line exists before it is read. The size is unsigned, so it is
    // converted for the comparison with an int.
    ASSERT_LT(asked + 1, static_cast<int>(run.log.size()));
    const std::string& registered = run.log[asked + 1];
    // The registrar must be the very one logged when it was requested for this plug-in, so a
    // mix-up between two plug-ins fails.
    EXPECT_EQ(registered, "plugin register entry=" + entry +
                              " registrar=" + Field(run.log[asked], "registrar"));
  }
  EXPECT_THAT(run.Lines("plugin register"), SizeIs(5));
}

TEST(HostMessagesTest, EngineAnswerIsReturned) {
  HostRun run = RunWith({{"STAND_IN_STEPS", "answered,close"}});
  EXPECT_EQ(run.exit_code, 0);
  // The number is the answer given to the message; the host has to return it unchanged and not
  // substitute a result of its own.
  EXPECT_THAT(run.Lines("engine answered_result"), ElementsAre("engine answered_result=24301"));
}

TEST(HostMessagesTest, FontChangeReloadsFonts) {
  HostRun run = RunWith({{"STAND_IN_STEPS", "font_change,close"}});
  EXPECT_EQ(run.exit_code, 0);
  int sent = run.Find("engine step font_change");
  int done = run.Find("engine font_change_sent");
  int reload = run.Find("engine VantorEngineReloadSystemFonts");
  ASSERT_GE(sent, 0);
  // The reload lies between the line before sending and the line after it, so it happens while the
  // message is being handled, and only once.
  EXPECT_GT(reload, sent);
  EXPECT_LT(reload, done);
  EXPECT_THAT(run.Lines("engine VantorEngineReloadSystemFonts"), SizeIs(1));
}

TEST(HostMessagesTest, ActivationFocusesContent) {
  HostRun run = RunWith({{"STAND_IN_STEPS", "activate,close"}});
  EXPECT_EQ(run.exit_code, 0);
  // The content must be without focus beforehand, or the check after activation would prove
  // nothing.
  EXPECT_THAT(run.Lines("engine focus_before_activate"),
              ElementsAre("engine focus_before_activate content=0"));
  EXPECT_THAT(run.Lines("engine focus_after_activate"),
              ElementsAre("engine focus_after_activate content=1"));
}

TEST(HostMessagesTest, DpiChangeMovesWindowToSuggestedRectangle) {
  HostRun run =
      RunWith({{"STAND_IN_DPI", "96"}, {"STAND_IN_STEPS", "dpi_changed:100:50:1100:650,close"}});
  EXPECT_EQ(run.exit_code, 0);
  std::vector<std::string> moved = run.Lines("engine after_dpi_changed");
  ASSERT_THAT(moved, SizeIs(1));
  // The step gives left, top, right and bottom, whereas the log gives origin and size: 1100 - 100
  // = 1000 wide and 650 - 50 = 600 high.
  EXPECT_EQ(Field(moved[0], "window"), "100,50,1000,600");
  // The content follows the new client area.
  EXPECT_EQ(Field(moved[0], "content"), Field(moved[0], "client"));
}

TEST(HostWindowClassTest, RegisteredAsDescribedAndUnregisteredAfterLastWindowObject) {
  HostRun run = RunWith({});
  EXPECT_EQ(run.exit_code, 0);
  std::vector<std::string> window_class = run.Lines("engine window_class");
  ASSERT_THAT(window_class, SizeIs(1));
  EXPECT_EQ(Field(window_class[0], "found"), "1");
  EXPECT_EQ(Field(window_class[0], "style"), "3");  // CS_VREDRAW | CS_HREDRAW
  EXPECT_EQ(Field(window_class[0], "icon"), "1");
  EXPECT_EQ(Field(window_class[0], "cursor"), "1");
  EXPECT_EQ(Field(window_class[0], "background"), "0");
  EXPECT_EQ(Field(window_class[0], "menu"), "0");
  EXPECT_EQ(Field(window_class[0], "extra"), "0,0");
  EXPECT_EQ(FromHex(Field(window_class[0], "title")), "Kestalon");
  // WS_OVERLAPPEDWINDOW, which Windows completes with WS_CLIPSIBLINGS.
  EXPECT_EQ(Field(window_class[0], "window_style"), std::to_string(0x00CF0000 | 0x04000000));
  // Closing destroys the window while the window object still lives: the
  // class stays until that object is gone at the program's end.
  EXPECT_THAT(run.Lines("engine VantorViewControllerDestroy"),
              ElementsAre(HasSubstr("host_class_registered=1")));
  // By the time the process ends the class must be gone, although it was still registered when the
  // view was destroyed.
  EXPECT_THAT(run.Lines("engine process_detach"),
              ElementsAre("engine process_detach host_class_registered=0"));
}

TEST(HostResourcesTest, IconManifestAndVersion) {
  std::vector<std::string> resources = HostResources();
  EXPECT_THAT(resources, Contains("icon_101=48x48@32"));
  EXPECT_THAT(resources, Contains("file_version=1.0.0.1"));
  EXPECT_THAT(resources, Contains("product_version=1.0.0.1"));
  EXPECT_THAT(resources, Contains("FileVersion=1.0.0+1"));
  EXPECT_THAT(resources, Contains("ProductVersion=1.0.0+1"));
  EXPECT_THAT(resources, Contains("InternalName=Kestalon"));
  EXPECT_THAT(resources, Contains("ProductName=Kestalon"));
  EXPECT_THAT(resources, Contains("OriginalFilename=kestalon.exe"));
  // The parts are matched together, so one and the same manifest entry has to contain them all.
  // "asInvoker" means that the program starts with the rights of its caller and asks for no
  // elevation.
  EXPECT_THAT(resources, Contains(AllOf(HasSubstr("manifest="),
                                        HasSubstr("level=\"asInvoker\" uiAccess=\"false\""),
                                        HasSubstr(">PerMonitorV2</dpiAwareness>"),
                                        // Windows 10
                                        HasSubstr("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"))));
}

}  // namespace
}  // namespace host_test
