// Choosers of a crowded company end to end: the sandbox adds 5,000
// colleagues and pharmacies (--crowd), the MSL assessment's representative
// chooser and the invoice form's pharmacy chooser open with every row,
// scrolled too, with few widgets; pictures in both themes, open and
// scrolled, and of the leave leaders, the drug stores and the representatives
// with chosen rows ticked.
#include "crowd_session.h"

namespace {

class LongChoosersE2e : public CrowdTest {
 protected:
  // Closes the chooser's list and waits until it has gone.
  static void shut(App& app, const QString& field) {
    EXPECT_EQ(app.reply("dropshut " + field, "shut "), field);
    EXPECT_TRUE(app.settle());
  }

  // "listed <field> <rows> widgets <count>": the rows and the widgets.
  static std::pair<int, int> listed(App& app, const QString& field) {
    const QString reply = app.reply("dropopen " + field, "listed " + field + " ");
    return {reply.section(' ', 0, 0).toInt(), reply.section(' ', 2, 2).toInt()};
  }

  // Opens the chooser in each theme, pictures it open and scrolled, and
  // checks that it lists at least `rows` with few widgets however far it
  // scrolls.
  static void pictureLongList(App& app, const QString& field, int rows, const QString& name) {
    for (const QString theme : {"light", "dark"}) {
      SCOPED_TRACE(theme.toStdString());
      setTheme(app, theme);
      const auto [count, widgets] = listed(app, field);
      EXPECT_GE(count, rows);
      EXPECT_TRUE(app.settle());
      EXPECT_TRUE(app.grab(name + "_open_" + theme + ".png"));
      for (const char* fraction : {"0.5", "1"}) {
        const QString scrolled =
            app.reply(QStringLiteral("dropscroll %1 %2").arg(field, fraction), "dropscrolled ");
        EXPECT_LT(scrolled.section(" widgets ", 1).toInt(), widgets + 300)
            << scrolled.toStdString();
      }
      EXPECT_TRUE(app.settle());
      EXPECT_TRUE(app.grab(name + "_scrolled_" + theme + ".png"));
      shut(app, field);
    }
    setTheme(app, "light");
  }

  // The chooser open in each theme with its chosen rows, searched for
  // `search` first where they lie further down.
  static void pictureChosen(App& app,
                            const QString& field,
                            const QString& name,
                            const QString& search = {}) {
    for (const QString theme : {"light", "dark"}) {
      setTheme(app, theme);
      EXPECT_GT(listed(app, field).first, 0);
      if (!search.isEmpty()) {
        EXPECT_GT(
            app.reply("dropsearch " + field + " " + search, "dropfound " + field + " ").toInt(), 0);
      }
      EXPECT_TRUE(app.settle());
      EXPECT_TRUE(app.grab(name + "_chosen_" + theme + ".png"));
      shut(app, field);
    }
    setTheme(app, "light");
  }

  QTemporaryDir mslHome_;
  QTemporaryDir drugHome_;
  QTemporaryDir repHome_;
};

TEST_F(LongChoosersE2e, RepresentativesPharmaciesAndLeadersOfACrowdedCompany) {
  ASSERT_TRUE(crowd_.ok()) << "the crowded sandbox did not start";

  auto msl = signedIn(mslHome_, "msl@kestalon.demo", "DemoMsl-2026");
  ASSERT_TRUE(leadsTo(*msl, "click tile:Services:MSL Dashboard", "/MSLDashboard"));
  ASSERT_TRUE(leadsTo(*msl, "tap Assessment", "/AssessmentDetailsView"));
  ASSERT_TRUE(leadsTo(*msl, "click addAssessment", "/AssessmentFormView"));
  pictureLongList(*msl, "medRep", kCrowd, "long_chooser_representatives");
  EXPECT_EQ(msl->reply("droppick medRep Huda Jabbar 2", "picked "), "medRep Huda Jabbar 2");
  pictureChosen(*msl, "medRep", "long_chooser_representatives", "Huda Jabbar 2");
  EXPECT_EQ(msl->quit(), 0);

  auto drug = signedIn(drugHome_, "talvor@kestalon.demo", "DemoTalvor-2026");
  ASSERT_TRUE(leadsTo(*drug, "tap tile:Dashboard:Drug Store", "/DrugStoreHome"));
  ASSERT_TRUE(leadsTo(*drug, "tap Upload Invoice", "/DrugStoreFormView"));
  pictureLongList(*drug, "pharmacy", kCrowd, "long_chooser_pharmacies");
  drug->send("reveal drugStores");
  ASSERT_GE(listed(*drug, "drugStores").first, 2);
  EXPECT_EQ(drug->reply("droprow drugStores 0", "droppressed "), "drugStores 0");
  EXPECT_EQ(drug->reply("droprow drugStores 1", "droppressed "), "drugStores 1");
  shut(*drug, "drugStores");
  pictureChosen(*drug, "drugStores", "long_chooser_drug_stores");
  EXPECT_EQ(drug->quit(), 0);

  auto rep = signedIn(repHome_, "rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*rep, "tap Vacation", "/vacationview"));
  ASSERT_TRUE(loaded(*rep));
  ASSERT_TRUE(leadsTo(*rep, "click addVacation", "/vacationinsert"));
  EXPECT_GE(listed(*rep, "vacationLeaders").first, kCrowd / 10);
  EXPECT_EQ(rep->reply("droprow vacationLeaders 0", "droppressed "), "vacationLeaders 0");
  EXPECT_EQ(rep->reply("droprow vacationLeaders 2", "droppressed "), "vacationLeaders 2");
  shut(*rep, "vacationLeaders");
  pictureChosen(*rep, "vacationLeaders", "long_chooser_leave_leaders");
  EXPECT_EQ(rep->quit(), 0);
}

}  // namespace
