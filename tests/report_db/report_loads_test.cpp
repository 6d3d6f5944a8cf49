// Loads of the grid and the lists against the fake backend: the bodies sent,
// each failure's picture, unreadable rows, empty answers, the month list, an
// earlier answer arriving last, and failed deletes.
#include <QPushButton>
#include <QTcpServer>

#include <QJsonDocument>

#include "await.h"
#include "control/crud_error.h"
#include "control/report/mrdailyreportbydatecon.h"
#include "model/design/custom_drop_menu.h"
#include "model/function/snack_exception.h"
#include "report_db_fixture.h"
#include "state/async.h"
#include "test_limits.h"
#include "view/report/survey_list.h"
#include "widgets/drop_down_panel.h"

namespace {

// Checks how the grid, names and zones screens load, and how the controller of the grid deletes
// reports and lists months, with good, failing, late and missing answers. A test scripts an
// endpoint, opens a screen through openScreen or its route, waits for the status and then compares
// picture, content and recorded requests. Cases shared by the three screens come from screens()
// and run in one loop that returns to home after each pass. For a refused connection, closedPort
// takes a port from the system and frees it again, so that nothing should be listening there.
quint16 closedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

const QJsonObject kUser{{"report_usersname", "Hussein Ali"},
                        {"users_id", 9},
                        {"last_date", "2024-03-05"}};

// The picture the status view shows, "" when none.
QString pictureShown(const HandlingWidget* handling) {
  const QWidget* view = handling->statusView();
  const QWidget* picture = view ? view->findChild<QWidget*>("statusPicture") : nullptr;
  return picture ? picture->property("resource").toString() : QString();
}

// The three screens that load a list, each opened on its own route.
enum class Loader { grid, names, zones };

// Ties a screen to the endpoint it loads from and to a row it can read, so that one loop body
// serves the three of them.
struct ScreenCase {
  Loader screen;
  const char* endpoint;
  QJsonObject row;  // a readable row of its list
};

class LoadsTest : public ReportDbTest {
 protected:
  // Gives the widget that switches between content and status view, or null if the page did not
  // open. It does not wait for the load, so callers wait for the status they expect.
  HandlingWidget* openScreen(Loader screen) {
    QWidget* page = nullptr;
    switch (screen) {
      case Loader::grid:
        page = open<DatabaseDetailsView>("/DatabaseDetailsView");
        break;
      case Loader::names:
        page = open<DatabaseByNameView>("/DatabaseByNameView", QVariantMap{{"zone", "النجف"}});
        break;
      case Loader::zones:
        page = open<DatabaseByZoneView>("/DatabaseByZoneView");
        break;
    }
    return page ? page->findChild<HandlingWidget*>() : nullptr;
  }

  // The order matters: UnreadableRowsGiveTheFailPicture pairs its bad rows with these entries by
  // position.
  static std::vector<ScreenCase> screens() {
    return {{Loader::grid, kDataById, reportRow(1, "Dr. Beta", 7)},
            {Loader::names, kNames, kUser},
            {Loader::zones, kZones, QJsonObject{{"report_zone", "النجف"}}}};
  }
};

TEST_F(LoadsTest, BodiesBehindDbName) {
  backend_.answerJson(kDataById, successWith({}));
  backend_.answerJson(kMonths, successWith({}));
  backend_.answerJson(kDelete, QJsonObject{{"status", "success"}});
  backend_.answerJson(kNames, successWith({}));
  backend_.answerJson(kZones, successWith({}));
  auto* grid = open<DatabaseDetailsView>("/DatabaseDetailsView");
  ASSERT_NE(grid, nullptr);
  // The first load has to end before the controller is used directly, so that its request is
  // surely the first one recorded.
  ASSERT_TRUE(shows(grid->handling(), StatusRequest::success));
  const QString month = grid->controller()->lastDate;
  // The search text stays out of the request: the body checked below has the user's id and nothing
  // of the search.
  awaitTask(grid->controller()->getDateList(""));
  awaitTask(grid->controller()->deletPost("41"));
  // Clears the stack, along with the grid and whatever the delete put on top of it.
  navigator_->replaceAll("/home");
  ASSERT_NE(openScreen(Loader::zones), nullptr);
  navigator_->replaceAll("/home");
  auto* names = open<DatabaseByNameView>("/DatabaseByNameView");
  ASSERT_NE(names, nullptr);
  // Neither of the two lists is awaited on opening, so the bodies are read only once both requests
  // have arrived.
  ASSERT_TRUE(runUntil([&] {
    return !backend_.requestsTo(kNames).isEmpty() && !backend_.requestsTo(kZones).isEmpty();
  }));

  // A delete makes the grid load again, so there may be more than one body; the first belongs to
  // the opening.
  EXPECT_EQ(bodiesTo(kDataById).first(), "dbName=DemoPharma&id=7&date=" + month);
  EXPECT_EQ(bodiesTo(kMonths), QStringList({"dbName=DemoPharma&usersid=7"}));
  EXPECT_EQ(bodiesTo(kDelete), QStringList({"dbName=DemoPharma&reportid=41"}));
  EXPECT_EQ(bodiesTo(kNames), QStringList({"dbName=DemoPharma&zone=البصرة,النجف"}));
  EXPECT_EQ(bodiesTo(kZones), QStringList({"dbName=DemoPharma"}));
}

// One way for a load to fail: script prepares the endpoint before the screen opens, and expected
// is the status that all three screens must then show.
struct FailureCase {
  const char* what;
  StatusRequest expected;
  std::function<void(FakeBackend&, const QString& endpoint)> script;
};

class FailurePictures : public LoadsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailurePictures, EachScreenShowsThePictureOfTheFailure) {
  const FailureCase& c = GetParam();
  for (const ScreenCase& screen : screens()) {
    c.script(backend_, screen.endpoint);
    // The script can only change the fake backend, so the case without a connection is set up
    // here, by pointing the API base at a port where nobody answers.
    if (c.expected == StatusRequest::offlinefailure) {
      DeploymentSettings::instance().setApiBase(
          QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    }
    HandlingWidget* handling = openScreen(screen.screen);
    ASSERT_NE(handling, nullptr);
    EXPECT_TRUE(shows(handling, c.expected)) << screen.endpoint;
    EXPECT_EQ(pictureShown(handling), HandlingWidget::pictureOf(c.expected)) << screen.endpoint;
    // The status view takes the place of the content, so an old or empty list must not show beside
    // the picture.
    EXPECT_FALSE(handling->content()->isVisible()) << screen.endpoint;
    // Leaving the screen gives the next pass an empty start, and the API base is put back before
    // the next script runs.
    navigator_->replaceAll("/home");
    DeploymentSettings::instance().setApiBase(backend_.baseUrl());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    FailurePictures,
    ::testing::Values(FailureCase{"status fail", StatusRequest::fail,
                                  [](FakeBackend& b, const QString& e) {
                                    b.answerJson(e, QJsonObject{{"status", "fail"}});
                                  }},
                      FailureCase{"server error", StatusRequest::serverException,
                                  [](FakeBackend& b, const QString& e) { b.answerStatus(e, 500); }},
                      FailureCase{"not found", StatusRequest::unknownError,
                                  [](FakeBackend& b, const QString& e) { b.answerStatus(e, 404); }},
                      FailureCase{"time out", StatusRequest::timeout,
                                  [](FakeBackend& b, const QString& e) {
                                    // The limits are shortened before the endpoint stalls, so that
                                    // the time-out comes soon enough for a test.
                                    shortLimits();
                                    b.stall(e);
                                  }},
                      FailureCase{"no connection", StatusRequest::offlinefailure,
                                  [](FakeBackend&, const QString&) {}},
                      FailureCase{"body that is no JSON", StatusRequest::fail,
                                  [](FakeBackend& b, const QString& e) {
                                    // The transport succeeds with status 200, so this failure
                                    // comes from reading the body, and it gets the fail picture
                                    // and not the one for a server error.
                                    b.answer(e, {.status = 200, .body = "<html>busy</html>"});
                                  }},
                      FailureCase{
                          "data that is no list", StatusRequest::fail,
                          [](FakeBackend& b, const QString& e) {
                            // The envelope reports success but data holds a text in place of a
                            // list; that too counts as fail.
                            b.answerJson(e, QJsonObject{{"status", "success"}, {"data", "none"}});
                          }}),
    CaseName());

TEST_F(LoadsTest, UnreadableRowsGiveTheFailPicture) {
  QJsonObject badDate = reportRow(1, "Dr. Beta", 7);
  badDate["report_fieldate"] = "not a date";
  QJsonObject nullDate = kUser;
  nullDate["last_date"] = QJsonValue::Null;
  QJsonObject badZone{{"report_zone", "النجف"}, {"report_timestamp", "soon"}};
  // Same order as screens(): a report with an unreadable date, a user whose last date is null, a
  // zone with an unreadable timestamp.
  const QJsonObject bad[] = {badDate, nullDate, badZone};
  int i = 0;
  for (const ScreenCase& screen : screens()) {
    // A readable row comes first, so the test shows that a single bad row fails the whole load and
    // is not just skipped.
    backend_.answerJson(screen.endpoint, successWith({screen.row, bad[i++]}));
    HandlingWidget* handling = openScreen(screen.screen);
    ASSERT_NE(handling, nullptr);
    EXPECT_TRUE(shows(handling, StatusRequest::fail)) << screen.endpoint;
    EXPECT_EQ(pictureShown(handling), HandlingWidget::pictureOf(StatusRequest::fail));
    navigator_->replaceAll("/home");
  }
}

TEST_F(LoadsTest, SuccessWithEmptyDataShowsAnEmptyGridOrList) {
  for (const ScreenCase& screen : screens()) {
    backend_.answerJson(screen.endpoint, successWith({}));
    HandlingWidget* handling = openScreen(screen.screen);
    ASSERT_NE(handling, nullptr);
    EXPECT_TRUE(shows(handling, StatusRequest::success)) << screen.endpoint;
    EXPECT_EQ(handling->statusView(), nullptr);
    // Names and zones have a SurveyList as their content; the grid has a DataGrid, whose rows are
    // counted through its source.
    if (auto* list = qobject_cast<SurveyList*>(handling->content())) {
      EXPECT_TRUE(list->titles().isEmpty());
    } else {
      EXPECT_EQ(qobject_cast<DataGrid*>(handling->content())->source()->rowCount(), 0);
    }
    navigator_->replaceAll("/home");
  }
}

TEST_F(LoadsTest, MonthListOffersTheAnswersMonthsOrNone) {
  backend_.answerJson(kDataById, successWith({}));
  auto* view = open<DatabaseDetailsView>("/DatabaseDetailsView");
  ASSERT_NE(view, nullptr);
  // The month's table is built off the UI thread; the month list must leave it as it ended.
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));
  const auto& controller = view->controller();
  backend_.answerJson(kMonths, successWith({QJsonObject{{"formatted_date", "Mar, 2024"}},
                                            QJsonObject{{"formatted_date", "Feb, 2024"}},
                                            QJsonObject{{"formatted_date", "Dec, 2023"}}}));
  // The months keep the order of the answer, and formatted_date becomes the key date.
  EXPECT_EQ(awaitTask(controller->getDateList("")),
            QVariantList({QVariantMap{{"date", "Mar, 2024"}}, QVariantMap{{"date", "Feb, 2024"}},
                          QVariantMap{{"date", "Dec, 2023"}}}));
  // The search text filters the months: "2024" keeps March and February and drops December 2023,
  // which leaves two.
  EXPECT_EQ(awaitTask(controller->getDateList("2024")).size(), 2);

  // A refused list and a server error both end in an empty list without an exception; the server
  // error also puts up a message.
  backend_.answerJson(kMonths, QJsonObject{{"status", "fail"}});
  EXPECT_TRUE(awaitTask(controller->getDateList("")).isEmpty());
  backend_.answerStatus(kMonths, 500);
  EXPECT_TRUE(awaitTask(controller->getDateList("")).isEmpty());
  EXPECT_EQ(snackMessage(), "Server error. Please try again later.");
  // A success whose months are no list is unreadable: no months, and said so.
  OverlayHost::instance().clear();
  backend_.answerJson(kMonths, QJsonObject{{"status", "success"}, {"data", "Mar, 2024"}});
  EXPECT_TRUE(awaitTask(controller->getDateList("")).isEmpty());
  EXPECT_TRUE(runUntil(
      [] { return snackMessage() == "An unexpected error occurred. Please try again later."; }));
  // None of the failed month lists may touch the grid: the chosen month and the status stay as the
  // first load left them.
  EXPECT_EQ(controller->lastDate, QLocale::c().toString(QDate::currentDate(), "MMM, yyyy"));
  EXPECT_EQ(controller->status, StatusRequest::success);
}

TEST_F(LoadsTest, TwoMonthChoicesAnsweredOutOfOrderShowTheLaterChoice) {
  backend_.answerJson(kDataById, successWith({}));
  auto* view = open<DatabaseDetailsView>("/DatabaseDetailsView");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));
  backend_.answerJson(kMonths, successWith({QJsonObject{{"formatted_date", "Feb, 2024"}},
                                            QJsonObject{{"formatted_date", "Jan, 2024"}}}));
  // February's rows come last.
  backend_.enqueue(
      kDataById,
      {.body = QJsonDocument(successWith({reportRow(1, "Dr. February", 7, "2024-02-05")})).toJson(),
       .delayMs = 600});
  // Queued answers are used in order, so the first choice gets February after 600 ms and the
  // second gets January at once, which makes the older answer arrive last.
  backend_.enqueue(
      kDataById,
      {.body =
           QJsonDocument(successWith({reportRow(2, "Dr. January", 7, "2024-01-05")})).toJson()});
  CustomDropMenu* month = view->monthChoice();
  for (int choice : {0, 1}) {
    month->open();
    // The months load when the panel opens, so a row can be activated only after the list has
    // reached its items state.
    ASSERT_TRUE(runUntil([&] {
      return month->panel() && month->panel()->listState() == DropDownPanel::ListState::items;
    }));
    month->panel()->activateRow(choice);
    ASSERT_TRUE(runUntil([&] { return !month->isOpen(); }));
  }
  // One request from the opening and one for each of the two choices.
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kDataById).size() == 3; }));
  // February's answer has come meanwhile.
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  ASSERT_TRUE(runUntil([&] {
    return view->handling()->statusRequest() == StatusRequest::success &&
           view->grid()->source()->rowCount() == 1;
  }));
  // Gives the late February answer time to do its damage, if the controller were to accept it,
  // before the final checks.
  runFor(100);
  EXPECT_EQ(view->controller()->lastDate, "Jan, 2024");
  EXPECT_EQ(month->shownText(), "Jan, 2024");
  ASSERT_EQ(view->grid()->source()->rowCount(), 1);
  EXPECT_EQ(view->grid()->source()->cellText(0, "name"), "Dr. January");
  EXPECT_EQ(view->handling()->statusRequest(), StatusRequest::success);
}

TEST_F(LoadsTest, DeleteLostInTransportShowsTheSnackbarAndReloads) {
  backend_.answerJson(kDataById, successWith({reportRow(1, "Dr. Beta", 7)}));
  auto* view = open<DatabaseDetailsView>("/DatabaseDetailsView");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));
  backend_.drop(kDelete);
  // The reload is part of the awaited task, so the second request can be counted below without
  // another wait.
  awaitTask(view->controller()->deletPost("1"));
  EXPECT_EQ(snackMessage(), "No internet connection. Please check your connection and try again.");
  EXPECT_EQ(backend_.requestsTo(kDataById).size(), 2);
  EXPECT_FALSE(navigator_->isDialogOnTop()) << "no success dialog";
}

TEST_F(LoadsTest, DeleteAnsweredAfterTheGridWentSaysNothing) {
  backend_.answerJson(kDataById, successWith({reportRow(1, "Dr. Beta", 7)}));
  auto* view = open<DatabaseDetailsView>("/DatabaseDetailsView");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));
  backend_.answer(kDelete, {.body = R"({"status":"success"})", .delayMs = 300});
  // Started without waiting for it, so that the test can leave the screen while the answer is
  // still on its way.
  detach(view->controller()->deletPost("1"));
  // The request must have reached the backend before the grid goes; otherwise the test would not
  // cover an answer that comes too late.
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kDelete).size() == 1; }));
  navigator_->replaceAll("/home");
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  runFor(100);
  EXPECT_EQ(navigator_->currentRoute(), "/home");
  EXPECT_FALSE(navigator_->isDialogOnTop()) << "no success dialog over another screen";
}

TEST_F(LoadsTest, DeleteRefusedShowsNothingAndDoesNotReload) {
  backend_.answerJson(kDataById, successWith({reportRow(1, "Dr. Beta", 7)}));
  auto* view = open<DatabaseDetailsView>("/DatabaseDetailsView");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));
  backend_.answerJson(kDelete, QJsonObject{{"status", "fail"}});
  // A refusal by the server reaches the caller as an exception, unlike a lost connection, which
  // ends in a snackbar and a reload.
  EXPECT_THROW(awaitTask(view->controller()->deletPost("1")), RequestError);
  runFor(100);
  EXPECT_EQ(backend_.requestsTo(kDataById).size(), 1);
  EXPECT_FALSE(navigator_->isDialogOnTop());
  EXPECT_EQ(snackMessage(), "");
}

TEST_F(LoadsTest, NoClosesTheQuestionAndTheSnackbar) {
  backend_.answerJson(kDataById, successWith({reportRow(1, "Dr. Beta", 7)}));
  auto* view = open<DatabaseDetailsView>("/DatabaseDetailsView");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));
  // Puts up an unrelated message first, to show that closing the question takes it away too.
  snackException("Earlier failure");
  ASSERT_TRUE(OverlayHost::instance().showing());
  view->controller()->confirmDelete(*view->controller()->table, 0);
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  // The button named dialogOk is the one labelled No, so this click declines the delete.
  QTest::mouseClick(navigator_->topPage()->findChild<QPushButton*>("dialogOk"), Qt::LeftButton);
  EXPECT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  EXPECT_FALSE(OverlayHost::instance().hasSnackbar());
  // Without a confirmation no delete request may leave the app.
  EXPECT_TRUE(backend_.requestsTo(kDelete).isEmpty());
}

}  // namespace
