// The leave list: the status of each pair of decisions, the grid of each
// role, and what a row that cannot be read does.
#include <QJsonDocument>
#include <QTableView>

#include "control/vacation/vacation_viewcon.h"
#include "grid_taps.h"
#include "model/function/handling_widget.h"
#include "model/vacation/decision_status.h"
#include "team_fixture.h"
#include "view/vacation/vacation_view.h"
#include "widgets/data_grid.h"
#include "widgets/data_grid_model.h"

namespace {

// The user id and the timestamp follow from the id: 3 gives user 23 and 2025-03-03. The day has
// room for one digit, so ids must stay within 1 to 9.
QJsonObject leaveRow(int id,
                     const QString& name,
                     int days,
                     const QString& first = "Pending",
                     const QString& second = "Pending") {
  return QJsonObject{{"vacation_id", id},
                     {"usersname", name},
                     {"vacation_days", days},
                     {"vacation_reason", "Ordinary leave"},
                     {"vacation_from", "2025-3-7"},
                     {"vacation_to", "2025-03-09"},
                     {"user_zone", "البصرة"},
                     {"usersid", 20 + id},
                     {"vacation_timestamp", QString("2025-03-0%1 09:00:00").arg(id)},
                     {"vacation_first", first},
                     {"vacation_second", second}};
}

// The two decision texts as the server stores them, the leader's first, and the mark they give
// together.
struct MarkCase {
  const char* first;
  const char* second;
  DecisionStatus mark;
};

// A refusal at either level wins, even over a final approval. After that an approval at the second
// level decides, even if the first is still pending; an approval at the first alone waits for the
// final decision. Only the leading verb counts: "Approved By - Refaat Refused" is an approval,
// although the name ends in "Refused".
TEST(LeaveStatusMark, FirstRuleThatHoldsDecides) {
  const MarkCase cases[] = {
      {"Pending", "Pending", DecisionStatus::pending},
      {"Approved By - Layla Karim", "Pending", DecisionStatus::waitingForFinal},
      {"Approved By - Layla Karim", "Approved By - Sara Nouri", DecisionStatus::approved},
      {"Pending", "Approved By - Sara Nouri", DecisionStatus::approved},
      {"Pending", "Refused By - Sara Nouri", DecisionStatus::refused},
      {"Refused By - Layla Karim", "Pending", DecisionStatus::refused},
      {"Refused By - Layla Karim", "Approved By - Sara Nouri", DecisionStatus::refused},
      {"Approved By - Layla Karim", "Refused By - Sara Nouri", DecisionStatus::refused},
      // A refusal is read by its verb, whatever the letter case of "By":
      // never "Approved"; a first level that is neither pending, approved
      // nor refused falls through to approved.
      {"Refused by - Ali", "Pending", DecisionStatus::refused},
      {"Pending", "refused by - Ali", DecisionStatus::refused},
      {"Refused", "Pending", DecisionStatus::refused},
      {"Approved by - Ali", "Pending", DecisionStatus::waitingForFinal},
      {"Approved By - Refaat Refused", "Pending", DecisionStatus::waitingForFinal},
      {"", "Pending", DecisionStatus::approved},
  };
  for (const MarkCase& c : cases) {
    EXPECT_EQ(decisionStatusOf(c.first, c.second), c.mark) << c.first << " / " << c.second;
  }
}

// The tests that do not sign in run as the fixture's representative, so they put their rows on
// kOwn.
class LeaveListTest : public TeamTest {
 protected:
  static constexpr const char* kOwn = "/API/vacation/vacationview.php";
  static constexpr const char* kZones = "/API/vacation/vacationviewadmin.php";
  // Used for H.R.; despite the endpoint's name, no zone is sent to it.
  static constexpr const char* kCompany = "/API/vacation/vacation_view_by_zone.php";

  // Waits for the load to end in any way, not for success, because some tests expect a failure.
  // The caller checks which it was.
  VacationView* openList() {
    auto* view = open<VacationView>("/vacationview");
    EXPECT_TRUE(runUntil([&] { return view->body()->statusRequest() != StatusRequest::loading; }));
    return view;
  }
  // Reads the source, so the texts come in the order they were loaded and hidden columns can be
  // read as well. For the order after sorting, shownCells is used.
  static QStringList column(const DataGrid* grid, const char* name) {
    QStringList texts;
    const int at = grid->source()->columnIndex(name);
    for (int row = 0; row < grid->source()->rowCount(); ++row) {
      texts << grid->source()->text(row, at);
    }
    return texts;
  }
};

// The role decides both the endpoint and the filter: a representative sends the own user id, a
// leader the zones joined by commas, and H.R. only the database.
TEST_F(LeaveListTest, EachRoleAsksForItsOwnList) {
  struct RoleCase {
    TeamMember member;
    const char* endpoint;
    const char* body;
  };
  const RoleCase cases[] = {
      {kRepresentative, kOwn, "dbName=DemoPharma&userID=15"},
      {kLeader, kZones, "dbName=DemoPharma&zone=البصرة,النجف"},
      {kHumanResources, kCompany, "dbName=DemoPharma"},
  };
  for (const RoleCase& c : cases) {
    backend_.clearRequests();
    signInAs(c.member);
    backend_.answerJson(c.endpoint, answerOf(QJsonArray{leaveRow(1, "Ali Hassan", 2)}));
    VacationView* view = openList();
    // Comparing the whole list also shows that opening the page asks just once.
    EXPECT_EQ(bodiesTo(c.endpoint), QStringList{c.body}) << c.member.rule;
    EXPECT_EQ(view->grid()->source()->rowCount(), 1);
    // The page is left before the next member signs in, so each role gets a newly opened one.
    navigator_->replaceAll("/home");
    ASSERT_TRUE(settled());
  }
}

TEST_F(LeaveListTest, GridShowsMarksColoursSummaryAndHidesIdentifiers) {
  signInAs(kHumanResources);
  backend_.answerJson(
      kCompany,
      answerOf(QJsonArray{
          leaveRow(1, "Ali Hassan", 2), leaveRow(2, "Zainab Ali", 3, "Approved By - Layla Karim"),
          leaveRow(3, "Omar Saleh", 4, "Approved By - Layla Karim", "Approved By - Sara Nouri"),
          leaveRow(4, "Huda Jaber", 1, "Refused By - Layla Karim"),
          leaveRow(5, "Ali Hassan", 1, "Refused by - Ali")}));
  VacationView* view = openList();
  ASSERT_EQ(view->body()->statusRequest(), StatusRequest::success);
  DataGrid* grid = view->grid();
  EXPECT_EQ(column(grid, "status"),
            (QStringList{"Pending", "Waiting for final decision", "Approved", "Refused", "Refused"}));
  // The summary adds up the days, not the rows: 2 + 3 + 4 + 1 + 1 = 11 for five requests. The
  // closing space is part of the text.
  EXPECT_EQ(grid->summaryText(0), "Total vacations : 11 ");
  QTableView* table = grid->tableView();
  // These columns are hidden in the table but still exist in the source, where they are found by
  // name.
  for (const char* hidden : {"userID", "zone", "id"}) {
    EXPECT_TRUE(table->isColumnHidden(grid->source()->columnIndex(hidden))) << hidden;
  }
  EXPECT_EQ(table->columnWidth(grid->source()->columnIndex("status")), 100);
  const int status = grid->source()->columnIndex("status");
  // The mark is drawn through the decoration role, apart from the cell's text, so the text check
  // above does not cover it.
  for (int row = 0; row < 5; ++row) {
    EXPECT_TRUE(table->model()->index(row, status).data(Qt::DecorationRole).isValid()) << row;
  }
  // Decision cells: bold; red for "Pending" and refusals, green for approvals.
  const int first = grid->source()->columnIndex("first");
  const int second = grid->source()->columnIndex("second");
  // Asks the table's own model, as the colour is a matter of the view's roles. The result includes
  // alpha, which is why the constants below start with FF for opaque.
  const auto colour = [&](int row, int col) {
    return table->model()->index(row, col).data(Qt::ForegroundRole).value<QColor>().rgba();
  };
  const QRgb red = 0xFFF44336;
  const QRgb green = 0xFF4CAF50;
  EXPECT_EQ(colour(0, first), red);
  EXPECT_EQ(colour(1, first), green);
  // Each decision cell is coloured by its own text: in this row the first is approved and green
  // while the second is pending and red.
  EXPECT_EQ(colour(1, second), red);
  EXPECT_EQ(colour(2, second), green);
  EXPECT_EQ(colour(3, first), red);
  // "Refused by" with a small "b" is coloured as a refusal too, in line with its mark.
  EXPECT_EQ(colour(4, first), red);
  // Bold is a role of the grid's own model, not read from a font.
  EXPECT_TRUE(table->model()->index(2, second).data(DataGridModel::kBoldRole).toBool());
}

// No requests is a valid answer, not a failure: the grid stays, with no rows and a sum of 0.
TEST_F(LeaveListTest, EmptyListShowsTheGridWithItsSummary) {
  backend_.answerJson(kOwn, answerOf(QJsonArray{}));
  VacationView* view = openList();
  EXPECT_EQ(view->body()->statusRequest(), StatusRequest::success);
  EXPECT_EQ(view->grid()->source()->rowCount(), 0);
  EXPECT_EQ(view->grid()->summaryText(0), "Total vacations : 0 ");
}

// One unreadable row fails the whole list, even next to a good one, so the user never sees a list
// that silently lacks a request.
TEST_F(LeaveListTest, UnreadableRowsAndRefusalsEndInFail) {
  QJsonObject noDays = leaveRow(2, "Zainab Ali", 3);
  noDays.remove("vacation_days");
  QJsonObject textDays = leaveRow(3, "Omar Saleh", 3);
  // The days must be a JSON number; the text "3" is not converted.
  textDays["vacation_days"] = "3";
  // In order: a missing field after a readable row, days given as text, a refusal with an empty
  // list, and an object where the list should be.
  const QJsonObject answers[] = {
      answerOf(QJsonArray{leaveRow(1, "Ali Hassan", 2), noDays}),
      answerOf(QJsonArray{textDays}),
      answerOf(QJsonArray{}, "fail"),
      answerOf(QJsonObject{{"rows", 1}}),
  };
  for (const QJsonObject& answer : answers) {
    backend_.answerJson(kOwn, answer);
    VacationView* view = openList();
    // The "fail" with an empty list ends here as well, while a "success" with the same list shows
    // an empty grid.
    EXPECT_EQ(view->body()->statusRequest(), StatusRequest::fail)
        << QJsonDocument(answer).toJson().toStdString();
    navigator_->replaceAll("/home");
    ASSERT_TRUE(settled());
  }
}

// As text the values would sort as 1, 10, 2, 7; the expected order 1, 2, 7, 10 needs them compared
// as numbers.
TEST_F(LeaveListTest, DurationsSortAsNumbersBothWays) {
  backend_.answerJson(
      kOwn, answerOf(QJsonArray{leaveRow(1, "Ali Hassan", 7), leaveRow(2, "Zainab Ali", 10),
                                leaveRow(3, "Omar Saleh", 1), leaveRow(4, "Huda Jaber", 2)}));
  DataGrid* grid = openList()->grid();

  const int days = grid->source()->columnIndex("days");
  tapGridHeader(grid, days);
  EXPECT_EQ(shownCells(grid, "days"), (QStringList{"1", "2", "7", "10"}));
  // A second tap on the same header reverses the order.
  tapGridHeader(grid, days);
  EXPECT_EQ(shownCells(grid, "days"), (QStringList{"10", "7", "2", "1"}));
}

}  // namespace
