// The home shell, its Home and Settings tabs and their dialogs, driven
// through their widgets against the fake backend.
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include "home_fixture.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/list_rows.h"
#include "model/design/my_app_bar.h"
#include "model/function/reminder_banner.h"
#include "model/theme/apptheme.h"
#include "model/theme/focus_mark.h"
#include "model/theme/theme_services.h"
#include "services/share.h"
#include "state/appearance.h"
#include "state/overlay.h"
#include "theme_shots.h"
#include "view/home/about_new.h"
#include "view/home/announcement_carousel.h"
#include "view/home/category_tile.h"
#include "view/home/feature_widget.h"
#include "view/home/home_bottom_bar.h"
#include "view/home/home_pages.h"
#include "view/home/more_page.h"
#include "widgets/busy_button.h"
#include "widgets/card_list.h"
#include "widgets/drop_down_model.h"
#include "widgets/drop_down_panel.h"
#include "window_clicks.h"

namespace {

// Adds helpers that work through the widgets a user would touch. The row, menu and tile lookups
// start from navigator_->topPage(), so they address whichever page or dialog is on top at the
// moment of the call, and the same helper may find nothing once another page covers it.
class HomeScreenTest : public HomeTest {
 protected:
  // The share opener and the dark flag are process-wide and outlast a test, so both are put back
  // before the fixture is taken down. An opener installed by a test may capture that test's locals
  // by reference and must not stay behind after it.
  void TearDown() override {
    Share::setOpener(nullptr);
    Appearance::instance().setDark(false);
    HomeTest::TearDown();
  }

  void tapTab(const QString& label) {
    // The button's name is the prefix "tab " plus the label, so "Settings" looks for "tab
    // Settings". A failed assertion here leaves only this helper, and the calling test goes on.
    auto* button = find<QToolButton>("tab " + label);
    ASSERT_NE(button, nullptr) << label.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Clicks the settings row of that title.
  void tapRow(const QString& title) {
    // The rows share one object name and are told apart by their "title" property, which has to
    // match exactly.
    for (auto* row : navigator_->topPage()->findChildren<QWidget*>("settingsRow")) {
      if (row->property("title").toString() == title) {
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        // Leaving at the first match also skips the failure recorded below the loop.
        return;
      }
    }
    // A missing title is recorded as a failure without stopping the test, so the checks that
    // follow may fail as well.
    ADD_FAILURE() << "no row " << title.toStdString();
  }

  // The drop-down of that name in the dialog on top.
  CustomDropMenu* menu(const char* name) const {
    // The result is null when the top page holds no such field; choose() turns that into a failed
    // assertion.
    return navigator_->topPage()->findChild<CustomDropMenu*>(name);
  }

  static void choose(CustomDropMenu* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    // The panel is fetched only after the field has been opened, and must exist by then.
    field->open();
    DropDownPanel* panel = field->panel();
    ASSERT_NE(panel, nullptr);
    for (int row = 0; row < panel->model()->rowCount(); ++row) {
      // Rows are matched by the text they display, so a choice doesn't depend on its position in
      // the list.
      if (panel->model()->index(row).data(Qt::DisplayRole).toString() == text) {
        panel->activateRow(row);
        return;
      }
    }
    ADD_FAILURE() << "no choice " << text.toStdString();
  }

  QStringList shownTiles() const {
    QStringList tiles;
    for (auto* tile : navigator_->topPage()->findChildren<homepages::CategoryTile*>()) {
      // Each tile becomes "section/title", for example "Services/Plan". The section is needed
      // because the same title can occur in both sections.
      tiles << tile->property("section").toString() + "/" + tile->title();
    }
    return tiles;
  }
};

TEST_F(HomeScreenTest, TheBellShowsTheUnreadCountAndOpensTheInbox) {
  // Two items that differ only in their id; the badge is expected to count both. The answer is put
  // in place before home opens, so that it is ready for the fetch.
  QJsonArray items;
  for (int id : {1, 2}) {
    items.append(QJsonObject{{"notification_id", id},
                             {"notification_timestamp", "2026-05-01 09:00:00"},
                             {"notification_title", "t"},
                             {"notification_body", "b"},
                             {"notification_topic", "DemoPharma"},
                             {"notification_content", "c"},
                             {"notification_type", "none"},
                             {"notification_page", "none"}});
  }
  backend_.answerJson(kInbox, success(items));
  openHome();
  auto* badge = find<QLabel>("notificationBadge");
  ASSERT_NE(badge, nullptr);
  // The badge appears only after the answer has been handled, so its text is read after this wait.
  ASSERT_TRUE(runUntil([&] { return badge->isVisible(); }));
  EXPECT_EQ(badge->text(), "2");
  QTest::mouseClick(find<QToolButton>("notificationBell"), Qt::LeftButton);
  // The list holds the inbox alone: the bell replaces the whole stack instead of pushing a page
  // over "/home".
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/NotificationPage"});
}

TEST_F(HomeScreenTest, QuickSearchFromTheButtonAndFromTheKeyboard) {
  openHome();
  auto* field = find<QLineEdit>("quickSearch");
  auto* send = find<QToolButton>("quickSearchSend");
  ASSERT_TRUE(field && send);
  // The button exists from the start and is merely hidden, which is why it could be looked up
  // before anything was typed.
  EXPECT_FALSE(send->isVisible()) << "an empty field has no send button";
  QTest::keyClicks(field, "Ali");
  EXPECT_TRUE(send->isVisible());
  QTest::mouseClick(send, Qt::LeftButton);
  // The search page is pushed, so "/home" stays below it. The extra parentheses keep the commas of
  // the braced list from splitting the macro's arguments.
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/home", "/QuickSearchResponseView"}));
  // The whole map is compared, so an additional key would fail. The button passes the name alone,
  // while the Return key below also passes "type".
  EXPECT_EQ(topArguments().toMap(), (QVariantMap{{"Quickname", "Ali"}}));
  EXPECT_TRUE(field->text().isEmpty());

  // The second round types nothing: Return searches even with an empty field, where the send
  // button is hidden. It also shows that the field was emptied after "Noor", since otherwise that
  // name would be passed again.
  for (const QString& text : {QString("Noor"), QString()}) {
    // Typing starts only after the way back to home has finished its animation.
    navigator_->back();
    waitForAnimations(&host_);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(navigator_->routeNames().last(), "/QuickSearchResponseView");
    EXPECT_EQ(topArguments().toMap(), (QVariantMap{{"Quickname", text}, {"type", "quick"}}));
  }
}

TEST_F(HomeScreenTest, ACardOpensItsAnnouncementThePlaceholderNothing) {
  // Both rows are addressed to "9, All" and so are shown; only the first has a description, which
  // the details page must receive.
  backend_.answerJson(kAnn, success(QJsonArray{announcement("Offer", "9, All", "Samples"),
                                               announcement("Campaign", "9, All")}));
  openHome();
  auto* carousel = find<AnnouncementCarousel>("announcementCarousel");
  ASSERT_NE(carousel, nullptr);
  ASSERT_EQ(carousel->count(), 2);
  QTest::mouseClick(carousel->cards().first(), Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/home", "/AnnouncementDetailsPage"}));
  const QVariantMap row = topArguments().toMap();
  EXPECT_EQ(row.value("ann_title"), "Offer");
  EXPECT_EQ(row.value("ann_description"), "Samples");
  EXPECT_EQ(row.value("ann_for"), "9, All");
  // Equal sizes show that the row was handed over with as many entries as the fixture's row has,
  // beyond the three values compared above.
  EXPECT_EQ(row.size(), announcement("Offer", "9, All").size());

  // From here on the fetch fails. Replacing the stack with "/home" builds the page anew, and with
  // it a new fetch that meets this status.
  backend_.answerStatus(kAnn, 500);
  prefs().setBool("isFirstLaunchApp", true);
  navigator_->replaceAll("/home");
  // The controller can be missing while the routes change, so it is tested for null before it is
  // asked whether it is still loading.
  runUntil([&] { return con() && !con()->announcementsLoading(); });
  // The rebuilt page has its own carousel; the pointer found earlier belongs to the page that was
  // replaced and must not be used again.
  carousel = find<AnnouncementCarousel>("announcementCarousel");
  ASSERT_EQ(carousel->count(), 1);
  EXPECT_EQ(carousel->cards().first()->property("annTitle"), "No Announcements");
  // The list records the stack at each route change. Emptied here and still empty after the tap
  // and a short wait, it proves that the placeholder opened nothing, not even for a moment.
  routes_.clear();
  QTest::mouseClick(carousel->cards().first(), Qt::LeftButton, {}, QPoint(40, 40));
  runFor(50);
  EXPECT_TRUE(routes_.isEmpty());
}

// The placeholder card stands for a failed fetch only: a fetch with nothing
// for the user shows no card.
TEST_F(HomeScreenTest, AFetchWithNothingForTheUserShowsNoCard) {
  // The row arrives successfully but is addressed to a zone that isn't the user's, so the
  // controller's list ends up empty without any error.
  backend_.answerJson(kAnn, success(QJsonArray{announcement("News", "9, Another zone")}));
  openHome();
  auto* carousel = find<AnnouncementCarousel>("announcementCarousel");
  ASSERT_NE(carousel, nullptr);
  EXPECT_TRUE(con()->announcements().isEmpty());
  EXPECT_EQ(carousel->count(), 0);
  // isVisibleTo asks whether the carousel would show if its page did, so the check concerns the
  // carousel's own hidden state and not that of the window.
  EXPECT_FALSE(carousel->isVisibleTo(navigator_->topPage())) << "no empty band either";
}

TEST_F(HomeScreenTest, TilesOpenTheirRoutesByTheirNavigation) {
  openHome();
  // The tiles for the fixture's default preferences, compared in order. "MSL Dashboard", "Drug
  // Store" and "Users Management" are absent because each needs a certain role, position or
  // company.
  EXPECT_EQ(shownTiles(),
            (QStringList{"Services/Database", "Services/Survey", "Services/Plan",
                         "Services/Needs Request", "Services/Vacation", "Services/Feedback",
                         "Dashboard/Analysis", "Dashboard/Gallery", "Dashboard/ToDo",
                         "Dashboard/Product", "Dashboard/Family"}));
  // A tile's name joins section and title, as in "tile:Services:Database", so equal titles in the
  // two sections stay distinct.
  auto* database = find<QToolButton>("tile:Services:Database");
  ASSERT_NE(database, nullptr);
  QTest::mouseClick(database, Qt::LeftButton);
  // Database is pushed over home, whereas Survey below replaces all routes and stands alone in the
  // list. Going back to "/home" in between gives the second tile a fresh stack.
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/home", "/DatabaseDetailsView"}));
  navigator_->replaceAll("/home");
  QTest::mouseClick(find<QToolButton>("tile:Services:Survey"), Qt::LeftButton);
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/SurveyRegionAdminView"});

  // A changed role shows at the next build of the home route.
  prefs().setString("rule", "2");
  // The company adds "Drug Store". The rule "2" set above adds "Users Management" and also picks
  // its route: "/DashbordView" here, where rule "1" would lead to "/MiniDashbordView".
  prefs().setString("company", "talvor");
  navigator_->replaceAll("/home");
  EXPECT_TRUE(shownTiles().contains("Dashboard/Users Management"));
  EXPECT_TRUE(shownTiles().contains("Dashboard/Drug Store"));
  EXPECT_TRUE(find<QWidget>("manageAnnouncements")->isVisible());
  QTest::mouseClick(find<QToolButton>("tile:Dashboard:Users Management"), Qt::LeftButton);
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/DashbordView"});
}

TEST_F(HomeScreenTest, TheManageButtonIsForAuthorsAndReplacesAllRoutes) {
  openHome();
  // The button is present for everyone and only hidden from those who may not use it, so the test
  // looks at its visibility and not at its existence.
  EXPECT_FALSE(find<QWidget>("manageAnnouncements")->isVisible());
  // The position alone is enough to show the button. It takes effect when the route is built
  // again, hence the replacement that follows.
  prefs().setString("position", "MSL Junior");
  navigator_->replaceAll("/home");
  auto* manage = find<QPushButton>("manageAnnouncements");
  ASSERT_TRUE(manage && manage->isVisible());
  manage->click();
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/AnnPageView"});
}

TEST_F(HomeScreenTest, TabsShowTheirPagesAndReportNeverShowsOne) {
  HomePage* page = openHome();
  // qobject_cast gives null for a page of another type, so this checks which kind of page is
  // shown.
  EXPECT_TRUE(qobject_cast<HomePages*>(page->currentPage()));
  tapTab("Settings");
  EXPECT_TRUE(qobject_cast<MorePage*>(page->currentPage()));
  EXPECT_EQ(page->bottomBar()->selected(), 4);
  tapTab("Profile");
  // The exact class name is compared because a cast to QWidget would succeed for every page and
  // prove nothing.
  EXPECT_STREQ(page->currentPage()->metaObject()->className(), "QWidget")
      << "the screen the route table builds for /profile";
  tapTab("Search");
  EXPECT_EQ(page->bottomBar()->selected(), 3);

  // Emptied so that the list holds only the stacks that the Report tab causes.
  routes_.clear();
  tapTab("Report");
  // Without this the loop below would pass on an empty list.
  ASSERT_FALSE(routes_.isEmpty());
  for (const QStringList& stack : routes_) {
    // Each recorded stack is checked, not just the final one, so a page shown briefly on the way
    // to the report form would be noticed.
    EXPECT_EQ(stack, QStringList{"/dailyreportform"}) << "no other page came between";
  }
  EXPECT_FALSE(con()) << "the home route and its controller are gone";
  // Half a second more gives a late route change the chance to show itself.
  runFor(500);
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/dailyreportform"});
}

TEST_F(HomeScreenTest, BackAsksBeforeQuitting) {
  openHome();
  // With home as the only route there is nothing to go back to, so the request brings up the
  // question.
  navigator_->platformBack();
  ASSERT_TRUE(navigator_->isDialogOnTop());
  EXPECT_TRUE(dialogTexts().contains("Are you sure exit from Kestalon !!"));
  ASSERT_TRUE(pressInDialog("No"));
  // An open dialog would count as a further entry, so this also shows that "No" has closed it.
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
}

TEST_F(HomeScreenTest, TheLateEntryDialogShowsTheDefaultsAndStoresEachChoice) {
  openHome();
  tapTab("Settings");
  tapRow("Change Database Time");
  ASSERT_TRUE(navigator_->isDialogOnTop());
  EXPECT_TRUE(dialogTexts().startsWith("Change Database Time")) << dialogTexts().toStdString();
  EXPECT_EQ(menu("lateEntryDay")->shownText(), "Next Day");
  EXPECT_EQ(menu("lateEntryHour")->shownText(), "12:00");
  EXPECT_EQ(menu("lateEntryColor")->shownText(), "Red");
  // Showing the defaults must not store them: the three keys appear only once a choice is made.
  EXPECT_FALSE(prefs().containsKey("day") || prefs().containsKey("hours") ||
               prefs().containsKey("color"));
  choose(menu("lateEntryDay"), "In Two Days");
  choose(menu("lateEntryHour"), "07:00");
  choose(menu("lateEntryColor"), "Purple");
  // The choices are stored as numbers, not as their texts: "In Two Days" as 2, "07:00" as 7 and
  // the colour as a 32-bit value whose top byte FF makes it opaque.
  EXPECT_EQ(prefs().getInt("day"), 2);
  EXPECT_EQ(prefs().getInt("hours"), 7);
  EXPECT_EQ(prefs().getInt("color"), 0xFF9C27B0);
  ASSERT_TRUE(pressInDialog("Close"));
  // Gives the closing dialog time to leave the stack.
  runFor(400);
  EXPECT_FALSE(navigator_->isDialogOnTop());

  // Opening the dialog again checks the opposite direction, from the stored numbers back to the
  // texts: 2 shows as "In Two Days" and 7 as "07:00".
  tapRow("Change Database Time");
  EXPECT_EQ(menu("lateEntryDay")->shownText(), "In Two Days");
  EXPECT_EQ(menu("lateEntryHour")->shownText(), "07:00");
  EXPECT_EQ(menu("lateEntryColor")->shownText(), "Purple");
}

TEST_F(HomeScreenTest, ContactUsAsksForATypeAndClosesOnlyOnSuccess) {
  openHome();
  tapTab("Settings");
  tapRow("Contact Us");
  ASSERT_TRUE(navigator_->isDialogOnTop());
  // Kept in a variable because message dialogs will lie over this one. Comparing it with topPage()
  // tells whether a message has appeared, and its fields are reached through it and not through
  // the top page.
  QWidget* dialog = navigator_->topPage();
  auto* send = dialog->findChild<BusyButton*>("contactSend");
  ASSERT_NE(send, nullptr);
  // Nothing is filled in yet, so this press must end in the warning and mark the type field.
  send->press();
  ASSERT_TRUE(runUntil([&] { return navigator_->topPage() != dialog; }));
  EXPECT_EQ(dialogTexts(), "Attention !! | You have forgotten some requirements.");
  EXPECT_EQ(dialog->findChild<CustomDropMenu*>("contactType")->errorText(), "This is required");
  // The check happens before sending, so the backend has seen no contact request at all.
  EXPECT_TRUE(backend_.requestsTo(kContact).isEmpty());
  // Closes the warning only; the contact dialog below it stays and is filled in next.
  navigator_->back();
  runFor(400);

  choose(dialog->findChild<CustomDropMenu*>("contactType"), "Feedback");
  QTest::keyClicks(dialog->findChild<QPlainTextEdit*>("contactMessage"), "Works well");
  // The request itself succeeds here, but its "status" is not "success". The dialog must judge by
  // that field and stay open.
  backend_.answerJson(kContact, QJsonObject{{"status", "nope"}});
  // The button ignores presses while it shows its completion.
  runUntil([&] { return send->state() == BusyButton::State::idle; });
  send->press();
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kContact).size() == 1; }));
  // The request has only been counted so far; the extra time lets its answer be handled before the
  // dialog is looked at.
  runFor(200);
  EXPECT_EQ(navigator_->topPage(), dialog) << "another answer keeps the dialog open";

  backend_.answerJson(kContact, QJsonObject{{"status", "success"}});
  runUntil([&] { return send->state() == BusyButton::State::idle; });
  send->press();
  ASSERT_TRUE(runUntil([&] { return dialogTexts().startsWith("Success"); }));
  EXPECT_EQ(dialogTexts(), "Success | The feedback has been sent successfully.");
  // Home and the success message make two entries. A contact dialog still open between them would
  // make three.
  EXPECT_EQ(navigator_->routeNames().size(), 2) << "the contact dialog has closed";
  // The backend keeps both requests, so the latest is taken. The message is expected as the third
  // form field, with name and text as typed.
  EXPECT_EQ(backend_.requestsTo(kContact).last().formFields().at(2),
            (QPair<QString, QString>{"message", "Works well"}));
}

TEST_F(HomeScreenTest, LogOutAsksFirst) {
  openHome();
  tapTab("Settings");
  tapRow("Log Out");
  ASSERT_TRUE(navigator_->isDialogOnTop());
  EXPECT_TRUE(dialogTexts().contains("Are you sure to sign out"));
  // Declining must leave the stack as it was, and the row must work a second time afterwards.
  ASSERT_TRUE(pressInDialog("No"));
  runFor(400);
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
  tapRow("Log Out");
  ASSERT_TRUE(pressInDialog("Yes"));
  ASSERT_TRUE(runUntil([&] { return navigator_->routeNames() == QStringList{"/SignIn"}; }));
  // The key is removed altogether, not set to false.
  EXPECT_FALSE(prefs().containsKey("logedIn"));
}

TEST_F(HomeScreenTest, ChangeModeShareAndAbout) {
  // The theme controller is registered before home opens, so it is there when "Change Mode" is
  // tapped.
  Services::instance().put(std::make_shared<ThemeController>());
  openHome();
  tapTab("Settings");
  tapRow("Change Mode");
  EXPECT_TRUE(Appearance::instance().isDark());
  // The switch is written to the preferences as well as applied, so both are checked.
  EXPECT_EQ(prefs().getBool("isDarkMode"), true);
  tapRow("Change Mode");
  EXPECT_FALSE(Appearance::instance().isDark());

  QList<QUrl> opened;
  bool accept = true;
  // The opener stands in for the system: it records the address and reports through its result
  // whether it was opened. Changing "accept" later makes the same opener refuse. It refers to
  // locals of this test, and TearDown removes it.
  Share::setOpener([&](const QUrl& url) {
    opened << url;
    return accept;
  });
  tapRow("Share the Kestalon");
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.first().scheme(), "mailto");
  // The query is read in its encoded form and decoded only after the cut, so that encoded
  // characters of the text can't be taken for separators. The section runs from the first "body="
  // to the end, which requires the body to be the last parameter.
  const QString body = QUrl::fromPercentEncoding(
      opened.first().query(QUrl::FullyEncoded).section("body=", 1).toLatin1());
  // A mail body needs CR LF line ends, while the shared text itself uses plain "\n", as the
  // clipboard check below shows.
  EXPECT_EQ(body, QString(HomePageCon::shareText()).replace("\n", "\r\n"));
  // Once the opener refuses, the text has to land on the clipboard instead.
  accept = false;
  tapRow("Share the Kestalon");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), HomePageCon::shareText());
  // One one-line description: the product card's, read after "Kestalon is".
  QString description;
  for (const CustomListTile* row : navigator_->topPage()->findChildren<CustomListTile*>()) {
    if (row->titleLabel()->text() == "Description") {
      description = row->subtitleLabel()->text();
    }
  }
  ASSERT_FALSE(description.isEmpty());
  // Only the first letter is lowered, so that the description reads on within the sentence: "An
  // app" would give "Kestalon is an app" and a line break.
  EXPECT_TRUE(HomePageCon::shareText().startsWith("Kestalon is " + description.left(1).toLower() +
                                                  description.mid(1) + "\n"))
      << HomePageCon::shareText().toStdString();

  tapRow("About");
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/home", "/AboutNew"}));
}

TEST_F(HomeScreenTest, TheAboutPageKeepsItsTextStylesInBothThemes) {
  // Installed before the page is created, so that the page is built with the application's theme
  // in force.
  AppTheme::install();
  AboutNew about;
  about.resize(900, 700);
  about.show();
  runFor(100);
  // Each round checks first and then flips the theme, so the three rounds see the starting theme,
  // the other one and the starting theme again. TearDown undoes the last flip.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const auto* heading = about.findChild<QLabel*>("aboutHeading");
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->font().bold());
    // pixelSize() returns -1 for a font whose size was set in points, so this also fails if a
    // theme switch puts a point-sized font in place.
    EXPECT_EQ(heading->font().pixelSize(), 18);
    EXPECT_EQ(about.findChild<QLabel*>("aboutParagraph")->font().pixelSize(), 16);
    EXPECT_EQ(about.findChildren<FeatureWidget*>().size(), 6);
    Appearance::instance().setDark(!Appearance::instance().isDark());
    runFor(20);
  }
}

// Home shows the same after a return and a theme switch as when first built:
// the headings "Services" and "Dashboard" keep their bold 20.
TEST_F(HomeScreenTest, TheHeadingsKeepTheirStyleAfterAThemeSwitchAndAReturn) {
  AppTheme::install();
  // Takes a snapshot of the headings on the top page as one string, with text, pixel size and
  // weight of each. A single comparison then covers them all, and a failure prints what they look
  // like. The page is looked up at each call, so the lambda stays valid after home is rebuilt.
  const auto headings = [&] {
    QStringList looks;
    for (const QLabel* label : navigator_->topPage()->findChildren<QLabel*>("sectionHeading")) {
      looks << QStringLiteral("%1 %2 %3")
                   .arg(label->text())
                   .arg(label->font().pixelSize())
                   .arg(label->font().bold() ? "bold" : "plain");
    }
    return looks.join(" | ").toStdString();
  };
  openHome();
  const std::string first = headings();
  EXPECT_EQ(first, "Services 20 bold | Dashboard 20 bold");
  // Dark comes first and light second, so the headings are compared after leaving the starting
  // theme and after coming back to it.
  for (const bool dark : {true, false}) {
    Appearance::instance().setDark(dark);
    runFor(20);
    EXPECT_EQ(headings(), first) << "after a switch";
  }
  // Builds home again instead of restyling the page that is there; loading has to finish before
  // the headings are compared.
  navigator_->replaceAll("/home");
  runUntil([&] { return con() && !con()->announcementsLoading(); });
  runFor(50);
  EXPECT_EQ(headings(), first) << "after a return";
}

// Twenty thousand announcements: cards only for the pages in view, each
// showing its row as the pages move, and a tap opens the page's row.
TEST_F(HomeScreenTest, ManyAnnouncementsHaveCardsOnlyForThePagesInView) {
  constexpr int kRows = 20000;
  QJsonArray rows;
  for (int i = 0; i < kRows; ++i) {
    rows.append(announcement(QString("Offer %1").arg(i), "9, All"));
  }
  backend_.answerJson(kAnn, success(rows));
  openHome();
  auto* carousel = find<AnnouncementCarousel>("announcementCarousel");
  ASSERT_NE(carousel, nullptr);
  ASSERT_EQ(carousel->count(), kRows);
  // The first two pages, the middle and the last: 0, 1, 10000 and 19999. This covers both ends, a
  // step to a neighbour and long jumps.
  for (const int page : {0, 1, kRows / 2, kRows - 1}) {
    carousel->setPage(page);
    // The slide ends with the page's card alone in the strip.
    runUntil([&] {
      return carousel->cards().size() == 1 &&
             carousel->cards().first()->property("annTitle") == QString("Offer %1").arg(page);
    });
    // The limit counts the widgets inside the card too. It is the same for each page, so the
    // number of widgets must not grow with the 20000 rows.
    EXPECT_LE(carousel->strip()->findChildren<QWidget*>().size(), 20) << page;
    // The wait above may run out without failing the test, so its conditions are asserted here,
    // where a failure names the page.
    ASSERT_EQ(carousel->cards().size(), 1) << page;
    EXPECT_EQ(carousel->cards().first()->property("annTitle"), QString("Offer %1").arg(page));
    // Too many pages for a dot each: the arrows flank a page line inside the width.
    for (const char* arrow : {"carouselPrevious", "carouselNext"}) {
      auto* button = carousel->findChild<QWidget*>(arrow);
      ASSERT_NE(button, nullptr);
      // An arrow may be hidden on some page; only one that shows has to lie within the width.
      if (button->isVisibleTo(carousel)) {
        EXPECT_GE(button->geometry().left(), 0) << arrow << " " << page;
        EXPECT_LE(button->geometry().right(), carousel->width()) << arrow << " " << page;
      }
    }
  }
  // The build folder's screenshots, beside the end-to-end roads' pictures.
  const QString shots = QCoreApplication::applicationDirPath() + "/../../screenshots/";
  // Creates missing parent folders too and succeeds if the folder exists. Without the folder
  // save() would return false and fail the check below.
  QDir().mkpath(shots);
  carousel->setPage(kRows / 2);
  runFor(400);
  for (const bool dark : {false, true}) {
    Appearance::instance().setDark(dark);
    runFor(20);
    EXPECT_TRUE(
        carousel->grab().save(shots + "carousel_many_" + (dark ? "dark" : "light") + ".png"));
  }
  Appearance::instance().setDark(false);
  // The rows are numbered from 0, so the last page is 19999 and the tap must hand over "Offer
  // 19999". The wait lets the slide end, after which the first card is that page's own.
  carousel->setPage(kRows - 1);
  runFor(400);
  QTest::mouseClick(carousel->cards().first(), Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(topArguments().toMap().value("ann_title"), QString("Offer %1").arg(kRows - 1));
}

}  // namespace

namespace {

// Home has no app bar, and a reminder's banner lay over its logo and bell:
// it lies below the row of the logo and the bell, in both themes, and the
// bell under it still takes a click.
TEST_F(HomeScreenTest, AReminderBannerLeavesTheLogoRowAndItsBellClear) {
  AppTheme::install();  // the pictures show the tiles' and the bell's icons
  openHome();
  auto* bell = find<QToolButton>("notificationBell");
  ASSERT_NE(bell, nullptr);
  ASSERT_TRUE(runUntil([&] { return bell->isVisible(); }));
  QWidget* top = find<QWidget>("homeAppBar");
  ASSERT_NE(top, nullptr);
  showReminderBanner("Visit Dr. Salam", "At the clinic in Al-Ashar");
  // The banner is waited for, and exactly one notice must be up, so the first in the list is the
  // one just requested.
  ASSERT_TRUE(runUntil([] { return OverlayHost::instance().notices().size() == 1; }));
  QWidget* banner = OverlayHost::instance().notices().first();
  QWidget* window = bell->window();
  // The widgets have different parents, so their places are compared in the coordinates of the
  // window. mapTo requires that window to be an ancestor, which holds for the banner only while it
  // is shown inside the same window.
  const auto placeOf = [window](QWidget* widget) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
  };
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    Appearance::instance().setDark(dark);
    runFor(30);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_FALSE(placeOf(banner).intersects(placeOf(top))) << "over the logo row";
    // Not overlapping would also be true of a banner beside or above the row; this demands that it
    // lies below. bottom() is the last row of pixels within the bar, so a banner directly beneath
    // it passes.
    EXPECT_GE(placeOf(banner).top(), placeOf(top).bottom());
    // childAt returns the topmost visible widget at that point, so a banner over the bell would be
    // found in its place.
    EXPECT_EQ(window->childAt(placeOf(bell).center()), bell) << "the bell is in sight";
  }
  saveThemeShots(*window, QStringLiteral("home_reminder_banner"));
  clickInWindow(bell);
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/NotificationPage"});
}

}  // namespace

namespace {

// After Tabs on one screen and a click on its app bar's Home button, the home
// bell showed the style's focus frame without a key pressed: on home, a ring
// shows only after a key, and then as on any other screen.
TEST_F(HomeScreenTest, AfterTheAppBarsHomeButtonOnlyAKeyBringsARing) {
  // Created before home opens so that it follows the focus from the beginning. marked() is the
  // widget that carries the ring, or null when there is none.
  FocusMark mark;
  openHome();
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    Appearance::instance().setDark(dark);
    // The opening runs on its own while the next line waits for the route to arrive.
    detach(navigator_->open("/profile"));
    ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/profile"; }));
    // The page is the bar's parent and owns it, so nothing here deletes the bar.
    auto* bar = new MyAppBar("Profile", true, std::nullopt, nullptr, 70, navigator_->topPage());
    // A child added to a page that is already on screen stays hidden until it is shown explicitly.
    bar->show();
    host_.activateWindow();
    // Qt reports a focus widget only while a window is active, so the keys and focus checks below
    // depend on this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    auto* home = bar->findChild<QWidget*>("appBarHome");
    ASSERT_TRUE(runUntil([&] { return home->isVisible(); }));
    // Places the focus just before the Home button without a key, so that the Tab that follows is
    // the only reason for a ring.
    bar->findChild<QWidget*>("appBarLeading")->setFocus(Qt::OtherFocusReason);
    // The key goes to the window and not to a widget, so Qt itself passes it to whatever has the
    // focus and moves the focus on.
    QTest::keyClick(host_.windowHandle(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), home);
    ASSERT_EQ(mark.marked(), home) << "a Tab rings the Home button";

    clickInWindow(home);
    // From here on the bar and its button must not be used: they belong to the page that was
    // replaced.
    ASSERT_TRUE(runUntil([&] { return navigator_->routeNames() == QStringList{"/home"}; }));
    ASSERT_TRUE(waitForAnimations(&host_));
    runFor(50);
    EXPECT_EQ(mark.marked(), nullptr);
    // Wherever the focus went, the bell looks the same with it as without it.
    auto* bell = find<QToolButton>("notificationBell");
    ASSERT_NE(bell, nullptr);
    // Focus given by code and not by a key must not change the bell's look. The picture taken now
    // is compared with one taken after the focus is gone.
    bell->setFocus(Qt::OtherFocusReason);
    runFor(20);
    const QImage focused = bell->grab().toImage();
    EXPECT_EQ(mark.marked(), nullptr);
    bell->clearFocus();
    runFor(20);
    EXPECT_TRUE(bell->grab().toImage() == focused) << "a ring without a key";

    // A key brings the ring back.
    bell->setFocus(Qt::OtherFocusReason);
    // Shift+Tab leaves the bell and Tab returns to it, so the bell gets the focus by a key this
    // time and has to be ringed.
    QTest::keyClick(host_.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(host_.windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bell);
    EXPECT_EQ(mark.marked(), bell);
    // A click takes the ring away again, which also lets the next round begin without one.
    clickInWindow(find<QWidget>("homeLogo"));
    EXPECT_EQ(mark.marked(), nullptr);
  }
}

}  // namespace
