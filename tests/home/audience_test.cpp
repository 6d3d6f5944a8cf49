// Which announcements a user sees: the audience pieces of `ann_for`.
#include <gtest/gtest.h>

#include "model/home/announcement_audience.h"
#include "services/preferences.h"
#include "temp_home.h"

namespace {

// Checks the rule that decides whether an announcement is shown to a user. Each table row pairs a
// raw `ann_for` string with the expected verdict; the first test stores one user's preferences,
// builds a reader from them and runs the whole table against it. The second test builds its reader
// from preferences nobody filled in, to show that blank pieces do not match blank user values.
struct AudienceCase {
  const char* name;
  const char* annFor;
  bool shown;
};

// User 15, rule "2", hours 7, in two zones; the rule and the hour are no
// audience of their own.
const AudienceCase kCases[] = {
    {"its author", "15, Medical Rep.", true},
    {"the author alone", "15", true},
    {"to everyone", "9, All", true},
    {"to the first zone", "9, البصرة", true},
    {"to the second zone", "9, النجف", true},
    {"to another zone", "9, بغداد /الكرخ", false},
    {"to the position", "9, H.R.", true},
    {"to the user by name", "9, Sara Nouri", true},
    {"to the user by id", "9, 15", true},
    {"among other names", "9, Omar Saleh, Sara Nouri", true},
    {"by author 2, the user's rule", "2, Medical Rep.", false},
    {"to entry 7, the user's hour", "9, 7", false},
    {"to entry 2, the user's rule", "9, 2", false},
    {"to the company name", "9, DemoPharma", false},
    {"a single piece that is an audience", "All", true},
    {"a single piece that is no audience", "9", false},
    {"absent", "", false},
    {"empty pieces", "9, , ,", false},
    {"spaces around the pieces", "  9 ,   Sara Nouri  ", true},
    {"spaces around the author", " 15 ,x", true},
    {"case differs", "9, all", false},
    {"a piece that only contains the name", "9, Sara Nouri Jr", false},
};

TEST(Audience, PiecesOfAnnFor) {
  TempHome home;
  auto prefs = Preferences::open(home.path() + "/prefs.json");
  prefs->setString("id", "15");
  prefs->setString("username", "Sara Nouri");
  prefs->setString("position", "H.R.");
  prefs->setString("zone", "البصرة, النجف");
  prefs->setString("rule", "2");
  prefs->setString("company", "DemoPharma");
  prefs->setInt("hours", 7);
  const AnnouncementReader reader = AnnouncementReader::fromPreferences(*prefs);
  // The stored zone is one string, split at the comma with the space after it dropped, so this
  // user belongs to both zones.
  EXPECT_EQ(reader.zones, (QStringList{"البصرة", "النجف"}));
  for (const AudienceCase& c : kCases) {
    // The table holds Arabic zone names, so the bytes are decoded as UTF-8. The row's name tells
    // which one failed, as the loop goes on after a failure.
    EXPECT_EQ(isAnnouncementFor(QString::fromUtf8(c.annFor), reader), c.shown) << c.name;
  }
}

TEST(Audience, AUserWithoutIdentifierIsNoAuthor) {
  TempHome home;
  auto prefs = Preferences::open(home.path() + "/prefs.json");
  const AnnouncementReader nobody = AnnouncementReader::fromPreferences(*prefs);
  EXPECT_FALSE(isAnnouncementFor(", Medical Rep.", nobody)) << "an empty id is no author";
  EXPECT_TRUE(isAnnouncementFor(", All", nobody));
  EXPECT_TRUE(isAnnouncementFor("3, All", nobody));
  // Neither an empty string nor a lone comma names anyone, even for a user without stored values.
  EXPECT_FALSE(isAnnouncementFor("", nobody));
  EXPECT_FALSE(isAnnouncementFor(",", nobody));
}

}  // namespace
