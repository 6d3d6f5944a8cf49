// The Home tab's tiles as a function of rule, position and company.
#include <gtest/gtest.h>

#include <QStringList>

#include "model/home/home_tiles.h"

namespace {

// "Title=route" with "+" for push and "*" for replace all, in the order shown.
QStringList describe(const QList<HomeTile>& tiles, HomeTile::Section section) {
  QStringList shown;
  for (const HomeTile& tile : tiles) {
    if (tile.section == section) {
      shown << tile.title + (tile.navigation == HomeTile::Navigation::push ? "+" : "*") +
                   tile.route;
    }
  }
  return shown;
}

// The expected tiles of a role ("0", "1" or "2"), built from the tile table.
QStringList expectedServices(const QString& role, bool msl) {
  QStringList tiles;
  // In this section the tile depends on the position, comes first and replaces all routes.
  if (msl) {
    tiles << "MSL Dashboard*/MSLDashboard";
  }
  // Database has a route of its own for each role, while Survey only separates role "2" from the
  // other two.
  tiles << (role == "1"   ? "Database+/DatabaseByNameView"
            : role == "2" ? "Database+/DatabaseByZoneView"
                          : "Database+/DatabaseDetailsView")
        << (role == "2" ? "Survey*/survey" : "Survey*/SurveyRegionAdminView")
        << "Plan*/PlanStartView2"
        << "Needs Request*/NeedsRequsetView"
        << "Vacation*/vacationview"
        << "Feedback*/FeedbackStart";
  return tiles;
}

QStringList expectedDashboard(const QString& role, bool talvor) {
  QStringList tiles;
  tiles << (role == "1"   ? "Analysis+/AnalysisByName"
            : role == "2" ? "Analysis+/AnalysisByZoneView"
                          : "Analysis+/AnalysisDetailsView");
  // In this section the tile depends on the role and is pushed. Someone with role "1" and the
  // position "MSL" therefore has it in both sections.
  if (role != "0") {
    tiles << "MSL Dashboard+/MSLDashboard";
  }
  tiles << "Gallery*/gallerybycategories"
        << "ToDo+/TaskAndNotesView";
  if (talvor) {
    tiles << "Drug Store*/DrugStoreHome";
  }
  tiles << "Product*/items"
        << "Family*/family";
  // Both higher roles get this last tile under the same title, but each with its own route.
  if (role != "0") {
    tiles << (role == "1" ? "Users Management*/MiniDashbordView"
                          : "Users Management*/DashbordView");
  }
  return tiles;
}

struct RuleCase {
  const char* stored;  // the preference as text; "<absent>" is how an absent one reads
  const char* role;    // the role whose tiles it gets
};

// Only "1" and "2" are higher roles: everything else fails closed to "0".
const RuleCase kRules[] = {{"0", "0"},    {"1", "1"}, {"2", "2"},  {"", "0"},
                           {"null", "0"}, {"3", "0"}, {" 2", "0"}, {"02", "0"}};

TEST(HomeTiles, EveryRulePositionAndCompany) {
  // Eight rules, four positions and two companies make 64 combinations, each compared with both
  // sections in full. The trace names the combination that fails.
  for (const RuleCase& rule : kRules) {
    for (const char* position : {"Medical Rep.", "MSL", "MSL Junior", "Supervisor"}) {
      for (const char* company : {"talvor", "DemoPharma"}) {
        SCOPED_TRACE(
            QString("rule '%1', %2, %3").arg(rule.stored, position, company).toStdString());
        const auto tiles = homeTiles(rule.stored, position, company);
        // The prefix is enough for the four positions used here. That the real comparison is
        // exact, letter case included, is checked by the next test.
        const bool msl = QString(position).startsWith("MSL");
        const bool talvor = QString(company) == "talvor";
        EXPECT_EQ(describe(tiles, HomeTile::Section::services), expectedServices(rule.role, msl));
        EXPECT_EQ(describe(tiles, HomeTile::Section::dashboard),
                  expectedDashboard(rule.role, talvor));
        EXPECT_EQ(effectiveRule(rule.stored), rule.role);
      }
    }
  }
}

TEST(HomeTiles, TheCompanyAndPositionsCompareExactly) {
  // Near misses get nothing extra.
  for (const char* company : {"Talvor", "talvor ", ""}) {
    for (const HomeTile& tile : homeTiles("0", "Medical Rep.", company)) {
      EXPECT_NE(tile.title, "Drug Store") << company;
    }
  }
  for (const char* position : {"msl", "MSL junior", "MSL "}) {
    EXPECT_EQ(describe(homeTiles("0", position, "DemoPharma"), HomeTile::Section::services).first(),
              "Database+/DatabaseDetailsView")
        << position;
  }
  // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
  EXPECT_STREQ(kTalvor, "talvor");
}

TEST(HomeTiles, GlyphsFollowTheTable) {
  // These three values together bring out each optional tile, so the tiles looked up below are all
  // present.
  const auto tiles = homeTiles("1", "MSL", "talvor");
  // Looks up by section and title, since "MSL Dashboard" occurs in both sections with different
  // icons. A missing tile yields a default icon, which shows up as a failed comparison.
  auto iconOf = [&](HomeTile::Section section, const QString& title) {
    for (const HomeTile& tile : tiles) {
      if (tile.section == section && tile.title == title) {
        return tile.icon;
      }
    }
    return TileIcon{};
  };
  using S = TileIcon::Style;
  EXPECT_EQ(iconOf(HomeTile::Section::services, "MSL Dashboard"), (TileIcon{S::solid, 0xF044}));
  EXPECT_EQ(iconOf(HomeTile::Section::dashboard, "MSL Dashboard"), (TileIcon{S::solid, 0xE16D}));
  EXPECT_EQ(iconOf(HomeTile::Section::dashboard, "Analysis"), (TileIcon{S::regular, 0xF080}));
  EXPECT_EQ(iconOf(HomeTile::Section::dashboard, "Product"), (TileIcon{S::brands, 0xF288}));
  EXPECT_EQ(iconOf(HomeTile::Section::dashboard, "Users Management"), (TileIcon{S::solid, 0xF0AE}));
}

}  // namespace
