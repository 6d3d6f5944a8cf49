/*
 * Builds the app's buttons, cards, bars and pictures as real widgets, sends them clicks and keys,
 * and compares their state, geometry or pixels with what is expected. Results that arrive through
 * the event loop are awaited with runUntil, while the moments a button shows its outcome are
 * stepped through with a hand-moved clock given to it as scheduler. The appearance, the services
 * and the answer limits are shared by the whole process. Tests that compare colours therefore set
 * the appearance first, the preference tests reset the services on both sides, and the picture
 * test puts the limits back.
 */
#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>
#include <QApplication>
#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "card_taps.h"
#include "control/my_service.h"
#include "fake_backend.h"
#include "file_mode.h"
#include "model/design/action_buttons.h"
#include "model/design/button_download.h"
#include "model/design/card_frame.h"
#include "model/design/custome_image.h"
#include "model/design/floating_buttons.h"
#include "model/design/list_rows.h"
#include "model/design/my_app_bar.h"
#include "model/design/responsive_design.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "model/theme/focus_mark.h"
#include "model/theme/theme_services.h"
#include "services/answer_limits.h"
#include "state/appearance.h"
#include "state/controller.h"
#include "state/navigator.h"
#include "state/screen.h"
#include "state/services.h"
#include "temp_home.h"
#include "wait.h"

namespace {

// A clock the test moves by hand: scheduled calls run when their time comes.
class ManualClock {
 public:
  // The returned function keeps a pointer to this clock, so the clock has to outlive whatever it
  // is given to; the tests declare it before the button. A call is stored with its absolute due
  // time: 100 ms asked for at 50 is due at 150.
  Scheduler scheduler() {
    return [this](int ms, std::function<void()> fn) { pending_.push_back({now_ + ms, fn}); };
  }
  void advance(int ms) {
    now_ += ms;
    // The list is moved out before the calls run, because a call may schedule another one. That
    // one lands in the emptied pending_ without disturbing this loop, and waits for the next
    // advance() even if it is already due. Due calls run in the order they were scheduled, not by
    // due time.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& [at, fn] : due) {
      if (at <= now_) {
        fn();
      } else {
        pending_.push_back({at, fn});
      }
    }
  }

 private:
  int now_ = 0;
  std::vector<std::pair<int, std::function<void()>>> pending_;
};

// Counts the starts of both actions below. They are plain functions with no state of their own, so
// each test that uses them sets this to 0 first.
int runs = 0;
// Counts before it first suspends, so a click that starts it shows in the counter at once. Its 20
// ms are real time, not the manual clock's, which is why its end has to be awaited with runUntil.
QCoro::Task<> shortAction() {
  ++runs;
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(20);
  co_await timer;
}
QCoro::Task<> failingAction() {
  ++runs;
  throw std::runtime_error("the request failed");
  // Not reached, but it makes this function a coroutine: the exception is then kept in the task
  // and comes out where the task is awaited, not at the call.
  co_return;
}

TEST(LookButtons, ButtonDownloadRunsOnceOnADoubleClickAndShowsItsStates) {
  runs = 0;
  ManualClock clock;
  ButtonDownload button("Send", shortAction, AppColor::peach);
  button.button()->setScheduler(clock.scheduler());
  button.resize(300, 65);
  button.show();
  // The double click and the click after it arrive while the 20 ms action is still under way, so
  // only the first press may start it.
  QTest::mouseDClick(button.button(), Qt::LeftButton);
  QTest::mouseClick(button.button(), Qt::LeftButton);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(button.status(), Buttonstatus::loading);
  ASSERT_TRUE(runUntil([&] { return button.status() == Buttonstatus::success; }));
  QTest::mouseClick(button.button(), Qt::LeftButton);  // ignored while "Waiting..." shows
  EXPECT_EQ(runs, 1);
  // The success state lasts 1000 ms on the manual clock: 999 leave it standing, one more clears
  // it, and the button takes clicks again.
  clock.advance(999);
  EXPECT_EQ(button.status(), Buttonstatus::success);
  clock.advance(1);
  EXPECT_EQ(button.status(), std::nullopt);
  QTest::mouseClick(button.button(), Qt::LeftButton);
  EXPECT_EQ(runs, 2);
  // The second run ends before the test does: asleep on its timer, it would
  // outlive the process.
  EXPECT_TRUE(runUntil([&] { return button.status() == Buttonstatus::success; }));
}

TEST(LookButtons, ButtonDownloadShowsAFailureForAMoment) {
  runs = 0;
  ManualClock clock;
  ButtonDownload button("Send", failingAction, AppColor::peach);
  button.button()->setScheduler(clock.scheduler());
  // The action throws before it suspends, so the error state is there as soon as press() returns
  // and nothing has to be awaited. It lasts 100 ms of the manual clock, against 1000 for a
  // success.
  button.button()->press();
  EXPECT_EQ(button.status(), Buttonstatus::error);
  clock.advance(99);
  EXPECT_EQ(button.status(), Buttonstatus::error);
  clock.advance(1);
  EXPECT_EQ(button.status(), std::nullopt);
}

TEST(LookButtons, DisabledButtonDownloadDoesNothing) {
  runs = 0;
  ButtonDownload button("Send", shortAction, AppColor::peach, true);
  // Calling press() goes past Qt, which withholds mouse events from a disabled widget, so the
  // refusal must come from the button's own code.
  button.button()->press();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(button.status(), std::nullopt);
}

// Gives each test a service with preferences kept in a file under its own TempHome, registered
// where the widgets look it up. The reset before put() clears what an earlier test may have left;
// the one in TearDown() lets go of the registered reference.
class LookPrefs : public ::testing::Test {
 protected:
  void SetUp() override {
    Services::instance().reset();
    service_ = std::make_shared<MyService>();
    service_->sharedPreferences = Preferences::open(home_.path() + "/prefs.json");
    Services::instance().put(service_);
  }
  void TearDown() override { Services::instance().reset(); }

  void signIn(const QString& rule, const QString& position) {
    service_->prefs().setString("rule", rule);
    service_->prefs().setString("position", position);
  }

  // Declared before service_, so it is destroyed after it: the preferences file lies under this
  // folder.
  TempHome home_;
  std::shared_ptr<MyService> service_;
};

TEST_F(LookPrefs, MslAndManagerActionsAreShownByRuleAndPosition) {
  struct Case {
    QString rule;
    QString position;
    bool shown;
  };
  // Rule 2 shows the actions for both positions tried and rule 1 for neither. Under rule 0 the
  // position decides: "MSL" and the longer "MSL Junior" count, while "msl" does not, so case
  // matters.
  const Case cases[] = {
      {"2", "Manager", true},      {"2", "H.R.", true},        {"0", "MSL", true},
      {"0", "MSL Junior", true},   {"1", "Supervisor", false}, {"0", "Medical Rep.", false},
      {"1", "Team leader", false}, {"0", "msl", false},        {"", "", false},
  };
  for (const Case& c : cases) {
    signIn(c.rule, c.position);
    QWidget screen;
    auto* action = new ActionButton(
        "Add", [] {}, AppColor::peach, &screen);
    auto* floating = new FloatingButtonDesign(&screen);
    // A child reports isVisible() only when its window is shown too, so this has to come before
    // the checks or the rows expecting true would fail.
    screen.show();
    EXPECT_EQ(action->isVisible(), c.shown) << c.rule.toStdString() << c.position.toStdString();
    EXPECT_EQ(floating->isVisible(), c.shown) << c.rule.toStdString() << c.position.toStdString();
  }
}

TEST_F(LookPrefs, MslAndManagerActionsFollowThePreferencesAtEachBuild) {
  signIn("1", "Supervisor");
  auto controller = std::make_shared<Controller>();
  Screen screen;
  screen.follow(controller);
  auto* column = new QVBoxLayout(&screen);
  auto* holder = new QWidget;  // built apart, placed on the screen later
  auto* action = new ActionButton(
      "Add", [] {}, AppColor::peach, holder);
  // Adding the holder to the layout makes it a child of the screen. When the action was built
  // there was no Screen above it, so it must find its way to the rebuilds after that moment.
  column->addWidget(holder);
  screen.show();
  EXPECT_FALSE(action->isVisible());

  signIn("0", "MSL");
  // The same action object is shown, and later hidden again, by an update of the followed
  // controller; no widget is built anew.
  controller->update();
  EXPECT_TRUE(action->isVisible());
  signIn("1", "Supervisor");
  controller->update();
  EXPECT_FALSE(action->isVisible());
}

// A child that asks for 300 x 50.
class Sized : public QWidget {
 public:
  QSize sizeHint() const override { return {300, 50}; }
};

TEST_F(LookPrefs, ThemeStartsLightAndTwoTogglesComeBackToIt) {
  Appearance::instance().setDark(false);
  ThemeController theme;
  EXPECT_FALSE(theme.isDarkMode());
  // Reading the theme stores nothing. The key appears with the first toggle, and the second writes
  // false instead of removing it.
  EXPECT_FALSE(service_->prefs().containsKey("isDarkMode"));
  theme.toggleTheme();
  EXPECT_TRUE(Appearance::instance().isDark());
  EXPECT_EQ(service_->prefs().getBool("isDarkMode"), true);
  theme.toggleTheme();
  EXPECT_FALSE(Appearance::instance().isDark());
  EXPECT_EQ(service_->prefs().getBool("isDarkMode"), false);
}

// Switching the theme re-colours the open screens in place: the same pages,
// the same route stack.
TEST_F(LookPrefs, ThemeSwitchKeepsTheRouteStackAndRecoloursOpenScreens) {
  Appearance::instance().setDark(false);
  AppTheme::install();
  auto page = [] { return new QLabel("page"); };
  std::vector<RouteDef> routes = {{"/home", page}, {"/list", page}};
  QWidget host;
  host.resize(400, 300);
  auto* navigator = new Navigator(routes, 77, &host);
  navigator->resize(400, 300);
  navigator->startWith("/home");
  navigator->open("/list");
  host.show();
  // The second page must be on the stack before topPage() is taken, or the pointer kept for the
  // comparison would be the wrong page.
  ASSERT_TRUE(runUntil([&] { return navigator->depth() == 2; }));
  QWidget* top = navigator->topPage();
  const QColor lightWindow = top->palette().color(QPalette::Window);

  ThemeController theme;
  theme.toggleTheme();

  EXPECT_EQ(navigator->routeNames(), QStringList({"/home", "/list"}));
  // Comparing addresses shows that the page was kept: one built again for the new theme would be
  // another object.
  EXPECT_EQ(navigator->topPage(), top);
  EXPECT_EQ(top->palette().color(QPalette::Window),
            AppTheme::darkMode().palette.color(QPalette::Window));
  EXPECT_NE(top->palette().color(QPalette::Window), lightWindow);
  theme.toggleTheme();
  EXPECT_EQ(top->palette().color(QPalette::Window), lightWindow);
}

TEST(LookLayout, ResponsiveDesignAroundItsThresholds) {
  struct Case {
    int window;
    int child;
  };
  // Up to 450 the child keeps the 300 it asks for, from 451 it fills the window, and past 700 it
  // stays at 700. It is centred with integer division: a window of 450 puts it at 75, one of 701
  // at 0 and one of 1280 at 290.
  const Case cases[] = {{300, 300}, {450, 300}, {451, 451}, {600, 600},
                        {700, 700}, {701, 700}, {1280, 700}};
  for (const Case& c : cases) {
    QWidget window;
    auto* child = new Sized;
    auto* responsive = new ResponsiveDesign(child, &window);
    window.resize(c.window, 200);
    responsive->setGeometry(window.rect());
    window.show();
    // The result is left unchecked on purpose of the lines below: if the wait runs out, they
    // report the widths that were found.
    runUntil([&] { return child->width() == c.child; });
    EXPECT_EQ(ResponsiveDesign::childWidth(c.window, 300), c.child) << c.window;
    EXPECT_EQ(child->width(), c.child) << c.window;
    EXPECT_EQ(child->x(), (c.window - c.child) / 2) << c.window;
  }
}

// A card's content once let no click through: the card took its buttons' clicks.
TEST(LookCards, AControlInATappableCardTakesItsClickAndTheRestTapsTheCard) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  int taps = 0;
  auto* card = new TappableCard([&taps] { ++taps; }, 8, &window);
  column->addWidget(card);
  // The content goes on the inner card(), not on the TappableCard itself, so a click on it has to
  // pass through two widgets to count as a tap.
  auto* row = new QVBoxLayout(card->card());
  auto* text = new QLabel(QStringLiteral("A line"), card->card());
  auto* button = new QPushButton(QStringLiteral("Open File"), card->card());
  int presses = 0;
  QObject::connect(button, &QPushButton::clicked, [&presses] { ++presses; });
  row->addWidget(text);
  row->addWidget(button);
  window.resize(300, 200);
  window.show();
  // The counts are running totals, so the order of the rows matters. The button adds a press and
  // no tap, the label lets its click through to the card, and the margin adds the second tap,
  // ending at 1 press and 2 taps.
  const struct {
    QWidget* clicked;
    QPoint at;  // in `clicked`
    int presses;
    int taps;
  } cases[] = {{button, button->rect().center(), 1, 0},
               {text, text->rect().center(), 1, 1},
               {card, QPoint(2, 2), 1, 2}};  // on its margin
  for (const auto& c : cases) {
    clickInWindow(c.clicked, c.at);
    EXPECT_EQ(presses, c.presses) << c.clicked->metaObject()->className();
    EXPECT_EQ(taps, c.taps) << c.clicked->metaObject()->className();
  }
}

TEST(LookLayout, AppBarActions) {
  MyAppBar absent("Doctors", true);
  ASSERT_EQ(absent.actionWidgets().size(), 1);
  EXPECT_EQ(absent.actionWidgets().first()->objectName(), "appBarHome");
  EXPECT_EQ(absent.height(), 70);

  // An empty list counts as given: it leaves the bar without actions, whereas a list left out
  // brings the home button.
  MyAppBar none("Password recovery", true, QList<QWidget*>{});
  EXPECT_TRUE(none.actionWidgets().isEmpty());
  EXPECT_EQ(none.findChild<QToolButton*>("appBarHome"), nullptr);

  auto* own = new QToolButton;
  MyAppBar given("Plans", false, QList<QWidget*>{own}, nullptr, 120);
  ASSERT_EQ(given.actionWidgets().size(), 1);
  EXPECT_EQ(given.actionWidgets().first(), own);
  EXPECT_EQ(given.height(), 120);
}

TEST(LookPictures, AnAddressThatFailsShowsTheErrorPictureAtTheRequestedSize) {
  // The two numbers are height, then width, the reverse of QSize: 90 and 140 have to come out as
  // QSize(140, 90). The address is on this machine, so the failure needs no outside network.
  CustomeImage image("http://127.0.0.1:9/missing.png", 90.0, 140.0);
  EXPECT_EQ(image.state(), NetworkImage::State::loading);
  ASSERT_NE(image.placeholder(), nullptr);
  ASSERT_TRUE(runUntil([&] { return image.state() == NetworkImage::State::failed; }));
  EXPECT_EQ(image.size(), QSize(140, 90));
  EXPECT_TRUE(image.placeholder()->isHidden());
  // A path starting with ":/" names a Qt resource; a null picture here would mean it is not linked
  // into this program or cannot be decoded.
  EXPECT_FALSE(QPixmap(":/assets/img/l1.png").isNull());
}

// A "photo" of any size came in whole before; now a picture past its limit
// is given up when that much has come, and shows the error picture. The
// cache of the pictures that did load is the user's alone.
TEST(LookPictures, APicturePastItsLimitFailsAndTheCacheFoldersAreTheOwners) {
  FakeBackend backend;
  // The colours change from pixel to pixel, so the PNG cannot shrink as far as a flat picture
  // would, and its size grows with the side. Index 5 on a side of 4 is the pixel at (1, 1), with
  // red 185, green 199 and blue 5.
  const auto png = [](int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    for (int i = 0; i < side * side; ++i) {
      image.setPixel(i % side, i / side, qRgba(i * 37 % 256, i * 91 % 256, i % 256, 255));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  };
  backend.answer("/small.png", {.body = png(4), .contentType = "image/png"});
  backend.answer("/large.png", {.body = png(200), .contentType = "image/png"});
  FakeBackend::Answer endless;
  endless.behaviour = FakeBackend::Behaviour::generated;
  // That is 4096 times the 1024 bytes allowed below.
  endless.generatedBytes = 4 * 1024 * 1024;
  endless.contentType = "image/png";
  backend.answer("/endless.png", endless);
  // This has to be a copy: current() is changed in place on the next line, and the old values are
  // written back once the three pictures are done.
  const AnswerLimits saved = AnswerLimits::current();
  AnswerLimits::current().pictureBytes = 1024;
  ASSERT_GT(png(200).size(), AnswerLimits::current().pictureBytes);

  // The picture lives only as long as this call, so its state is returned by value. If the wait
  // runs out, the state is still loading, which matches none of the expectations below.
  const auto stateOf = [&](const char* path) {
    NetworkImage image({.url = QUrl(backend.baseUrl() + path), .size = QSize(20, 20)});
    runUntil([&] { return image.state() != NetworkImage::State::loading; });
    return image.state();
  };
  EXPECT_EQ(stateOf("/small.png"), NetworkImage::State::loaded);
  EXPECT_EQ(stateOf("/large.png"), NetworkImage::State::failed) << "announced past the limit";
  EXPECT_EQ(stateOf("/endless.png"), NetworkImage::State::failed) << "sent past the limit";
  AnswerLimits::current() = saved;

  // The cast gives null for a cache of another kind, and cacheDirectory() is needed further down,
  // so the test stops if it fails.
  auto* cache = qobject_cast<QNetworkDiskCache*>(NetworkImage::manager()->cache());
  ASSERT_NE(cache, nullptr);
  EXPECT_GT(cache->cacheSize(), 0) << "the small picture is kept";
  QStringList open;
  QDirIterator folders(cache->cacheDirectory(), QDir::Dirs | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
  // The iterator yields only what lies below the cache folder, so the folder itself is put in by
  // hand.
  QStringList all{cache->cacheDirectory()};
  while (folders.hasNext()) {
    all << folders.next();
  }
  for (const QString& folder : all) {
    // The mode is octal: read, write and enter for the owner, nothing for group and others.
    // Folders that differ are collected with their mode, so that one failure names them all.
    if (fileMode(folder) != 0700) {
      open << QStringLiteral("%1 %2").arg(folder).arg(fileMode(folder), 0, 8);
    }
  }
  EXPECT_TRUE(open.isEmpty()) << open.join(", ").toStdString();
  // At least one folder below the root must have been found, or the check above would have covered
  // the root alone.
  EXPECT_GE(all.size(), 2);
}

TEST(LookTheme, TextStyleColourIsChosenAtEachRead) {
  Appearance::instance().setDark(true);
  // The style is fetched by a new call after each switch, as its colour is settled when it is
  // read: this one goes from peach in the dark to black in the light.
  EXPECT_EQ(fontStyle15Bold().color, AppColor::peach);
  EXPECT_EQ(fontStyleDefault().color, QColor(Qt::black));
  EXPECT_EQ(fontStyle16TextField().color, QColor(Qt::white));
  Appearance::instance().setDark(false);
  EXPECT_EQ(fontStyle15Bold().color, QColor(Qt::black));
  EXPECT_EQ(fontStyle16TextField().color, QColor(Qt::black));
  EXPECT_EQ(fontStyleForError().color, AppColor::red);
  EXPECT_EQ(fontStyleForAppbar().font.letterSpacing(), 1);
  EXPECT_EQ(fontStyle20w500().font.weight(), QFont::Bold);
}

}  // namespace

// Which controls the keyboard's ring marks as Tab walks a page: buttons and
// switches, never a text field (its caret shows); a page's scroll area is no
// Tab stop at all (the one-time-code and password screens drew a ring around
// the page, the gallery's second Tab stopped on its list unseen), yet a click
// gives it the keys that scroll it.
namespace {

TEST(FocusMarkTest, TabRingsButtonsPassesAPagesScrollAreaAndLeavesTextFieldsToTheirCaret) {
  FocusMark mark;
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* first = new QPushButton("Verify", &window);
  auto* page = new QScrollArea(&window);
  page->setWidget(new QLabel("Enter the code we sent"));
  auto* field = new QLineEdit(&window);
  auto* last = new QPushButton("Resend", &window);
  for (QWidget* control : std::initializer_list<QWidget*>{first, page, field, last}) {
    column->addWidget(control);
  }
  window.resize(300, 300);
  window.show();
  window.activateWindow();
  // Keyboard focus needs an active window, so without one the walk below could not be judged and
  // the test stops here.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  first->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(mark.marked(), nullptr) << "a focus the program gives";

  const struct {
    QWidget* focus;
    QWidget* ringed;
  } walk[] = {{field, nullptr}, {last, last}, {first, first}};
  // Tab follows the order in which the controls were created. With the page passed over, the walk
  // from the first button goes to the field, then to the last button, and wraps round to the
  // first.
  for (const auto& step : walk) {
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), step.focus);
    EXPECT_EQ(mark.marked(), step.ringed) << step.focus->metaObject()->className();
  }

  // A control hidden under the focus hands it on with the Tab reason: no ring.
  QTest::keyClick(window.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
  // Going back from the first button wraps to the last. It must carry a ring before it is hidden,
  // or finding no ring afterwards would prove nothing.
  ASSERT_EQ(mark.marked(), last);
  last->hide();
  EXPECT_EQ(QApplication::focusWidget(), first);
  EXPECT_EQ(mark.marked(), nullptr);
  last->show();
  // The click is sent to the window, so the button's centre has to be mapped to the window's
  // coordinates.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    last->mapTo(&window, last->rect().center()));
  EXPECT_EQ(QApplication::focusWidget(), last);
  EXPECT_EQ(mark.marked(), nullptr) << "a press leaves no ring";
  EXPECT_EQ(page->focusPolicy(), Qt::ClickFocus);
}

// Takes the size in logical pixels: 300 x 80 at scale 2 gets 600 x 160 real ones, and the pixel
// ratio lets callers go on painting in logical coordinates. The fill is needed because a new
// QImage holds uninitialised memory.
QImage blank(QSize size, int scale) {
  QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  return image;
}

// The card as its path draws it, to hold the copied pieces against.
QImage drawnWhole(QSize size, int scale) {
  QImage image = blank(size, scale);
  QPainter painter(&image);
  drawCardShape(painter, size);
  return image;
}

// The largest difference of one colour channel between two pictures of one
// size (255 for pictures of other sizes): the antialiased outline's coverage
// is rounded along the length of each line, a unit either way.
int channelDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) {
    return 255;
  }
  int most = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      // Keeps the worst single channel, not the sum: channels off by 1, 1, 0 and 1 give 1, so
      // rounding spread over several channels stays within a tolerance of 1.
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return most;
}

QImage painted(CardFrame& card, int scale) {
  QImage image = blank(card.size(), scale);
  // DrawChildren without DrawWindowBackground keeps Qt from filling the background first, so the
  // pixels around the card stay transparent, as they are in drawnWhole().
  card.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

// The pieces a card is painted from give the pixels its whole path gives, at
// every size, in both themes and at whole scales; a card too small for its
// corners, or moved by part of a pixel, is drawn whole.
TEST(CardFrameLook, PiecesGiveTheWholeCardsPixels) {
  // Long and low, narrow and tall, and tiny cards: with two themes and three scales the loops
  // compare 36 pairs of pictures.
  const QSize sizes[] = {{35, 35}, {1264, 72}, {36, 200}, {300, 80}, {20, 20}, {34, 90}};
  for (const bool dark : {false, true}) {
    Appearance::instance().setDark(dark);
    for (const int scale : {1, 2, 3}) {
      for (const QSize size : sizes) {
        CardFrame card;
        card.resize(size);
        EXPECT_LE(channelDifference(painted(card, scale), drawnWhole(size, scale)), 1)
            << (dark ? "dark " : "light ") << size.width() << "x" << size.height() << " at "
            << scale;
      }
    }
  }
  // Moved by part of a pixel (as under a sliding page), the card is drawn whole.
  CardFrame card;
  card.resize(300, 80);
  // One pixel larger each way than the card, which reaches to 300.5 and 80.5 once shifted by half
  // a pixel; its far edges would be cut off otherwise.
  QImage moved = blank(QSize(301, 81), 1);
  QPainter painter(&moved);
  painter.translate(0.5, 0.5);
  card.render(&painter, {}, {}, QWidget::DrawChildren);
  painter.end();
  QImage expected = blank(QSize(301, 81), 1);
  QPainter whole(&expected);
  whole.translate(0.5, 0.5);
  drawCardShape(whole, card.size());
  whole.end();
  // No tolerance here: both pictures must come from the same drawing of the whole path, so they
  // have to agree exactly.
  EXPECT_EQ(moved, expected);
  // The loop above ends in the dark theme, and the setting outlives this test.
  Appearance::instance().setDark(false);
}

}  // namespace
