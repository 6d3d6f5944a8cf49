/*
 * Decides which feature tiles a user sees, where each leads and in what order. homeTiles first
 * reduces the raw rule to "0", "1" or "2", then appends tiles one by one, so the order of the
 * calls is the order on screen. Position, company and rule each add tiles, and byRule picks the
 * route where the screen depends on the role.
 */
#include "model/home/home_tiles.h"

namespace {

using Section = HomeTile::Section;
using Navigation = HomeTile::Navigation;
using Style = TileIcon::Style;

// Both spellings are matched exactly; another case or a trailing space does not count.
bool isMsl(const QString& position) {
  return position == QLatin1String("MSL") || position == QLatin1String("MSL Junior");
}

HomeTile tile(Section section,
              const char* title,
              Style style,
              char32_t code,
              const QString& route,
              Navigation navigation) {
  return {section, QString::fromLatin1(title), {style, code}, route, navigation};
}

// The route of a tile whose screen depends on the role.
QString byRule(const QString& rule, const char* one, const char* two, const char* other) {
  if (rule == QLatin1String("1")) {
    return QString::fromLatin1(one);
  }
  if (rule == QLatin1String("2")) {
    return QString::fromLatin1(two);
  }
  return QString::fromLatin1(other);
}

}  // namespace

// Compares without trimming, so " 1" also falls back to "0".
QString effectiveRule(const QString& rule) {
  if (rule == QLatin1String("1") || rule == QLatin1String("2")) {
    return rule;
  }
  return QStringLiteral("0");
}

// A user with rule "0", another company and no MSL position gets 11 tiles: 6 services and 5 on the
// dashboard. A higher role adds 2, an MSL position 1 and the drug-store company 1, so 15 is the
// largest list.
QList<HomeTile> homeTiles(const QString& rawRule, const QString& position, const QString& company) {
  const QString rule = effectiveRule(rawRule);
  const bool higherRole = rule != QLatin1String("0");
  QList<HomeTile> tiles;
  auto add = [&tiles](HomeTile each) { tiles.append(std::move(each)); };

  // Depends on the position alone. An MSL user with a higher role therefore gets this tile and the
  // dashboard tile of the same title, which differ in icon and navigation.
  if (isMsl(position)) {
    add(tile(Section::services, "MSL Dashboard", Style::solid, 0xF044, "/MSLDashboard",
             Navigation::replaceAll));
  }
  add(tile(Section::services, "Database", Style::solid, 0xF1C0,
           byRule(rule, "/DatabaseByNameView", "/DatabaseByZoneView", "/DatabaseDetailsView"),
           Navigation::push));
  // Only rule "2" opens "/survey"; "1" and "0" share the other route.
  add(tile(Section::services, "Survey", Style::solid, 0xF682,
           byRule(rule, "/SurveyRegionAdminView", "/survey", "/SurveyRegionAdminView"),
           Navigation::replaceAll));
  add(tile(Section::services, "Plan", Style::solid, 0xF784, "/PlanStartView2",
           Navigation::replaceAll));
  add(tile(Section::services, "Needs Request", Style::solid, 0xF4C4, "/NeedsRequsetView",
           Navigation::replaceAll));
  add(tile(Section::services, "Vacation", Style::solid, 0xE555, "/vacationview",
           Navigation::replaceAll));
  add(tile(Section::services, "Feedback", Style::solid, 0xF27A, "/FeedbackStart",
           Navigation::replaceAll));

  add(tile(Section::dashboard, "Analysis", Style::regular, 0xF080,
           byRule(rule, "/AnalysisByName", "/AnalysisByZoneView", "/AnalysisDetailsView"),
           Navigation::push));
  if (higherRole) {
    add(tile(Section::dashboard, "MSL Dashboard", Style::solid, 0xE16D, "/MSLDashboard",
             Navigation::push));
  }
  add(tile(Section::dashboard, "Gallery", Style::solid, 0xF56E, "/gallerybycategories",
           Navigation::replaceAll));
  add(tile(Section::dashboard, "ToDo", Style::solid, 0xF249, "/TaskAndNotesView",
           Navigation::push));
  // The comparison respects case, so the company text must be exactly the lower-case constant.
  if (company == QLatin1String(kTalvor)) {
    add(tile(Section::dashboard, "Drug Store", Style::solid, 0xF570, "/DrugStoreHome",
             Navigation::replaceAll));
  }
  add(tile(Section::dashboard, "Product", Style::brands, 0xF288, "/items", Navigation::replaceAll));
  add(tile(Section::dashboard, "Family", Style::solid, 0xE533, "/family", Navigation::replaceAll));
  // Rule "0" never gets here, so the third route given to byRule is not used; "1" and "2" take the
  // first two.
  if (higherRole) {
    add(tile(Section::dashboard, "Users Management", Style::solid, 0xF0AE,
             byRule(rule, "/MiniDashbordView", "/DashbordView", "/DashbordView"),
             Navigation::replaceAll));
  }
  return tiles;
}
