// The report grid screen against the fake backend: the month's rows, the sort,
// the row menu by the own-row rule, delete, edit and the screen's texts.
#include <QAbstractButton>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>

#include "control/report/mrdailyreportbydatecon.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/my_app_bar.h"
#include "model/function/status_picture.h"
#include "report_db_fixture.h"
#include "theme_shots.h"
#include "view/report/database_row_menu.h"

namespace {

// Drives the report grid screen by taps on rows, headers and dialog buttons, and checks what it
// sends and shows. SetUp scripts a month of three reports, two by user 7 and one by user 9; a test
// that needs other rows scripts them before openGrid, since opening the screen sends the request.
// From there tapRow opens the row menu and choose runs one of its entries, which leads to a dialog
// or to another route. Results are read from the recorded request bodies, the navigator's top page
// and the grid's source table.
class ReportGridTest : public ReportDbTest {
 protected:
  void SetUp() override {
    ReportDbTest::SetUp();
    // Two own reports and a colleague's, in answer order.
    backend_.answerJson(kDataById,
                        successWith({reportRow(1, "Dr. Beta", 7), reportRow(2, "Dr. Alpha", 7),
                                     reportRow(3, "Dr. Gamma", 9)}));
  }

  // Returns once the load has ended in success and the window is exposed, so that taps reach a
  // visible grid. The expectations only record a failure and let the test run on, so callers check
  // the result for null themselves.
  DatabaseDetailsView* openGrid(const QVariant& arguments = {}) {
    auto* view = open<DatabaseDetailsView>("/DatabaseDetailsView", arguments);
    EXPECT_NE(view, nullptr);
    if (view) {
      EXPECT_TRUE(shows(view->handling(), StatusRequest::success));
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&host_));
      runFor(50);
    }
    return view;
  }

  // Taps a shown row and gives the menu that opens.
  DatabaseRowMenu* tapRow(DatabaseDetailsView* view, int shownRow) {
    const int name = view->grid()->source()->columnIndex("name");
    // The row counts as displayed, after any sort, and is not an index into the source table.
    tapCell(view->grid(), shownRow, name);
    DatabaseRowMenu* menu = nullptr;
    // The result of the wait is dropped: if no menu opens in time the pointer stays null, and
    // callers assert on that.
    runUntil([&] { return (menu = view->rowMenu()) != nullptr; });
    return menu;
  }

  // Chooses the entry as a click does: the action runs and the menu closes.
  static void choose(DatabaseRowMenu* menu, const char* value) {
    // Triggering an action from code does not close a popup menu, hence the explicit close after
    // it.
    menu->entry(value)->trigger();
    menu->close();
  }

  // Gives text=data for the actions, as in "Delete=3", so that one comparison covers the labels,
  // the values behind them and their order.
  static QStringList entries(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
      texts << action->text() + "=" + action->data().toString();
    }
    return texts;
  }

  // Null while no dialog is on top, which lets runUntil poll it until the question appears.
  QPushButton* dialogButton(const char* name) const {
    return navigator_->isDialogOnTop() ? navigator_->topPage()->findChild<QPushButton*>(name)
                                       : nullptr;
  }
};

// The first header tap sorts the names upwards, the second downwards: Gamma, Beta, Alpha. Shown
// row 2 is then Dr. Alpha with report id 2, while row 2 of the answer is Dr. Gamma with id 3.
// Mixing up the two indexes would name and delete the wrong report.
TEST_F(ReportGridTest, SortedRowTappedDeletesThatRowsReportAndReloads) {
  DatabaseDetailsView* view = openGrid();
  ASSERT_NE(view, nullptr);
  const int name = view->grid()->source()->columnIndex("name");
  tapHeader(view->grid(), name);
  tapHeader(view->grid(), name);
  ASSERT_EQ(view->grid()->sortOrder(), Qt::DescendingOrder);

  backend_.answerJson(kDelete, QJsonObject{{"status", "success"}});
  DatabaseRowMenu* menu = tapRow(view, 2);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(entries(menu), QStringList({"Edit=1", "Analysis=2", "Delete=3"}));
  choose(menu, "3");
  ASSERT_TRUE(runUntil([&] { return dialogButton("dialogCancel") != nullptr; }));
  EXPECT_TRUE(dialogTexts().contains("Attention !!")) << dialogTexts().toStdString();
  EXPECT_TRUE(dialogTexts().contains("Are sure to delete Dr. Alpha from the datatbase?"))
      << dialogTexts().toStdString();
  // The object names run against the labels: the button named dialogCancel says Yes and confirms
  // the delete, the one named dialogOk says No.
  EXPECT_EQ(dialogButton("dialogCancel")->text(), "Yes");
  EXPECT_EQ(dialogButton("dialogOk")->text(), "No");
  // The shorter month has to be in place before the click, because the reload follows the delete
  // with no further step of the test.
  backend_.answerJson(kDataById,
                      successWith({reportRow(1, "Dr. Beta", 7), reportRow(3, "Dr. Gamma", 9)}));
  QTest::mouseClick(dialogButton("dialogCancel"), Qt::LeftButton);

  // The first request came from openGrid, so the second is the reload.
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kDataById).size() == 2; }));
  EXPECT_EQ(bodiesTo(kDelete), QStringList({"dbName=DemoPharma&reportid=2"}));
  EXPECT_TRUE(runUntil([&] { return dialogTexts().contains("The selection has been deleted"); }));
  ASSERT_TRUE(runUntil([&] { return view->grid()->source()->rowCount() == 2; }));
  EXPECT_EQ(view->grid()->sortColumn(), -1) << "a new table starts unsorted";
}

TEST_F(ReportGridTest, OwnRowsOfferThreeEntriesOthersAnalysisAlone) {
  prefs().setString("rule", "2");  // a manager's own rows are still the only ones to edit
  DatabaseDetailsView* view = openGrid();
  ASSERT_NE(view, nullptr);
  // Without a sort the shown rows follow the answer: row 0 is Dr. Beta by user 7, row 2 is Dr.
  // Gamma by user 9.
  DatabaseRowMenu* own = tapRow(view, 0);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(entries(own).size(), 3);
  own->close();
  // tapRow takes the first menu that is not null, so the old one has to be gone first; otherwise
  // the second call could return the menu of the own row.
  runUntil([&] { return view->rowMenu() == nullptr; });
  DatabaseRowMenu* other = tapRow(view, 2);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(entries(other), QStringList({"Analysis=2"}));

  choose(other, "2");
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/DrAnalysisView"; }));
  const auto* page = dynamic_cast<StandInPage*>(navigator_->topPage());
  ASSERT_NE(page, nullptr);
  // The whole map is compared, so an additional argument would fail here as well as a wrong one.
  EXPECT_EQ(page->arguments.toMap(), QVariantMap({{"drid", "503"}, {"name", "Dr. Gamma"}}));
}

TEST_F(ReportGridTest, HeaderAndSummaryTapsOpenNothing) {
  DatabaseDetailsView* view = openGrid();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->grid()->summaryText(0), "Total Calls :  3   Calls ");
  tapHeader(view->grid(), view->grid()->source()->columnIndex("time"));
  QWidget* summary = view->grid()->summaryLine(0);
  QTest::mouseClick(summary, Qt::LeftButton, {}, summary->rect().center());
  // A menu that must not open gives no condition to wait for, so a fixed time passes before the
  // checks.
  runFor(200);
  EXPECT_EQ(view->rowMenu(), nullptr);
  // rowMenu knows the row menu alone; the application's active popup would also reveal a different
  // one.
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_FALSE(navigator_->isDialogOnTop());
}

// The grid of an MSL with no reports was a blank page: a month without rows
// shows the grid's headers, its summary line with a count of 0 and between
// them the empty-data picture.
TEST_F(ReportGridTest, EmptyMonthCountsNoCalls) {
  prefs().setString("position", "MSL");
  backend_.answerJson(kDataById, successWith({}));
  DatabaseDetailsView* view = openGrid();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->grid()->source()->rowCount(), 0);
  EXPECT_EQ(view->grid()->summaryText(0), "Total Calls :  0   Calls ");
  // An empty month is a success, so no status view replaces the grid; the picture checked below
  // sits in the grid's own empty view.
  EXPECT_EQ(view->handling()->statusView(), nullptr) << "an empty grid, not a picture";
  QHeaderView* header = view->grid()->tableView()->horizontalHeader();
  EXPECT_TRUE(header->isVisible());
  EXPECT_GT(header->height(), 0);
  EXPECT_TRUE(view->grid()->summaryLine(0)->isVisible());
  ASSERT_NE(view->grid()->emptyView(), nullptr);
  EXPECT_TRUE(view->grid()->emptyView()->isVisible());
  // The empty view uses the picture of the fail status although the load succeeded.
  EXPECT_EQ(view->grid()->emptyView()->findChild<StatusPicture*>()->property("resource").toString(),
            HandlingWidget::pictureOf(StatusRequest::fail));
  saveThemeShots(*view->window(), QStringLiteral("report_grid_empty"));
}

TEST_F(ReportGridTest, EditHandsTheRowToTheFormAndReloadsWhenDone) {
  // The visit type reaches the form for this company; EditClosedWithoutDoneDoesNotReload shows it
  // empty without the setting.
  prefs().setString("company", "talvor");
  QJsonObject visited = reportRow(1, "Dr. Beta", 7);
  visited["report_visited_type"] = "Online";
  visited["report_note"] = "Call back";
  backend_.answerJson(kDataById, successWith({visited}));
  DatabaseDetailsView* view = openGrid();
  ASSERT_NE(view, nullptr);
  DatabaseRowMenu* menu = tapRow(view, 0);
  ASSERT_NE(menu, nullptr);
  choose(menu, "1");
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/dailyreportform"; }));
  const auto* form = dynamic_cast<StandInPage*>(navigator_->topPage());
  ASSERT_NE(form, nullptr);
  const QVariantMap expected{{"isEdit", true},
                             {"visitedType", "Online"},
                             {"reportid", "1"},
                             {"date", "2024-03-05"},
                             {"drname", "Dr. Beta"},
                             {"zone", "البصرة"},
                             {"sequence", "1 times"},
                             {"items", "Cardiolol 50 mg, Vitamax D3 5000 IU"},
                             {"responses", "Positive, Reminder"},
                             {"visit", "Alone"},
                             {"need", "None"},
                             {"issue", "No Issue"},
                             {"note", "Call back"}};
  EXPECT_EQ(form->arguments.toMap(), expected);
  // Row 0 here is an index into the controller's own table. The count of 13 matches the keys
  // listed above, the isEdit flag included.
  EXPECT_EQ(view->controller()->editArguments(*view->controller()->table, 0).keys().size(), 13);

  // The result given to back() decides on the reload: with "done" the grid asks for its month a
  // second time.
  navigator_->back(QStringLiteral("done"));
  EXPECT_TRUE(runUntil([&] { return backend_.requestsTo(kDataById).size() == 2; }));
}

TEST_F(ReportGridTest, EditClosedWithoutDoneDoesNotReload) {
  DatabaseDetailsView* view = openGrid();
  ASSERT_NE(view, nullptr);
  DatabaseRowMenu* menu = tapRow(view, 0);
  ASSERT_NE(menu, nullptr);
  choose(menu, "1");
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/dailyreportform"; }));
  EXPECT_EQ(dynamic_cast<StandInPage*>(navigator_->topPage())->arguments.toMap()["visitedType"], "")
      << "the visit type goes to the form for talvor alone";
  navigator_->back();
  // Leaves time for an unwanted reload to arrive; the one request counted below is that of the
  // opening.
  runFor(300);
  EXPECT_EQ(backend_.requestsTo(kDataById).size(), 1);
}

// The controller of a grid still on the stack serves the next grid built (a
// registered controller is reused); that grid asks for its month again, so a
// report filed meanwhile shows.
TEST_F(ReportGridTest, ASecondGridOverAReusedControllerLoadsItsMonthAgain) {
  DatabaseDetailsView* first = openGrid();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->grid()->source()->rowCount(), 3);
  // Home goes on top of the first grid and does not replace it, so the controller of that grid
  // stays registered.
  open<QWidget>("/home");
  backend_.answerJson(kDataById,
                      successWith({reportRow(1, "Dr. Beta", 7), reportRow(2, "Dr. Alpha", 7),
                                   reportRow(3, "Dr. Gamma", 9), reportRow(4, "Dr. Delta", 7)}));

  DatabaseDetailsView* second = open<DatabaseDetailsView>("/DatabaseDetailsView");
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(second->controller(), first->controller()) << "the registered controller serves it";
  // Four rows, not a success status, tell that the second load has ended, since the first had
  // already succeeded with three. The source is checked first because it may still be null.
  ASSERT_TRUE(runUntil([&] {
    return second->grid()->source() && second->grid()->source()->rowCount() == 4;
  })) << "the report filed meanwhile is missing";
  EXPECT_EQ(backend_.requestsTo(kDataById).size(), 2);
}

TEST_F(ReportGridTest, TitlesMonthAndAddNewCall) {
  // The month text goes into the request, so it must keep English names and Latin digits, as in
  // "Mar, 2024", even when the default locale is Arabic.
  QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Iraq));
  DatabaseDetailsView* own = openGrid();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->findChild<MyAppBar*>()->titleLabel()->text(), "Daily Report");
  const QString month = own->controller()->lastDate;
  EXPECT_TRUE(QRegularExpression("^[A-Z][a-z]{2}, [0-9]{4}$").match(month).hasMatch())
      << month.toStdString();
  EXPECT_EQ(month, QLocale::c().toString(QDate::currentDate(), "MMM, yyyy"));
  EXPECT_EQ(own->monthChoice()->shownText(), month);
  EXPECT_EQ(bodiesTo(kDataById), QStringList({"dbName=DemoPharma&id=7&date=" + month}));
  auto* add = own->findChild<QAbstractButton*>("addNewCall");
  ASSERT_NE(add, nullptr);
  EXPECT_TRUE(add->toolTip().contains("Add new call")) << add->toolTip().toStdString();
  QTest::mouseClick(add, Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/dailyreportform"; }));
  // An invalid variant means that no arguments were passed at all, whereas an edit hands over a
  // map with isEdit set.
  EXPECT_FALSE(dynamic_cast<StandInPage*>(navigator_->topPage())->arguments.isValid());
  // Both pages are left before the second grid opens. A grid still on the stack would share its
  // registered controller with the new one.
  navigator_->back();
  runUntil([&] { return navigator_->currentRoute() == "/DatabaseDetailsView"; });
  navigator_->back();
  runUntil([&] { return navigator_->currentRoute() == "/home"; });

  prefs().setString("rule", "1");
  DatabaseDetailsView* colleague = openGrid(QVariantMap{{"id", "9"}, {"name", "Hussein Ali"}});
  ASSERT_NE(colleague, nullptr);
  EXPECT_EQ(colleague->findChild<MyAppBar*>()->titleLabel()->text(), "Hussein Ali");
  EXPECT_EQ(colleague->findChild<QAbstractButton*>("addNewCall"), nullptr);
  // The list also holds the earlier request for user 7, so the last body is the one to check.
  EXPECT_EQ(bodiesTo(kDataById).last(), "dbName=DemoPharma&id=9&date=" + month);
}

TEST_F(ReportGridTest, LateTimestampsTakeTheStoredColourInBothThemes) {
  prefs().setInt("color", 0xFF00FF00);
  // Both reports are dated 5 March. The first was stamped one second after noon on the following
  // day and counts as late, the second at 18:00 on the day itself and does not.
  backend_.answerJson(
      kDataById, successWith({reportRow(1, "Dr. Beta", 7, "2024-03-05", "2024-03-06 12:00:01"),
                              reportRow(2, "Dr. Alpha", 7, "2024-03-05", "2024-03-05 18:00:00")}));
  DatabaseDetailsView* view = openGrid();
  ASSERT_NE(view, nullptr);
  QTableView* table = view->grid()->tableView();
  const int timestamp = view->grid()->source()->columnIndex("timestamp");
  // Asks the model anew at every call, so the checks after the theme switch need no new load.
  const auto colour = [&](int row) {
    return table->model()->index(row, timestamp).data(Qt::ForegroundRole).value<QColor>();
  };
  EXPECT_EQ(colour(0), QColor::fromRgba(0xFF00FF00));
  EXPECT_EQ(colour(1), QColor(Qt::black));
  Appearance::instance().setDark(true);
  EXPECT_EQ(colour(0), QColor::fromRgba(0xFF00FF00));
  EXPECT_EQ(colour(1), QColor(Qt::white));
}

}  // namespace
