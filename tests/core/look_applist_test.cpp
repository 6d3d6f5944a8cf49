/*
 * Pins the fixed lists and ordered maps of AppList: their sizes, the order of some entries, the
 * exact spelling of Arabic ones, and what lookups give for known and unknown keys. The tests only
 * read static accessors and share no state, so they can run in any order. Arabic texts are
 * compared as code points, because different letters can look alike on screen.
 */
#include <gtest/gtest.h>

#include "model/list/applist.h"

namespace {

// The code points of a text, for comparing Arabic spellings exactly.
std::vector<char32_t> points(const QString& text) {
  std::vector<char32_t> result;
  // toUcs4 gives one 32-bit value for each code point, so alif with hamza (0x623) and plain alif
  // (0x627) compare as different.
  for (char32_t c : text.toUcs4()) {
    result.push_back(c);
  }
  return result;
}

TEST(LookAppList, Counts) {
  const std::pair<const QStringList*, int> lists[] = {
      {&AppList::zonesList(), 19},      {&AppList::positionList(), 8},
      {&AppList::annoucementType(), 5}, {&AppList::activityTypeList(), 2},
      {&AppList::trainingType(), 2},    {&AppList::feedbackCategory(), 13},
      {&AppList::categoryList(), 30},   {&AppList::yearsList(), 7},
      {&AppList::quartileList(), 4},    {&AppList::responseList(), 4},
      {&AppList::vistedList(), 6},      {&AppList::needsList(), 6},
      {&AppList::drStatus(), 6},        {&AppList::dayOff(), 7},
      {&AppList::exists(), 3},          {&AppList::specialityList(), 41},
      {&AppList::classList(), 7},       {&AppList::vacationReasonList(), 5},
  };
  for (const auto& [list, count] : lists) {
    // value(0) gives an empty text for an empty list, where at(0) would be out of range, so a
    // wrong count is still reported.
    EXPECT_EQ(list->size(), count) << list->value(0).toStdString();
  }
  EXPECT_EQ(AppList::annoucementForWhom().size(), 4);
  EXPECT_EQ(AppList::translatedZones().size(), AppList::zonesList().size() + 1);
  // The first 19 keys are the zones in the same order; the one key beyond them comes last.
  EXPECT_EQ(AppList::translatedZones().keys().mid(0, 19), AppList::zonesList());
}

TEST(LookAppList, ArabicEntriesByCodePoint) {
  // "بغداد /الرصافة": a space before the slash, none after it.
  EXPECT_EQ(points(AppList::zonesList().at(0)),
            (std::vector<char32_t>{0x628, 0x63A, 0x62F, 0x627, 0x62F, 0x20, 0x2F, 0x627, 0x644,
                                   0x631, 0x635, 0x627, 0x641, 0x629}));
  // "أربيل" begins with alif with hamza above.
  EXPECT_EQ(points(AppList::zonesList().at(4)),
            (std::vector<char32_t>{0x623, 0x631, 0x628, 0x64A, 0x644}));
  // The weekdays "الاحد", "الاثنين" and "الاربعاء" use a plain alif.
  EXPECT_EQ(points(AppList::dayOff().at(2)),
            (std::vector<char32_t>{0x627, 0x644, 0x627, 0x62D, 0x62F}));
  EXPECT_EQ(points(AppList::dayOff().at(3)),
            (std::vector<char32_t>{0x627, 0x644, 0x627, 0x62B, 0x646, 0x64A, 0x646}));
  EXPECT_EQ(points(AppList::dayOff().at(5)),
            (std::vector<char32_t>{0x627, 0x644, 0x627, 0x631, 0x628, 0x639, 0x627, 0x621}));
  // The last letter is teh marbuta, 0x629; a heh, 0x647, looks much the same but would not match.
  EXPECT_EQ(points(AppList::dayOff().at(0)),
            (std::vector<char32_t>{0x627, 0x644, 0x62C, 0x645, 0x639, 0x629}));
}

TEST(LookAppList, TopicNamesOfTheZones) {
  const OrderedTextMap& topics = AppList::translatedZones();
  EXPECT_EQ(topics.value(AppList::zonesList().at(0)), "BaghdadAlRusafa");
  EXPECT_EQ(topics.value(AppList::zonesList().at(18)), "Karbala");
  // The escapes spell "العراق", fixed here without regard to how an editor shows right-to-left
  // text.
  EXPECT_EQ(topics.value(u"\u0627\u0644\u0639\u0631\u0627\u0642"_qs), "Iraq");
  // Other spacing around the slash is not a key.
  EXPECT_EQ(
      topics.value(u"\u0628\u063A\u062F\u0627\u062F/\u0627\u0644\u0631\u0635\u0627\u0641\u0629"_qs),
      std::nullopt);
  // The order counts: sorted keys would put "To Name" before "To Zone".
  EXPECT_EQ(AppList::annoucementForWhom().keys(),
            (QStringList{"All", "To Zone", "To Position", "To Name"}));
  EXPECT_EQ(AppList::annoucementForWhom().value("To Name"), "4");
}

TEST(LookAppList, SpellingsThatDifferOnPurpose) {
  // contains is case-sensitive by default, so "Team leader" here and "Team Leader" below are
  // different entries, and a value taken from one list need not be found in the other.
  EXPECT_TRUE(AppList::needsList().contains("Team leader"));
  EXPECT_TRUE(AppList::vistedList().contains("Team Leader"));
  EXPECT_EQ(AppList::vacationReasonList().last(), "Sick Leave");
  EXPECT_TRUE(AppList::categoryList().contains("Oncology"));
  EXPECT_TRUE(AppList::specialityList().contains("Oncology"));
  EXPECT_EQ(AppList::drStatusDescription("Trial"),
            "Trial: Doctors who are using the product on a trial basis.");
  // An unknown status gives this fixed sentence, not an empty text.
  EXPECT_EQ(AppList::drStatusDescription("Other"), "No description available.");
}

}  // namespace
