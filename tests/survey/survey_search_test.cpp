// The doctor search: the advanced form's checks, the bodies of both searches,
// their outcomes, the order of overtaken answers, and the result grid's row
// actions.
#include <QJsonDocument>
#include <QLineEdit>
#include <QTimer>

#include "control/survey/searchcon.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/waiting_indicator.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "survey_fixture.h"
#include "test_limits.h"
#include "widgets/busy_button.h"

namespace {

// The quick screen's text goes on to suggest the advanced search; the advanced screen's own text
// stops short of that. The tests compare the whole label, so new wording on either screen has to
// be repeated here.
const char kQuickMessage[] =
    "Unfortunately, your search didn't return any results. Try using different keywords or using "
    "advanced search.";
const char kAdvancedMessage[] =
    "Unfortunately, your search didn't return any results. Try using different keywords.";

// Both endpoints answer with the same three rows unless a test scripts something else. SetUp runs
// before the test body, so an answer given there takes the place of this one, provided it is set
// before the screen that asks for it opens.
class SearchTest : public SurveyTest {
 protected:
  void SetUp() override {
    SurveyTest::SetUp();
    // Beta, Alpha, Gamma is neither ascending nor descending. Backend order, one header tap and
    // two header taps thus give three different lists, and the identifiers 31, 32 and 33 tell
    // which doctor a tap really hit.
    const QJsonArray rows{doctorRow(31, "Dr. Beta"), doctorRow(32, "Dr. Alpha", "Z2"),
                          doctorRow(33, "Dr. Gamma", "Z3")};
    backend_.answerJson(kQuick, successWith(rows));
    backend_.answerJson(kAdvanced, successWith(rows));
  }

  // Opens a result screen and waits until its search has ended.
  template <class Screen>
  Screen* openResults(const char* route, const QVariantMap& arguments) {
    auto* view = open<Screen>(route, arguments);
    // googletest's ASSERT macros return without a value, so they cannot be used in a function that
    // returns a pointer. A failed open is recorded here and the null is handed on, which is why
    // callers assert on the result.
    EXPECT_NE(view, nullptr);
    if (view) {
      // The indicator goes out however the search ends, with rows, without a list or with a
      // failure. Waiting for the grid instead would fail in the outcome tests, where the grid
      // stays hidden.
      EXPECT_TRUE(runUntil([&] { return !view->waiting()->isVisible(); }));
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&host_));
      runFor(50);
    }
    return view;
  }
  QuickSearchResponseView* openQuick(const QString& text) {
    return openResults<QuickSearchResponseView>("/QuickSearchResponseView",
                                                {{"Quickname", text}, {"type", "quick"}});
  }
  // A missing label gives an empty string, so the comparison with the expected message fails
  // instead of a null pointer being read.
  static QString messageOf(SearchResponseScreen* view) {
    auto* label = view->noResults()->findChild<QLabel*>("statusText");
    return label ? label->text() : QString();
  }
  // The picture is identified by its "resource" property. Without the widget, or without a
  // resource on it, the result is empty, which is what the advanced screen is expected to give.
  static QString pictureOf(SearchResponseScreen* view) {
    auto* picture = view->noResults()->findChild<QWidget*>("statusPicture");
    return picture ? picture->property("resource").toString() : QString();
  }
  // Walks the rows as displayed and asks the grid for the source row behind each one. After a
  // sort, displayed row 0 need not be source row 0, so reading by the displayed number alone could
  // name the wrong doctor.
  static QStringList names(SearchResponseScreen* view) {
    QStringList texts;
    DataGrid* grid = view->grid();
    for (int shown = 0; shown < grid->tableView()->model()->rowCount(); ++shown) {
      texts << grid->source()->cellText(grid->sourceRow(shown), "name");
    }
    return texts;
  }
};

TEST_F(SearchTest, QuickResultsShowTheGridWithItsCountAndLook) {
  QuickSearchResponseView* view = openQuick("Pharm");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(title(view), "Quick Search");
  EXPECT_TRUE(view->findChild<MyAppBar*>()->isBack());
  ASSERT_TRUE(view->grid()->isVisible());
  EXPECT_EQ(names(view), QStringList({"Dr. Beta", "Dr. Alpha", "Dr. Gamma"}));
  EXPECT_EQ(view->grid()->summaryText(0), "Search results: 3 doctors");
  const DataGridRowSource* source = view->grid()->source();
  EXPECT_EQ(source->columns()[source->columnIndex("prescribed")].title, "Prescribed");
  EXPECT_TRUE(view->grid()->tableView()->isColumnHidden(0));
  EXPECT_TRUE(view->grid()->frozenView()->isVisible());
  EXPECT_TRUE(view->grid()->settings().resizableColumns);
  // Row 0 is Dr. Beta, built without notes of its own, so the cell holds the very text that the
  // doctor table paints grey. With any other text the colour check would prove nothing.
  const QModelIndex notes =
      view->grid()->tableView()->model()->index(0, source->columnIndex("notes"));
  EXPECT_NE(notes.data(Qt::ForegroundRole).value<QColor>(), AppColor::grey)
      << "only the doctor table greys \"No Notes\"";
}

// One route to open and the single request that must follow. The body is compared as a whole, so
// the order of its fields counts as much as their values.
struct BodyCase {
  const char* what;
  const char* route;
  QVariantMap arguments;
  const char* endpoint;
  const char* body;
};

class SearchBodies : public SearchTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(SearchBodies, TextsTravelAsGiven) {
  const BodyCase& c = GetParam();
  // Opens the route directly, not through openResults, since the request is all that matters here
  // and the screen need not finish. Waiting for one request leaves one body to compare.
  navigator_->open(c.route, c.arguments);
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(c.endpoint).size() == 1; }));
  EXPECT_EQ(bodiesTo(c.endpoint), QStringList({QString::fromUtf8(c.body)}));
}

// The quick cases take their zone from the preference, "Z1,Z2", while the advanced case sends the
// zone it was opened with. Outer spaces survive: " Al-Sh " goes out with both. An empty value
// keeps its key, as in "pharmacy=", and the argument "spe" becomes the field "speciality".
INSTANTIATE_TEST_SUITE_P(
    Table,
    SearchBodies,
    ::testing::Values(
        BodyCase{"quick term",
                 "/QuickSearchResponseView",
                 {{"Quickname", " Al-Sh "}},
                 "/API/survey/quick_search.php",
                 "dbName=DemoPharma&zone=Z1,Z2&searchTerm= Al-Sh "},
        BodyCase{"quick empty term",
                 "/QuickSearchResponseView",
                 {{"Quickname", ""}},
                 "/API/survey/quick_search.php",
                 "dbName=DemoPharma&zone=Z1,Z2&searchTerm="},
        BodyCase{"advanced untrimmed",
                 "/AdvanceSearchResponseView",
                 {{"zone", "البصرة"}, {"name", " Ali "}, {"pharmacy", ""}, {"spe", "Card"}},
                 "/API/survey/advance_search.php",
                 "dbName=DemoPharma&zone=البصرة&name= Ali &pharmacy=&speciality=Card"}),
    CaseName());

// The form comes first so that the controller exists before the preference changes to Z7. A
// controller that had kept the zone from its creation would still send Z1,Z2, so the body shows
// that the preference is read when the search starts.
TEST_F(SearchTest, QuickSearchAsksForTheZonePreferenceAsItStands) {
  AdvanceSearchView* form = open<AdvanceSearchView>("/AdvanceSearchView");  // the controller
  ASSERT_NE(form, nullptr);
  prefs().setString("zone", "Z7");
  navigator_->open("/QuickSearchResponseView", QVariantMap{{"Quickname", "x"}});
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kQuick).size() == 1; }));
  EXPECT_EQ(bodiesTo(kQuick), QStringList({"dbName=DemoPharma&zone=Z7&searchTerm=x"}));
}

// The script is given the endpoint, so one case can be applied to both searches. The optional
// settles what is expected: with a value, the failure view and a snackbar; without one, the "no
// results" view and no snackbar.
struct OutcomeCase {
  const char* what;
  std::function<void(FakeBackend&, const char* endpoint)> script;
  // The status view of a search that failed; none when the backend answered
  // without a list (then "no results").
  std::optional<StatusRequest> failure;
};

class NoResults : public SearchTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Only an answer without a list says nothing was found; a search that failed
// shows its failure (after the request client's snackbar), on both screens.
TEST_P(NoResults, EachSearchWithoutAListShowsWhatHappened) {
  const OutcomeCase& c = GetParam();
  // Both endpoints are scripted before either screen opens, because opening a screen starts its
  // search.
  c.script(backend_, kQuick);
  c.script(backend_, kAdvanced);
  // Takes the common base type so that one set of checks serves both screens. The two status views
  // exclude each other, and the grid is hidden whichever of them shows.
  const auto expectShown = [&](SearchResponseScreen* view, const char* message) {
    EXPECT_FALSE(view->grid()->isVisible());
    EXPECT_EQ(view->noResults()->isVisible(), !c.failure);
    EXPECT_EQ(view->failure()->isVisible(), c.failure.has_value());
    if (c.failure) {
      EXPECT_EQ(view->failure()->statusRequest(), *c.failure);
      EXPECT_EQ(pictureShown(view->failure()), HandlingWidget::pictureOf(*c.failure));
    } else {
      EXPECT_EQ(messageOf(view), message);
    }
  };
  QuickSearchResponseView* quick = openQuick("x");
  ASSERT_NE(quick, nullptr);
  expectShown(quick, kQuickMessage);
  if (!c.failure) {
    EXPECT_EQ(pictureOf(quick), ":/assets/img/No_result.png");
  }
  // Both sides are booleans: a failed search must have left a snackbar, and an answer without a
  // list must not. The check has to come before the overlays are cleared, which also keeps this
  // message away from the second screen.
  EXPECT_EQ(c.failure.has_value(), !snackMessage().isEmpty()) << snackMessage().toStdString();
  OverlayHost::instance().clear();

  auto* advanced = openResults<AdvanceSearchResponseView>(
      "/AdvanceSearchResponseView", {{"zone", "Z1"}, {"name", "x"}, {"pharmacy", ""}, {"spe", ""}});
  ASSERT_NE(advanced, nullptr);
  expectShown(advanced, kAdvancedMessage);
  if (!c.failure) {
    EXPECT_EQ(pictureOf(advanced), "");
  }
  EXPECT_EQ(title(advanced), "Advance Search");
}

// Each case stops the search at another point: an answer without a list, an error status, no
// answer in time, no connection, and a success whose row cannot be parsed.
INSTANTIATE_TEST_SUITE_P(
    Table,
    NoResults,
    ::testing::Values(OutcomeCase{"another status",
                                  [](FakeBackend& b, const char* e) {
                                    b.answerJson(e, QJsonObject{{"status", "fail"}});
                                  },
                                  std::nullopt},
                      OutcomeCase{"server error",
                                  [](FakeBackend& b, const char* e) { b.answerStatus(e, 500); },
                                  StatusRequest::serverException},
                      OutcomeCase{"time out",
                                  [](FakeBackend& b, const char* e) {
                                    // The limits are shortened before the screen sends its
                                    // request. The endpoint then holds back its answer, so it is
                                    // the client's own time limit that ends the search.
                                    shortLimits();
                                    b.stall(e);
                                  },
                                  StatusRequest::timeout},
                      OutcomeCase{"refused connection",
                                  [](FakeBackend&, const char*) {
                                    // Points the whole API at a local port that accepts no
                                    // connection. The endpoint no longer matters then, which is
                                    // why the parameters have no names.
                                    DeploymentSettings::instance().setApiBase(
                                        QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
                                  },
                                  StatusRequest::offlinefailure},
                      OutcomeCase{"row that cannot be read",
                                  [](FakeBackend& b, const char* e) {
                                    QJsonObject row = doctorRow(1, "Dr. X");
                                    // The answer says success and has a list, yet one creation
                                    // time that cannot be parsed makes the whole search an
                                    // unknownError. It must not pass for an empty result.
                                    row["survey_creation"] = "soon";
                                    b.answerJson(e, successWith({row}));
                                  },
                                  StatusRequest::unknownError}),
    CaseName());

// An empty list under a success status is a result like any other, so the grid shows with its
// count. The message view is kept for answers that have no list at all.
TEST_F(SearchTest, NoMatchIsTheGridWithACountOfNought) {
  backend_.answerJson(kQuick, successWith({}));
  QuickSearchResponseView* view = openQuick("zzz");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->grid()->isVisible());
  EXPECT_FALSE(view->noResults()->isVisible());
  EXPECT_EQ(view->grid()->summaryText(0), "Search results: 0 doctors");
}

// Three requests reach the endpoint: the one from opening the screen, then "early", answered after
// 150 ms, then "late", answered at once. The late row is on show first, and the early answer must
// be dropped when it arrives.
TEST_F(SearchTest, TheLaterOfTwoSearchesIsShownWhateverTheOrderOfTheAnswers) {
  QuickSearchResponseView* view = openQuick("first");
  ASSERT_NE(view, nullptr);
  auto controller = Services::instance().get<SearchCon>();
  backend_.enqueue(
      kQuick,
      {.body = QJsonDocument(successWith({doctorRow(41, "Dr. Early")})).toJson(), .delayMs = 150});
  backend_.enqueue(kQuick,
                   {.body = QJsonDocument(successWith({doctorRow(42, "Dr. Late")})).toJson()});
  detach(controller->quickSearchResponse("early"));
  // Lets the early request leave before the late one starts. The queued answers go out in the
  // order they were queued, so if the requests changed places, the bodies would too.
  runFor(30);
  detach(controller->quickSearchResponse("late"));
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kQuick).size() == 3; }));
  ASSERT_TRUE(runUntil([&] { return names(view) == QStringList({"Dr. Late"}); }));
  // The earlier answer has come meanwhile.
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  // An idle backend has sent its answer, but the client may not have handled it yet. The extra
  // time lets a wrong overwrite show itself.
  runFor(50);
  EXPECT_EQ(names(view), QStringList({"Dr. Late"}));
}

TEST_F(SearchTest, ADeleteFromTheResultsSaysSoAndKeepsTheRow) {
  QuickSearchResponseView* view = openQuick("Dr");
  ASSERT_NE(view, nullptr);
  // Sorting puts Dr. Alpha, identifier 32, on displayed row 0, where Dr. Beta, 31, stood before.
  // The later check for id=32 therefore fails if the menu uses the row's place in the unsorted
  // list.
  tapHeader(view->grid(), view->grid()->source()->columnIndex("name"));
  ASSERT_EQ(names(view), QStringList({"Dr. Alpha", "Dr. Beta", "Dr. Gamma"}));
  backend_.answerJson(kDelete, QJsonObject{{"status", "success"}});
  choose(tapRow(view, 0), "3");
  ASSERT_TRUE(runUntil([&] { return dialogButton("dialogCancel") != nullptr; }));
  EXPECT_TRUE(dialogTexts().contains("Are you sure to delete Dr. Alpha from survey?"));
  // The button named dialogCancel is the one that confirms; in this dialog it carries the "Yes".
  QTest::mouseClick(dialogButton("dialogCancel"), Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return dialogTexts().contains("The selection has been deleted"); }));
  EXPECT_EQ(bodiesTo(kDelete), QStringList({"dbName=DemoPharma&id=32"}));
  // The results are neither trimmed nor searched again after a delete, unlike the doctor table,
  // which reloads. The deleted doctor stays listed, and the endpoint still counts one request.
  EXPECT_EQ(names(view), QStringList({"Dr. Alpha", "Dr. Beta", "Dr. Gamma"}));
  EXPECT_EQ(backend_.requestsTo(kQuick).size(), 1);
}

TEST_F(SearchTest, EditAndAnalysisCarryTheTappedDoctorAndDoneSearchesAgain) {
  auto* view = openResults<AdvanceSearchResponseView>(
      "/AdvanceSearchResponseView",
      {{"zone", "Z1"}, {"name", "Dr"}, {"pharmacy", ""}, {"spe", ""}});
  ASSERT_NE(view, nullptr);
  tapHeader(view->grid(), view->grid()->source()->columnIndex("name"));
  // The second tap turns the order to descending, so displayed row 2 is Dr. Alpha (32) and row 1
  // is Dr. Beta (31).
  tapHeader(view->grid(), view->grid()->source()->columnIndex("name"));
  ASSERT_EQ(names(view), QStringList({"Dr. Gamma", "Dr. Beta", "Dr. Alpha"}));
  SurveyRowMenu* menu = tapRow(view, 2);
  ASSERT_NE(menu, nullptr);
  choose(menu, "2");
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/DrAnalysisView"; }));
  EXPECT_EQ(standIn()->arguments.toMap(), QVariantMap({{"drid", "32"}, {"name", "Dr. Alpha"}}));
  backWith();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/AdvanceSearchResponseView"; }));

  choose(tapRow(view, 1), "1");
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/surveyedit"; }));
  EXPECT_EQ(standIn()->arguments.toMap().value("id"), "31");
  EXPECT_EQ(standIn()->arguments.toMap().value("clas"), "A");
  EXPECT_EQ(standIn()->arguments.toMap().size(), 11);
  // The new answer must be in place before "done" goes back, because that result starts the
  // search.
  backend_.answerJson(kAdvanced, successWith({doctorRow(31, "Dr. Beta Renamed")}));
  backWith(QStringLiteral("done"));
  ASSERT_TRUE(runUntil([&] { return names(view) == QStringList({"Dr. Beta Renamed"}); }));
  const QStringList bodies = bodiesTo(kAdvanced);
  // Two bodies in all also show that the return from the analysis page, which carried no result,
  // started no search.
  ASSERT_EQ(bodies.size(), 2);
  EXPECT_EQ(bodies[1], bodies[0]) << "the same search again";
}

// The search belongs to the opening of the screen, not to its drawing. A rebuild, a repaint and a
// change of theme must leave the count at the one request from opening.
TEST_F(SearchTest, ARepaintDoesNotSearchAgain) {
  QuickSearchResponseView* view = openQuick("Dr");
  ASSERT_NE(view, nullptr);
  view->refresh();
  view->repaint();
  Appearance::instance().setDark(true);
  runFor(100);
  EXPECT_EQ(backend_.requestsTo(kQuick).size(), 1);
}

class AdvancedForm : public SearchTest {
 protected:
  // The replacement scheduler ignores the delay it is given. The form is the timer's context
  // object, so a callback still pending is dropped if the form is destroyed first.
  AdvanceSearchView* openForm() {
    auto* form = open<AdvanceSearchView>("/AdvanceSearchView");
    EXPECT_NE(form, nullptr);
    if (form) {
      // The button's "Waiting..." and "error" states end at once.
      form->searchButton()->button()->setScheduler(
          [form](int, std::function<void()> fn) { QTimer::singleShot(0, form, std::move(fn)); });
    }
    return form;
  }
  // The pause after the click lets the zero timers run, so the status and the messages have
  // settled when the caller reads them.
  static void submit(AdvanceSearchView* form) {
    QTest::mouseClick(form->searchButton()->button(), Qt::LeftButton);
    runFor(50);
  }
  // The order is zone, name, pharmacy, speciality, and the expected lists follow it. An empty
  // entry means that the field shows no message.
  static QStringList errors(AdvanceSearchView* form) {
    return {form->zoneField()->errorText(), form->nameField()->errorText(),
            form->pharmacyField()->errorText(), form->specialityField()->errorText()};
  }
};

TEST_F(AdvancedForm, EveryInvalidSubmitShowsTheMessagesAndSendsNothing) {
  AdvanceSearchView* form = openForm();
  ASSERT_NE(form, nullptr);
  auto controller = Services::instance().get<SearchCon>();
  const QString texts = "Please fill either Name, Pharmacy or Speciality";
  EXPECT_EQ(errors(form), QStringList({"", "", "", ""})) << "no checks while typing";
  // Repeats the same invalid submit to check that the messages, the error status and the route are
  // the same after each attempt, not just after the first.
  for (int attempt = 0; attempt < 3; ++attempt) {
    submit(form);
    EXPECT_EQ(errors(form), QStringList({"This Is Required", texts, texts, texts})) << attempt;
    EXPECT_EQ(controller->status, Buttonstatus::error) << attempt;
    EXPECT_EQ(navigator_->currentRoute(), "/AdvanceSearchView") << attempt;
  }
  // Choosing a zone clears the zone's message alone. The other three stay, since one of those
  // texts is still needed, and nothing is sent.
  form->zoneField()->setSelectedItem("Z1");
  controller->chooseZone("Z1");
  submit(form);
  EXPECT_EQ(errors(form), QStringList({"", texts, texts, texts}));
  EXPECT_EQ(navigator_->currentRoute(), "/AdvanceSearchView");
  EXPECT_TRUE(backend_.requestsTo(kAdvanced).isEmpty());
}

// The messages under the fields make room for themselves: no field is
// squeezed into the height it had without one, which would cut its hint.
TEST_F(AdvancedForm, AMessageUnderAFieldGrowsTheFormInsteadOfSqueezingTheField) {
  AdvanceSearchView* form = openForm();
  ASSERT_NE(form, nullptr);
  // The heights are compared later, so they must come from a window that is really on screen and
  // laid out.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host_));
  const QList<QWidget*> fields{form->zoneField(), form->nameField(), form->pharmacyField(),
                               form->specialityField()};
  QList<int> before;
  for (QWidget* field : fields) {
    before << field->height();
  }
  submit(form);
  runFor(100);
  for (int i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(fields[i]->height(), fields[i]->minimumSizeHint().height());
    EXPECT_GT(fields[i]->height(), before[i]) << "the message below it";
  }
}

TEST_F(AdvancedForm, TypedThenErasedLetsAnEmptySearchThroughAndTheFormKeepsItsTexts) {
  AdvanceSearchView* form = openForm();
  ASSERT_NE(form, nullptr);
  form->zoneField()->setSelectedItem("Z1");
  Services::instance().get<SearchCon>()->chooseZone("Z1");
  QTest::keyClicks(form->nameField()->lineEdit(), "a");
  // Leaves the name field touched but empty. It travels as "name=", just like the speciality that
  // was never touched, while the pharmacy keeps its leading space.
  QTest::keyClick(form->nameField()->lineEdit(), Qt::Key_Backspace);
  QTest::keyClicks(form->pharmacyField()->lineEdit(), " Shifa");
  submit(form);
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/AdvanceSearchResponseView"; }));
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kAdvanced).size() == 1; }));
  EXPECT_EQ(bodiesTo(kAdvanced),
            QStringList({"dbName=DemoPharma&zone=Z1&name=&pharmacy= Shifa&speciality="}));
  EXPECT_EQ(navigator_->routeNames().last(), "/AdvanceSearchResponseView");
  backWith();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/AdvanceSearchView"; }));
  // Reads through the pointer taken before the search, so the form has to stay alive beneath the
  // results page and not be built anew on the way back.
  EXPECT_EQ(form->pharmacyField()->lineEdit()->text(), " Shifa");
  EXPECT_EQ(form->zoneField()->selectedItem().toString(), "Z1");
}

TEST_F(AdvancedForm, SearchOpensTheResultsWithTheFourArguments) {
  AdvanceSearchView* form = openForm();
  ASSERT_NE(form, nullptr);
  auto controller = Services::instance().get<SearchCon>();
  // Here the zone is set on the controller alone, and refresh then brings the form up to date with
  // it. The submit passes the zone check that way.
  controller->chooseZone("البصرة");
  form->refresh();
  QTest::keyClicks(form->nameField()->lineEdit(), "Ali");
  QTest::keyClicks(form->specialityField()->lineEdit(), "Card");
  submit(form);
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/AdvanceSearchResponseView"; }));
  // The untouched pharmacy arrives as an empty string, not as a missing key, so the results screen
  // can count on all four arguments.
  EXPECT_EQ(navigator_->topSettings()->arguments.toMap(),
            QVariantMap({{"zone", "البصرة"}, {"name", "Ali"}, {"pharmacy", ""}, {"spe", "Card"}}));
  EXPECT_EQ(Services::instance().get<SearchCon>(), controller) << "one controller for both";
}

}  // namespace
