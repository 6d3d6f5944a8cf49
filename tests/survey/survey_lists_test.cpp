// The directory's entry screens: the zones, the regions of a zone and of the
// user's own zones, their filter, taps, request bodies, outcomes and back moves.
#include <QLineEdit>
#include <QToolButton>

#include "card_taps.h"
#include "model/design/custom_text_form_field.h"
#include "survey_fixture.h"
#include "test_limits.h"
#include "view/report/survey_list.h"
#include "view/survey/surveyregionadmin_tile.h"

namespace {

// A null `region` leaves the key out of the row instead of sending an empty string. The lists show
// such a row under the title "null", yet the filter never matches it.
QJsonObject regionRow(const char* region, const char* zone) {
  QJsonObject row{{"survey_zone", zone}};
  if (region) {
    row["survey_region"] = region;
  }
  return row;
}

// The region answer of most cases, in the backend's order.
const QJsonArray kRegions{regionRow("Al-Ashar", "Z1"), regionRow("Ashur", "Z2"),
                          regionRow("Old Ashar", "Z1"), regionRow(nullptr, "Z1"),
                          regionRow("Basra", "Z9")};

// Scripts a successful answer for each endpoint the entry screens reach, so a test starts from
// working lists and replaces only the answers it is about.
class ListsTest : public SurveyTest {
 protected:
  void SetUp() override {
    SurveyTest::SetUp();
    // The middle zone is JSON null and still takes a place in the list, which is why "Z2" is
    // tapped at index 2 and not 1.
    backend_.answerJson(kZones, successWith({QJsonObject{{"survey_zone", "Z1"}},
                                             QJsonObject{{"survey_zone", QJsonValue::Null}},
                                             QJsonObject{{"survey_zone", "Z2"}}}));
    // Inside the class the plain name `kRegions` is the endpoint path inherited from the fixture;
    // the leading `::` reaches the array of rows above. Without it the path would be passed as the
    // rows.
    backend_.answerJson(kRegions, successWith(::kRegions));
    // Tapping a region opens "/table", which asks this endpoint at once; an empty success lets
    // that load end without a failure.
    backend_.answerJson(kDetails, successWith({}));
  }

  // Returns once the load has ended, whether in success or failure, so callers can read titles,
  // status and requests directly. The checks are EXPECT because ASSERT cannot be used in a
  // function that returns a value; callers therefore test the pointer themselves.
  SurveyRegionView* openRegions(const QString& zone = QStringLiteral("Z1")) {
    auto* view = open<SurveyRegionView>("/surveybyregion", QVariantMap{{"survey_zone", zone}});
    EXPECT_NE(view, nullptr);
    if (view) {
      EXPECT_TRUE(
          runUntil([&] { return view->body()->statusRequest() != StatusRequest::loading; }));
    }
    return view;
  }
  // Takes no zone: the request carries the "zone" preference, which the fixture sets to "Z1,Z2".
  SurveyRegionAdminView* openOwnRegions() {
    auto* view = open<SurveyRegionAdminView>("/SurveyRegionAdminView");
    EXPECT_NE(view, nullptr);
    if (view) {
      EXPECT_TRUE(
          runUntil([&] { return view->body()->statusRequest() != StatusRequest::loading; }));
    }
    return view;
  }

  // Taps the row on show at `index`, top to bottom.
  static void tapRow(SurveyList* list, int index) { ASSERT_TRUE(tapCardListRow(list, index)); }
  // `index` counts the tiles on show, so after a filter it is the place among the matches. A
  // failed ASSERT here leaves only this helper; the calling test goes on.
  static void tapTile(SurveyRegionAdminView* view, int index) {
    ASSERT_TRUE(tapCardListRow(view->tiles(), index));
  }
  // Replaces the text through key events, so the field reacts as it does to a user. Select-all and
  // Backspace come first, because typing alone would add to what is there; with an empty `text`
  // the field simply ends up cleared.
  static void typeSearch(CustomTextFormField* field, const QString& text) {
    QTest::keyClick(field->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(field->lineEdit(), text);
  }
};

struct FilterCase {
  const char* what;
  const char* text;
  QStringList shown;
};

class RegionFilter : public ListsTest, public ::testing::WithParamInterface<FilterCase> {};

// Runs each case on both screens, since each has its own search field and list. For " ash" the
// blank counts: "Old Ashar" contains it, while "Al-Ashar" has a hyphen before the "A" and drops
// out.
TEST_P(RegionFilter, BothRegionScreensKeepTheMatchesInAnswerOrder) {
  const FilterCase& c = GetParam();
  SurveyRegionView* regions = openRegions();
  ASSERT_NE(regions, nullptr);
  typeSearch(regions->searchField(), QString::fromUtf8(c.text));
  EXPECT_EQ(regions->body()->list()->titles(), c.shown) << "regions of a zone";

  SurveyRegionAdminView* own = openOwnRegions();
  ASSERT_NE(own, nullptr);
  typeSearch(own->searchField(), QString::fromUtf8(c.text));
  EXPECT_EQ(own->tileTitles(), c.shown) << "own regions";
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    RegionFilter,
    ::testing::Values(
        FilterCase{"upper case", "ASH", {"Al-Ashar", "Ashur", "Old Ashar"}},
        FilterCase{"lower case", "ash", {"Al-Ashar", "Ashur", "Old Ashar"}},
        FilterCase{"mixed case", "aSh", {"Al-Ashar", "Ashur", "Old Ashar"}},
        FilterCase{"mid word", "shu", {"Ashur"}},
        FilterCase{"leading blank kept", " ash", {"Old Ashar"}},
        FilterCase{"no region never matches", "null", {}},
        FilterCase{"empty shows all", "", {"Al-Ashar", "Ashur", "Old Ashar", "null", "Basra"}}),
    CaseName());

TEST_F(ListsTest, ErasingTheTextShowsAllAgain) {
  SurveyRegionView* regions = openRegions();
  ASSERT_NE(regions, nullptr);
  typeSearch(regions->searchField(), "shu");
  ASSERT_EQ(regions->body()->list()->titles(), QStringList({"Ashur"}));
  // Leaves "sh", which "Al-Ashar", "Ashur" and "Old Ashar" contain. The list has to grow from one
  // row to three, so the filter must start from the full answer and not from the rows last shown.
  QTest::keyClick(regions->searchField()->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(regions->body()->list()->titles().size(), 3) << "\"sh\"";
  QTest::keyClick(regions->searchField()->lineEdit(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(regions->searchField()->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(regions->body()->list()->titles().size(), 5);
}

TEST_F(ListsTest, ARegionLeadsToItsTableWithTheZoneOfItsOwnRow) {
  SurveyRegionView* regions = openRegions("Z1");
  ASSERT_NE(regions, nullptr);
  EXPECT_EQ(title(regions), "Z1");
  EXPECT_TRUE(regions->findChild<MyAppBar*>()->isBack());
  // The filter moves "Basra" to index 0, where "Al-Ashar" stands in the full list. Its zone "Z9"
  // also differs from the "Z1" the screen was opened with, so the request below tells whether both
  // values come from the tapped row.
  typeSearch(regions->searchField(), "bas");
  tapRow(regions->body()->list(), 0);
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/table"; }));
  EXPECT_EQ(title(navigator_->topPage()), "Basra");
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kDetails).size() == 1; }));
  EXPECT_EQ(bodiesTo(kDetails), QStringList({"dbName=DemoPharma&region=Basra&zone=Z9"}));

  // Clears the table off the stack before the second half. The recorded requests stay, so the next
  // wait is for a total of two and the body checked is the last one.
  navigator_->replaceAll("/home");
  SurveyRegionAdminView* own = openOwnRegions();
  ASSERT_NE(own, nullptr);
  // One letter more than "Ash" is needed: "Ashu" fits "Ashur" alone, so tile 0 is certain to be
  // the row of "Z2".
  typeSearch(own->searchField(), "Ashu");
  tapTile(own, 0);
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kDetails).size() == 2; }));
  EXPECT_EQ(bodiesTo(kDetails).last(), "dbName=DemoPharma&region=Ashur&zone=Z2");
}

TEST_F(ListsTest, ZonesLeadToTheRegionsOfTheTappedZone) {
  prefs().setString("rule", "2");
  auto* zones = open<SurveyDataView>("/survey");
  ASSERT_NE(zones, nullptr);
  EXPECT_EQ(title(zones), "Survey By Zone");
  ASSERT_TRUE(runUntil([&] { return zones->body()->list()->titles().size() == 3; }));
  EXPECT_EQ(zones->body()->list()->titles(), QStringList({"Z1", "null", "Z2"}));
  tapRow(zones->body()->list(), 2);
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/surveybyregion"; }));
  EXPECT_EQ(title(navigator_->topPage()), "Z2");
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kRegions).size() == 1; }));
  EXPECT_EQ(bodiesTo(kZones), QStringList({"dbName=DemoPharma"}));
  EXPECT_EQ(bodiesTo(kRegions), QStringList({"dbName=DemoPharma&zone=Z2"}));

  // Its arrow goes back one route; the zones were not loaded again.
  QTest::mouseClick(navigator_->topPage()->findChild<MyAppBar*>()->leadingButton(), Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/survey"; }));
  // Still the one request from opening the screen: going back uncovers the existing list and
  // starts no new load.
  EXPECT_EQ(backend_.requestsTo(kZones).size(), 1);
}

TEST_F(ListsTest, OwnRegionsAskForThePreferenceAsItStands) {
  // The blanks at both ends show that the value is sent untrimmed and that the comma list goes out
  // as a single field.
  prefs().setString("zone", " Z3,Z4 ");
  SurveyRegionAdminView* own = openOwnRegions();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(title(own), "Survey By Region");
  EXPECT_EQ(bodiesTo(kRegions), QStringList({"dbName=DemoPharma&zone= Z3,Z4 "}));
}

// Four passes, two screens by two ways of leaving. With the insert form in between, the stack is
// three deep, so a plain step back would land on "/surveyinsertview"; a depth of 1 at the end
// proves that everything above home was removed.
TEST_F(ListsTest, EntryListsLeadHomeByArrowAndBack) {
  for (const char* route : {"/survey", "/SurveyRegionAdminView"}) {
    for (const bool byArrow : {true, false}) {
      navigator_->replaceAll("/home");
      open<QWidget>("/surveyinsertview");  // something below, which going home removes
      QWidget* page = open<QWidget>(route);
      // `open<QWidget>` accepts whatever page is on top, so the route is checked separately before
      // the page's bar is used.
      ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == route; }));
      auto* bar = page->findChild<MyAppBar*>();
      EXPECT_FALSE(bar->isBack()) << route;
      if (byArrow) {
        QTest::mouseClick(bar->leadingButton(), Qt::LeftButton);
      } else {
        navigator_->platformBack();
      }
      ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/home"; })) << route;
      EXPECT_EQ(navigator_->depth(), 1) << route;
    }
  }
}

// The entry lists stay as they are after an insert; the region table shows
// the new doctor at once, so it loads again after "done".
TEST_F(ListsTest, AddNewDoctorOpensTheInsertFormAndOnlyTheTableReloadsAfter) {
  const struct {
    const char* route;
    const char* endpoint;
    int loads;  // after the insert form closed with "done"
  } screens[] = {
      {"/survey", kZones, 1}, {"/SurveyRegionAdminView", kRegions, 1}, {"/table", kDetails, 2}};
  for (const auto& screen : screens) {
    navigator_->replaceAll("/home");
    // Each pass counts from zero, so `loads` includes the screen's first load: 1 means no reload
    // after the form, 2 means exactly one.
    backend_.clearRequests();
    QWidget* page =
        open<QWidget>(screen.route, QVariantMap{{"survey_region", "R"}, {"zone", "Z1"}});
    ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(screen.endpoint).size() == 1; }));
    auto* add = page->findChild<QToolButton*>("addNewDoctor");
    ASSERT_NE(add, nullptr) << screen.route;
    EXPECT_TRUE(add->toolTip().contains("Add new Doctor")) << add->toolTip().toStdString();
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/surveyinsertview"; }));
    backWith(QStringLiteral("done"));
    ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == screen.route; }));
    EXPECT_TRUE(
        runUntil([&] { return backend_.requestsTo(screen.endpoint).size() >= screen.loads; }));
    // The wait above is already met by the first load when `loads` is 1. This pause gives an
    // unwanted further request time to arrive before the exact count is compared.
    runFor(100);
    EXPECT_EQ(backend_.requestsTo(screen.endpoint).size(), screen.loads) << screen.route;
  }
}

// `script` prepares one endpoint for the failure and is run for the zones and the regions alike.
struct FailureCase {
  const char* what;
  StatusRequest regions;  // what the region lists show; the zone list shows fail
  std::function<void(FakeBackend&, const char* endpoint)> script;
};

class ListFailures : public ListsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ListFailures, ZonesShowTheFailPictureRegionsThePictureOfTheKind) {
  const FailureCase& c = GetParam();
  for (const char* endpoint : {kZones, kRegions}) {
    c.script(backend_, endpoint);
  }
  // The "no connection" case has an empty script, because no backend answer can stand for a
  // refused connection. The base address is pointed at a closed port instead, before any screen
  // opens; TearDown restores it.
  if (c.regions == StatusRequest::offlinefailure) {
    DeploymentSettings::instance().setApiBase(
        QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
  }
  auto* zones = open<SurveyDataView>("/survey");
  ASSERT_NE(zones, nullptr);
  ASSERT_TRUE(runUntil([&] { return zones->body()->statusRequest() != StatusRequest::loading; }));
  // The same in every case: even a 500 or a time-out, which the region screens tell apart, ends as
  // plain `fail` here.
  EXPECT_EQ(zones->body()->statusRequest(), StatusRequest::fail);
  EXPECT_EQ(pictureShown(zones->body()), ":/assets/img/No_data.png");

  SurveyRegionView* regions = openRegions();
  ASSERT_NE(regions, nullptr);
  EXPECT_EQ(regions->body()->statusRequest(), c.regions);
  EXPECT_EQ(pictureShown(regions->body()), HandlingWidget::pictureOf(c.regions));
  SurveyRegionAdminView* own = openOwnRegions();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->body()->statusRequest(), c.regions);
  EXPECT_EQ(pictureShown(own->body()), HandlingWidget::pictureOf(c.regions));
  EXPECT_TRUE(own->tileTitles().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    ListFailures,
    ::testing::Values(FailureCase{"status fail", StatusRequest::fail,
                                  [](FakeBackend& b, const char* e) {
                                    b.answerJson(e, QJsonObject{{"status", "fail"}});
                                  }},
                      FailureCase{"server error", StatusRequest::serverException,
                                  [](FakeBackend& b, const char* e) { b.answerStatus(e, 500); }},
                      FailureCase{"not found", StatusRequest::fail,
                                  [](FakeBackend& b, const char* e) { b.answerStatus(e, 404); }},
                      FailureCase{"time out", StatusRequest::timeout,
                                  [](FakeBackend& b, const char* e) {
                                    // Shortened first so that the case need not sit through the
                                    // generous limits of SetUp; TearDown puts the saved limits
                                    // back.
                                    shortLimits();
                                    b.stall(e);
                                  }},
                      FailureCase{"no connection", StatusRequest::offlinefailure,
                                  [](FakeBackend&, const char*) {}},
                      FailureCase{"body that is no JSON", StatusRequest::fail,
                                  [](FakeBackend& b, const char* e) {
                                    // The HTTP status is a success, so the failure can come only
                                    // from reading the body.
                                    b.answer(e, {.status = 200, .body = "<html>busy</html>"});
                                  }}),
    CaseName());

// These answers take the place of the ones from SetUp. An empty `data` array with status "success"
// must stay apart from status "fail": no titles, but no status picture either.
TEST_F(ListsTest, SuccessWithoutRowsIsAnEmptyListNotTheFailPicture) {
  backend_.answerJson(kZones, successWith({}));
  backend_.answerJson(kRegions, successWith({}));
  auto* zones = open<SurveyDataView>("/survey");
  ASSERT_NE(zones, nullptr);
  ASSERT_TRUE(runUntil([&] { return zones->body()->statusRequest() == StatusRequest::success; }));
  EXPECT_TRUE(zones->body()->list()->titles().isEmpty());
  EXPECT_EQ(pictureShown(zones->body()), "");
  SurveyRegionView* regions = openRegions();
  ASSERT_NE(regions, nullptr);
  EXPECT_EQ(regions->body()->statusRequest(), StatusRequest::success);
  EXPECT_TRUE(regions->body()->list()->titles().isEmpty());
  SurveyRegionAdminView* own = openOwnRegions();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->body()->statusRequest(), StatusRequest::success);
  EXPECT_TRUE(own->tileTitles().isEmpty());
}

TEST_F(ListsTest, TilesCutLongNamesToTwoLines) {
  const QString name = "Al-Hayy Al-Jumhuri Al-Sharqi Al-Jadid Al-Kabir Wa Al-Saghir";
  QFont font;
  font.setPixelSize(13);
  // Asks for at most two lines within a width of 88; the lines come back joined by a line feed.
  // Where the break falls depends on the font, so only the number of lines and the closing
  // ellipsis are checked.
  const QStringList lines = surveyregionadmin::elidedLines(name, font, 88, 2).split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines[1].toStdString();
  // A name that fits comes back unchanged, with neither a line feed nor an ellipsis.
  EXPECT_EQ(surveyregionadmin::elidedLines("Ashur", font, 88, 2), "Ashur");
}

}  // namespace
