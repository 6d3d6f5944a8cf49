// The doctor table of a region: its cells and headers, the frozen columns and
// the sort, the menu by the zone test, edit, delete with its confirmation, the
// waiting indicator and failed loads.
#include <QScrollBar>
#include <algorithm>

#include "control/survey/surveydatailcon.h"
#include "model/design/waiting_indicator.h"
#include "model/survey/surveymodel.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "survey_fixture.h"

namespace {

class TableTest : public SurveyTest {
 protected:
  void SetUp() override {
    SurveyTest::SetUp();
    // The rows differ where the tests need it: Dr. Alpha has notes of her own, and Dr. Gamma is in
    // Z3, a zone whose menu in this table offers the analysis alone.
    backend_.answerJson(kDetails, successWith({doctorRow(11, "Dr. Beta"),
                                               doctorRow(12, "Dr. Alpha", "Z2", "Call first"),
                                               doctorRow(13, "Dr. Gamma", "Z3")}));
  }

  // Fits only answers with at least one row, because loaded waits for a row count above zero. A
  // test that expects an empty table has to open the route itself.
  NewTable* openTable() {
    auto* view =
        open<NewTable>("/table", QVariantMap{{"survey_region", "Al-Ashar"}, {"zone", "Z1"}});
    EXPECT_NE(view, nullptr);
    if (view) {
      EXPECT_TRUE(loaded(view));
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&host_));
      runFor(50);
    }
    return view;
  }
  // A visible grid is not enough, since a load that timed out also ends with the grid on show, but
  // without rows. The source is checked for null before its rows are counted.
  static bool loaded(NewTable* view) {
    return runUntil([&] {
      return view->grid()->isVisible() && view->grid()->source() &&
             view->grid()->source()->rowCount() > 0;
    });
  }
  // Goes through sourceRow so that the list has the order on screen, which is what the sort tests
  // compare.
  static QStringList names(NewTable* view) {
    QStringList texts;
    DataGrid* grid = view->grid();
    for (int shown = 0; shown < grid->tableView()->model()->rowCount(); ++shown) {
      texts << grid->source()->cellText(grid->sourceRow(shown), "name");
    }
    return texts;
  }
};

TEST_F(TableTest, CellsHeadersAndTheGreyOfNoNotes) {
  // Holds nothing but an identifier and a name, so the other columns of this row show what a
  // missing key turns into.
  QJsonObject sparse{{"survey_id", 14}, {"survey_name", "Dr. Delta"}};
  // A doctor added without notes reads as the directory's own.
  backend_.answerJson(kDetails, successWith({doctorRow(11, "Dr. Beta"), sparse,
                                             doctorRow(15, "Dr. Eta", "Z1", "")}));
  NewTable* view = openTable();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(title(view), "Al-Ashar");
  EXPECT_TRUE(view->findChild<MyAppBar*>()->isBack());
  // The argument "survey_region" travels as "region"; the same value is the screen's title.
  EXPECT_EQ(bodiesTo(kDetails), QStringList({"dbName=DemoPharma&region=Al-Ashar&zone=Z1"}));
  const DataGridRowSource* source = view->grid()->source();
  QStringList headers;
  for (const DataGridColumn& column : source->columns()) {
    headers << column.title;
  }
  EXPECT_EQ(headers,
            QStringList({"surveyide", "Dr Name", "Class", "Speciality", "Pharmacy", "Region",
                         "Zone", "Clinic Time", "Day Off", "Dr's Status", "Notes"}));
  QTableView* table = view->grid()->tableView();
  EXPECT_TRUE(table->isColumnHidden(0));
  EXPECT_EQ(source->cellText(0, "surveyid"), "11");
  EXPECT_EQ(source->cellText(0, "dayoff"), "الجمعة, السبت");
  // A missing key reads as the text "null", which is neither blank nor "No Notes". That is why the
  // notes of this row stay out of the grey.
  EXPECT_EQ(source->cellText(1, "class"), "null");
  EXPECT_EQ(source->cellText(1, "notes"), "null");
  const int notes = source->columnIndex("notes");
  // Asks the model for the text colour that the view would paint with, so no pixels have to be
  // compared.
  const auto colour = [&](int row) {
    return table->model()->index(row, notes).data(Qt::ForegroundRole).value<QColor>();
  };
  EXPECT_EQ(colour(0), AppColor::grey) << "\"No Notes\"";
  EXPECT_NE(colour(1), AppColor::grey) << "\"null\"";
  EXPECT_EQ(source->cellText(2, "notes"), "No Notes");
  EXPECT_EQ(colour(2), AppColor::grey) << "blank notes";
  // Display and data part here: the cell shows "No Notes" for an empty text, but the edit form
  // must receive the empty text. Otherwise the placeholder could be saved as if someone had typed
  // it.
  EXPECT_EQ(static_cast<const SurveyDataTable*>(source)->editArguments(2).value("notes"), "")
      << "the form gets the notes as kept";
  // The role holds vertical flags too, so the horizontal one is masked out before the comparison.
  EXPECT_EQ(table->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter,
            Qt::AlignHCenter);
  // The count line belongs to the search results; this table has no summary row.
  EXPECT_EQ(view->grid()->settings().summaryRows.size(), 0u);
}

TEST_F(TableTest, FrozenColumnsKeepTheirPlaceAndAHeaderSortsBothWays) {
  QJsonArray rows;
  for (int i = 0; i < 30; ++i) {
    // Multiplying by 7 scatters the letters: A, H, O, V, C and so on. As 7 and 26 share no factor,
    // the first 26 rows get 26 different letters, and rows 26 to 29 repeat A, H, O and V. The list
    // therefore starts out unsorted and holds duplicates.
    QJsonObject row = doctorRow(100 + i, QStringLiteral("Dr. %1").arg(QChar('A' + (i * 7) % 26)));
    row["survey_notes"] =
        "A long note that makes the grid wider than the window " + QString::number(i);
    rows.append(row);
  }
  backend_.answerJson(kDetails, successWith(rows));
  // The narrow window and the long notes force both scroll bars. The navigator is resized along
  // with its host so that the screen opens at the new size.
  host_.resize(600, 500);
  navigator_->resize(host_.size());
  NewTable* view = openTable();
  ASSERT_NE(view, nullptr);
  QTableView* table = view->grid()->tableView();
  QTableView* frozen = view->grid()->frozenView();
  ASSERT_TRUE(frozen->isVisible());
  EXPECT_TRUE(frozen->isColumnHidden(0));
  // visualRect gives viewport coordinates, which are mapped to global ones so that a frozen view
  // that moved as a whole would be noticed too. Column 1 is the name, as column 0 is hidden.
  const auto nameRect = [&] {
    const QRect cell = frozen->visualRect(frozen->model()->index(0, 1));
    return QRect(frozen->viewport()->mapToGlobal(cell.topLeft()), cell.size());
  };
  const QRect before = nameRect();
  QScrollBar* sideways = table->horizontalScrollBar();
  ASSERT_GT(sideways->maximum(), 0) << "the grid is wider than its window";
  // Scrolls the main view as far as it goes; the name cell must not shift or change its width.
  sideways->setValue(sideways->maximum());
  QCoreApplication::processEvents();
  EXPECT_EQ(nameRect().left(), before.left());
  EXPECT_EQ(nameRect().width(), before.width());
  ASSERT_GT(table->verticalScrollBar()->maximum(), 0) << "more rows than fit";

  const int name = view->grid()->source()->columnIndex("name");
  tapHeader(view->grid(), name);
  QStringList ascending = names(view);
  EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end()));
  EXPECT_EQ(view->grid()->sortOrder(), Qt::AscendingOrder);
  tapHeader(view->grid(), name);
  QStringList descending = names(view);
  // Reversing the second list must give the first. Doctors with the same name do no harm here,
  // since only the texts are compared.
  std::reverse(descending.begin(), descending.end());
  EXPECT_EQ(descending, ascending);
  EXPECT_EQ(view->rowMenu(), nullptr) << "header taps open no menu";
}

// One doctor's zone and the menu entries it should give in each grid. An empty list stands for a
// tap that offers nothing.
struct MenuCase {
  const char* what;
  const char* zone;
  QStringList table;   // the entries of the doctor table
  QStringList search;  // the entries of the search results
};

class ZoneMenus : public TableTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ZoneMenus, TheUsersZonesDecideTheEntriesOfBothGrids) {
  const MenuCase& c = GetParam();
  // The same row answers both endpoints, so a difference between the two menus can come only from
  // the grids.
  const QJsonArray rows{doctorRow(21, "Dr. Kappa", QString::fromUtf8(c.zone))};
  backend_.answerJson(kDetails, successWith(rows));
  backend_.answerJson(kQuick, successWith(rows));
  NewTable* table = openTable();
  ASSERT_NE(table, nullptr);
  SurveyRowMenu* menu = tapRow(table, 0);
  EXPECT_EQ(entries(menu), c.table);
  // The tap may have given no menu, hence the test. An open one is closed before the next screen
  // is tapped.
  if (menu) {
    menu->close();
  }

  auto* results =
      open<QuickSearchResponseView>("/QuickSearchResponseView", QVariantMap{{"Quickname", "Kap"}});
  ASSERT_NE(results, nullptr);
  ASSERT_TRUE(runUntil([&] { return results->grid()->isVisible(); }));
  runFor(50);
  EXPECT_EQ(entries(tapRow(results, 0)), c.search);
}

// Each entry is written as its label and the value behind it. These values are what the tests hand
// to choose: "1" edits, "2" opens the analysis and "3" deletes.
const QStringList kAll{"Edit=1", "Analysis=2", "Delete=3"};

// The cases fit a search for the doctor's zone inside the user's zone text, "Z1,Z2", not a
// comparison with a split list. ",Z" is found in the middle of that text and the empty zone is
// found in any text, so both give the full menu; "Z3" is not found.
INSTANTIATE_TEST_SUITE_P(Table,
                         ZoneMenus,
                         ::testing::Values(MenuCase{"first own zone", "Z1", kAll, kAll},
                                           MenuCase{"second own zone", "Z2", kAll, kAll},
                                           MenuCase{"another zone", "Z3", {"Analysis=2"}, {}},
                                           MenuCase{"empty zone", "", kAll, kAll},
                                           MenuCase{"part of the zone text", ",Z", kAll, kAll}),
                         CaseName());

TEST_F(TableTest, AfterASortTheEntriesCarryTheTappedDoctor) {
  NewTable* view = openTable();
  ASSERT_NE(view, nullptr);
  // After the sort, displayed row 0 is Dr. Alpha, who came second from the backend. The
  // identifiers below, 12, 13 and the name Dr. Beta in the question, show that each action follows
  // the displayed row.
  tapHeader(view->grid(), view->grid()->source()->columnIndex("name"));
  ASSERT_EQ(names(view), QStringList({"Dr. Alpha", "Dr. Beta", "Dr. Gamma"}));

  choose(tapRow(view, 0), "1");
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/surveyedit"; }));
  EXPECT_EQ(standIn()->arguments.toMap(), QVariantMap({{"id", "12"},
                                                       {"name", "Dr. Alpha"},
                                                       {"clas", "A"},
                                                       {"speciality", "Cardiology"},
                                                       {"pharmacy", "Dr. Alpha Pharmacy"},
                                                       {"region", "Al-Ashar"},
                                                       {"zone", "Z2"},
                                                       {"day", "Morning"},
                                                       {"off", "الجمعة, السبت"},
                                                       {"prescribed", "Loyal"},
                                                       {"notes", "Call first"}}));
  backWith();  // no result: nothing reloads
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/table"; }));
  runFor(100);
  EXPECT_EQ(backend_.requestsTo(kDetails).size(), 1);

  // Dr. Gamma is in Z3, so the analysis is the one action that can be chosen on this row.
  choose(tapRow(view, 2), "2");
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/DrAnalysisView"; }));
  EXPECT_EQ(standIn()->arguments.toMap(), QVariantMap({{"drid", "13"}, {"name", "Dr. Gamma"}}));
  backWith();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/table"; }));

  choose(tapRow(view, 1), "3");
  ASSERT_TRUE(runUntil([&] { return dialogButton("dialogCancel") != nullptr; }));
  EXPECT_TRUE(dialogTexts().contains("Are you sure to delete Dr. Beta from survey?"))
      << dialogTexts().toStdString();
  // The button names run against their labels: dialogCancel says "Yes" and deletes, dialogOk says
  // "No" and just closes the question.
  EXPECT_EQ(dialogButton("dialogCancel")->text(), "Yes");
  EXPECT_EQ(dialogButton("dialogOk")->text(), "No");
  QTest::mouseClick(dialogButton("dialogOk"), Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  // Gives a delete request sent by mistake the time to reach the backend before its absence is
  // checked.
  runFor(100);
  EXPECT_TRUE(backend_.requestsTo(kDelete).isEmpty()) << "\"No\" deletes nothing";
  EXPECT_EQ(view->grid()->source()->rowCount(), 3);
}

// Two visits to the form differ only in the result they return: without one the count stays at one
// request, and with "done" a second load follows.
TEST_F(TableTest, EditDoneReloadsTheTable) {
  NewTable* view = openTable();
  ASSERT_NE(view, nullptr);
  // Back from the form without a result loads nothing.
  choose(tapRow(view, 0), "1");
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/surveyedit"; }));
  backWith();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/table"; }));
  runFor(100);
  EXPECT_EQ(backend_.requestsTo(kDetails).size(), 1);
  choose(tapRow(view, 0), "1");
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/surveyedit"; }));
  // Set before going back, since "done" starts the reload and would otherwise fetch the old rows.
  backend_.answerJson(kDetails, successWith({doctorRow(11, "Dr. Beta Renamed")}));
  backWith(QStringLiteral("done"));
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kDetails).size() == 2; }));
  ASSERT_TRUE(runUntil([&] { return names(view) == QStringList({"Dr. Beta Renamed"}); }));
}

TEST_F(TableTest, YesDeletesWaitsAndReloadsWithoutTheDoctor) {
  NewTable* view = openTable();
  ASSERT_NE(view, nullptr);
  // The delay keeps the delete under way long enough for the waiting indicator to be seen.
  backend_.answer(kDelete, {.body = R"({"status":"success"})", .delayMs = 120});
  choose(tapRow(view, 1), "3");
  ASSERT_TRUE(runUntil([&] { return dialogButton("dialogCancel") != nullptr; }));
  // The shorter list is scripted before "Yes" is clicked, because a successful delete reloads the
  // table without a further step by the user.
  backend_.answerJson(kDetails,
                      successWith({doctorRow(11, "Dr. Beta"), doctorRow(13, "Dr. Gamma", "Z3")}));
  QTest::mouseClick(dialogButton("dialogCancel"), Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return view->waiting()->isVisible(); }));
  EXPECT_FALSE(view->grid()->isVisible()) << "the whole body waits";
  ASSERT_TRUE(runUntil([&] { return dialogTexts().contains("The selection has been deleted"); }));
  EXPECT_TRUE(dialogTexts().contains("Success"));
  EXPECT_EQ(bodiesTo(kDelete), QStringList({"dbName=DemoPharma&id=12"}));
  ASSERT_TRUE(runUntil([&] { return view->grid()->isVisible(); }));
  EXPECT_EQ(names(view), QStringList({"Dr. Beta", "Dr. Gamma"}));
  // One load from opening and one after the delete. The new rows come from the backend's second
  // answer, which no longer has Dr. Alpha.
  EXPECT_EQ(backend_.requestsTo(kDetails).size(), 2);
}

TEST_F(TableTest, AFailedDeleteKeepsTheTableAndLoadsNothing) {
  NewTable* view = openTable();
  ASSERT_NE(view, nullptr);
  // The first round is a readable refusal, the second a server error. Both must leave the rows
  // alone, but the snackbar comes with the server error alone.
  for (const bool transport : {false, true}) {
    if (transport) {
      backend_.answerStatus(kDelete, 500);
    } else {
      backend_.answerJson(kDelete, QJsonObject{{"status", "fail"}});
    }
    // Counts from where the last round ended: the first waits for request 1, the second for
    // request 2. A fixed number would be met too early in the second round.
    const qsizetype deletes = backend_.requestsTo(kDelete).size();
    choose(tapRow(view, 0), "3");
    ASSERT_TRUE(runUntil([&] { return dialogButton("dialogCancel") != nullptr; }));
    QTest::mouseClick(dialogButton("dialogCancel"), Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kDelete).size() == deletes + 1; }));
    ASSERT_TRUE(runUntil([&] { return view->grid()->isVisible(); }));
    runFor(100);
    // The confirming question contains "delete" but not "deleted", so this looks for the success
    // message alone.
    EXPECT_FALSE(dialogTexts().contains("deleted")) << transport;
    EXPECT_EQ(transport, !snackMessage().isEmpty()) << snackMessage().toStdString();
    EXPECT_EQ(view->grid()->source()->rowCount(), 3);
    EXPECT_EQ(backend_.requestsTo(kDetails).size(), 1);
    // Removes what is left on the overlay so that the next round's snackbar check begins with
    // nothing on show.
    OverlayHost::instance().clear();
  }
}

// Opens the route itself, since openTable would wait for rows that do not come here.
TEST_F(TableTest, WaitingIndicatorFillsTheBodyWhileLoading) {
  backend_.stall(kDetails);
  auto* view = open<NewTable>("/table", QVariantMap{{"survey_region", "R"}, {"zone", "Z1"}});
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(runUntil([&] { return view->waiting()->isVisible(); }));
  EXPECT_FALSE(view->grid()->isVisible());
  // The request client's time limit ends the wait with the rows it had: none.
  ASSERT_TRUE(runUntil([&] { return view->grid()->isVisible(); }));
  // The grid comes back empty after the time out. The search screens differ here: they hide their
  // grid and show a failure view.
  EXPECT_EQ(view->grid()->source()->rowCount(), 0);
}

struct LoadFailure {
  const char* what;
  std::function<void(FakeBackend&)> script;
};

class FailedReloads : public TableTest, public ::testing::WithParamInterface<LoadFailure> {};

// Loads good rows first, then breaks the endpoint and reloads through the controller, as the
// screen offers no button for that in this test. The old rows may be replaced only by an answer
// that could be read in full.
TEST_P(FailedReloads, KeepTheRowsOnShow) {
  NewTable* view = openTable();
  ASSERT_NE(view, nullptr);
  GetParam().script(backend_);
  detach(Services::instance().get<SurveyDetailView>()->getData());
  // The second request must be seen before the grid is looked at. The grid is still visible from
  // the first load, so the next wait could otherwise pass before the reload had begun.
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kDetails).size() == 2; }));
  ASSERT_TRUE(runUntil([&] { return view->grid()->isVisible(); }));
  runFor(50);
  EXPECT_EQ(names(view), QStringList({"Dr. Beta", "Dr. Alpha", "Dr. Gamma"}));
}

// Works on its own copy of the row and returns it, so a broken row can be written inside an
// expression. An existing key is overwritten.
QJsonObject withMember(QJsonObject row, const char* key, const QJsonValue& value) {
  row[key] = value;
  return row;
}

// The last three cases report success but carry one value of the wrong kind: a creation time that
// is no date, the identifier as the text "1" and the name as the number 5. Nothing is converted;
// the whole answer is refused, and "Dr. New" must not appear.
INSTANTIATE_TEST_SUITE_P(
    Table,
    FailedReloads,
    ::testing::Values(
        LoadFailure{
            "another status",
            [](FakeBackend& b) {
              b.answerJson("/API/survey/surveydetails.php", QJsonObject{{"status", "fail"}});
            }},
        LoadFailure{"server error",
                    [](FakeBackend& b) { b.answerStatus("/API/survey/surveydetails.php", 500); }},
        LoadFailure{"creation time that is no date",
                    [](FakeBackend& b) {
                      b.answerJson("/API/survey/surveydetails.php",
                                   successWith({withMember(doctorRow(1, "Dr. New"),
                                                           "survey_creation", "yesterday")}));
                    }},
        LoadFailure{"identifier as text",
                    [](FakeBackend& b) {
                      b.answerJson(
                          "/API/survey/surveydetails.php",
                          successWith({withMember(doctorRow(1, "Dr. New"), "survey_id", "1")}));
                    }},
        LoadFailure{"name as number",
                    [](FakeBackend& b) {
                      b.answerJson(
                          "/API/survey/surveydetails.php",
                          successWith({withMember(doctorRow(1, "Dr. New"), "survey_name", 5)}));
                    }}),
    CaseName());

// A plain TEST without the fixture, as reading a row needs neither backend nor window.
TEST(SurveyModelTest, ReadsTheTwelveKeysAndChecksTheCreationTime) {
  QJsonObject row = doctorRow(5, "Dr. Eta");
  const SurveyModel doctor = SurveyModel::fromJson(row);
  EXPECT_EQ(doctor.surveyId, 5);
  EXPECT_EQ(doctor.surveyName, "Dr. Eta");
  EXPECT_EQ(doctor.surveyOff, "الجمعة, السبت");
  EXPECT_EQ(doctor.surveyNotes, "No Notes");
  // A null creation time is accepted, while a text that cannot be read is not. Null notes leave
  // the optional empty, which differs from both an empty text and "No Notes".
  row["survey_creation"] = QJsonValue::Null;
  row["survey_notes"] = QJsonValue::Null;
  const SurveyModel sparse = SurveyModel::fromJson(row);
  EXPECT_FALSE(sparse.surveyNotes.has_value());
  // Three ways to be wrong: a day that February does not have, the time before the date, and an
  // hour of 25. The null notes stay in the row, but they were accepted just above, so the creation
  // time alone causes the throw.
  for (const char* creation : {"2024-02-30 10:00:00", "10:00 2024-03-05", "2024-03-05 25:00:00"}) {
    row["survey_creation"] = creation;
    EXPECT_ANY_THROW(SurveyModel::fromJson(row)) << creation;
  }
}

}  // namespace
