// A new user of a large company end to end: the sandbox adds 5,000 colleagues and pharmacies
// (--crowd). The representative's home, the colleague directory with every colleague and its
// search, and the invoice form's pharmacy and drug-store choosers with every row; pictures in
// both themes.
#include "crowd_session.h"

namespace {

class CrowdE2e : public CrowdTest {
 protected:
  static int colleagues(App& app) {
    return app.reply("count colleagues", "count colleagues ").toInt();
  }

  // The chooser opened, its rows counted and pictured in each theme, and closed.
  static int pictureChooser(App& app, const QString& field, const QString& name) {
    int rows = 0;
    for (const QString theme : {"light", "dark"}) {
      setTheme(app, theme);
      rows = app.reply("dropopen " + field, "listed " + field + " ").section(' ', 0, 0).toInt();
      EXPECT_TRUE(app.settle());
      EXPECT_TRUE(app.grab(name + "_" + theme + ".png"));
      EXPECT_EQ(app.reply("dropshut " + field, "shut "), field);
      EXPECT_TRUE(app.settle());
    }
    setTheme(app, "light");
    return rows;
  }

  QTemporaryDir repHome_;
  QTemporaryDir drugHome_;
};

TEST_F(CrowdE2e, HomeDirectoryAndInvoiceChoosersOfALargeCompany) {
  ASSERT_TRUE(crowd_.ok()) << "the crowded sandbox did not start";

  auto rep = signedIn(repHome_, "rep@kestalon.demo", "DemoRep-2026");
  EXPECT_TRUE(inboxFetched(*rep));
  grabBoth(*rep, "crowd_home");

  qsizetype from = rep->err().size();
  rep->send("click tile:Dashboard:Family");
  ASSERT_GE(rep->waitFor("route /family", from), 0) << rep->err().toStdString();
  int all = 0;
  EXPECT_TRUE(askUntil([&] { return (all = colleagues(*rep)) >= kCrowd; })) << all;
  runFor(1500);  // for the picture only: the photos in view have come
  grabBoth(*rep, "crowd_colleague_directory");
  rep->send("type search Huda Jabbar 2");
  int some = 0;
  EXPECT_TRUE(askUntil([&] {
    some = colleagues(*rep);
    return some > 0 && some < all;
  })) << some;
  grabBoth(*rep, "crowd_colleague_directory_searched");
  EXPECT_EQ(rep->quit(), 0);

  auto drug = signedIn(drugHome_, "talvor@kestalon.demo", "DemoTalvor-2026");
  ASSERT_TRUE(leadsTo(*drug, "tap tile:Dashboard:Drug Store", "/DrugStoreHome"));
  ASSERT_TRUE(leadsTo(*drug, "tap Upload Invoice", "/DrugStoreFormView"));
  EXPECT_GE(pictureChooser(*drug, "pharmacy", "crowd_invoice_pharmacies"), kCrowd);
  drug->send("reveal drugStores");
  EXPECT_GE(pictureChooser(*drug, "drugStores", "crowd_invoice_drug_stores"), 2);
  EXPECT_EQ(drug->quit(), 0);
}

}  // namespace
