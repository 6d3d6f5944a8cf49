// The menu rules and the name search of both controllers, and the company
// the list is asked for; no screen.
#include "admin_fixture.h"

namespace {

// Loads each controller over the fixture's fake answers and compares the lists it returns or keeps
// with written-out expectations. The eleven texts below are the full menu in its fixed order, and
// the main test gets each expected menu by taking entries out of it, so order counts as much as
// membership. Later tests run the same searches on both controllers side by side, then look at the
// recorded list requests to see which company and zones were asked for.
const QStringList kAllEntries{"Active",
                              "Deactive",
                              "Upgrade to Team leader",
                              "Upgrade to Supervisor",
                              "Upgrade to MSL",
                              "Upgrade to MSL Junior",
                              "Upgrade to H.R.",
                              "Upgrade to Manager",
                              "Downgrade to M.R.",
                              "Update Zone",
                              "Delete"};

using AdminRulesTest = AdminTest;

TEST_F(AdminRulesTest, MenuOfEveryPositionAndApproval) {
  auto controller = loaded<DashbordCon>(kList);
  // The entry each position takes away; "CRM" and an absent position ("No") none.
  const QList<QPair<QString, QString>> positions{{"Medical Rep.", "Downgrade to M.R."},
                                                 {"Team leader", "Upgrade to Team leader"},
                                                 {"Supervisor", "Upgrade to Supervisor"},
                                                 {"MSL", "Upgrade to MSL"},
                                                 {"MSL Junior", "Upgrade to MSL Junior"},
                                                 {"H.R.", "Upgrade to H.R."},
                                                 {"Manager", "Upgrade to Manager"},
                                                 {"CRM", ""},
                                                 {"No", ""}};
  // An approval of "null" takes neither state away, so both "Active" and "Deactive" stay on offer.
  const QList<QPair<QString, QString>> approvals{{"1", "Active"}, {"0", "Deactive"}, {"null", ""}};
  for (const auto& [position, held] : positions) {
    for (const auto& [approved, state] : approvals) {
      QStringList expected = kAllEntries;
      // No entry is empty, so removing "" leaves the list whole. A "Manager" with approval "0"
      // loses "Upgrade to Manager" and "Deactive" and keeps nine entries of eleven.
      expected.removeAll(held);
      expected.removeAll(state);
      EXPECT_EQ(controller->updateActionListBasedOnJobTitle(position, approved), expected)
          << position.toStdString() << " / " << approved.toStdString();
      // The call must also keep the list it returns, since actionEntries is compared right after
      // it.
      EXPECT_EQ(controller->actionEntries, expected);
    }
  }
  // These two menus are spelled out in full, so the result is also pinned without the removal
  // steps above.
  EXPECT_EQ(controller->updateActionListBasedOnJobTitle("Medical Rep.", "1"),
            QStringList({"Deactive", "Upgrade to Team leader", "Upgrade to Supervisor",
                         "Upgrade to MSL", "Upgrade to MSL Junior", "Upgrade to H.R.",
                         "Upgrade to Manager", "Update Zone", "Delete"}));
  EXPECT_EQ(controller->updateActionListBasedOnJobTitle("Manager", "0"),
            QStringList({"Active", "Upgrade to Team leader", "Upgrade to Supervisor",
                         "Upgrade to MSL", "Upgrade to MSL Junior", "Upgrade to H.R.",
                         "Downgrade to M.R.", "Update Zone", "Delete"}));
}

TEST_F(AdminRulesTest, LeadersMenuHasOnlyTheOtherState) {
  auto controller = loaded<MiniDashbordCon>(kMiniList);
  // Before a user's approval is given, both states are listed.
  EXPECT_EQ(controller->actionEntries, QStringList({"Active", "Deactive"}));
  EXPECT_EQ(controller->updateActionListBasedOnJobTitle("1"), QStringList({"Deactive"}));
  EXPECT_EQ(controller->updateActionListBasedOnJobTitle("0"), QStringList({"Active"}));
  EXPECT_EQ(controller->updateActionListBasedOnJobTitle("null"),
            QStringList({"Active", "Deactive"}));
}

// A user without a name is shown by address in angle brackets, so that a pending row can be told
// apart from a named one in the comparisons.
QStringList names(const QList<DashbordModel>& users) {
  QStringList all;
  for (const DashbordModel& user : users) {
    all << user.usersName.value_or("<" + user.usersEmail.value_or("") + ">");
  }
  return all;
}

TEST_F(AdminRulesTest, SearchFindsNamesOnlyWhateverTheCase) {
  // The texts "ran" and "new" also occur in the pending user's address, which is what shows that
  // only names are searched.
  const QJsonArray rows{rep(1, "Rana Haddad", "Medical Rep.", 1),
                        pending(2, "rana.new@kestalon.demo"), rep(3, "Omar Saleh", "MSL", 1),
                        rep(4, "Lubna ARAN", "Manager", 0)};
  answerList(kList, rows);
  answerList(kMiniList, rows);
  auto full = loaded<DashbordCon>(kList);
  auto mini = loaded<MiniDashbordCon>(kMiniList);
  struct Case {
    const char* text;
    QStringList found;
  };
  // An empty text gives back all four rows, the pending one included. "ran" matches the start of
  // one name and the upper-case surname of another, and "a h" matches across the space.
  const Case cases[] = {
      {"", {"Rana Haddad", "<rana.new@kestalon.demo>", "Omar Saleh", "Lubna ARAN"}},
      {"RANA", {"Rana Haddad"}},
      {"ran", {"Rana Haddad", "Lubna ARAN"}},
      {"a h", {"Rana Haddad"}},
      {"new", {}},  // a pending user's address is never searched
      {"kestalon", {}},
      {"x", {}},
  };
  // The controllers are not loaded again between searches. "ran" finds two users right after
  // "RANA" found one, so a search must start from allUsers and not from the last result.
  for (const Case& each : cases) {
    full->filterData(each.text);
    mini->filterData(each.text);
    EXPECT_EQ(names(full->shownUsers), each.found) << each.text;
    EXPECT_EQ(names(mini->shownUsers), each.found) << each.text;
    EXPECT_EQ(full->allUsers.size(), 4);
  }
}

TEST_F(AdminRulesTest, ListIsAskedForTheCompanyOrNoCompany) {
  // The preference has to go before the controller is created, so that its first load already
  // finds no company.
  prefs().remove("company");
  auto controller = Services::instance().put(std::make_shared<DashbordCon>());
  ASSERT_TRUE(runUntil([&] { return controller->lastLoad != StatusRequest::loading; }));
  EXPECT_EQ(controller->company, "No Company");
  EXPECT_EQ(sentTo(kList), QList<Fields>({{{"dbName", "users"}, {"co", "No Company"}}}));
}

TEST_F(AdminRulesTest, LeadersListIsAskedForThePreferencesZonesAndCompany) {
  auto controller = loaded<MiniDashbordCon>(kMiniList);
  EXPECT_EQ(controller->allUsers.size(), 1);
  awaitTask(controller->getUserData());
  // Both zones travel in one field, joined by a comma without a space.
  EXPECT_EQ(sentTo(kMiniList),
            QList<Fields>({{{"dbName", "users"}, {"zone", "البصرة,النجف"}, {"co", "DemoPharma"}}}));
}

}  // namespace
