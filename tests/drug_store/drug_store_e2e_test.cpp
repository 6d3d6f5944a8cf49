// The drug-store screens end to end: the real bundle against the sandbox
// under a private X server. A "talvor" representative uploads an invoice of
// two drug stores with an out-of-stock row and a row capped by stock, sends
// it again (refused, then retried with additional support), and uploads a
// "Pre-Bounce" list of a period; the sandbox holds the fields and the PDFs.
// The supervisor and the manager see more tiles. Pictures of every screen
// and dialog in both themes go to build/screenshots/.
#include "drug_store_e2e.h"

namespace {

TEST_F(DrugStoreE2e, RepresentativeUploadsAnInvoiceItsDuplicateAndAList) {
  App* app = signedIn("talvor@kestalon.demo", "DemoTalvor-2026");
  ASSERT_TRUE(leadsTo(*app, "tap tile:Dashboard:Drug Store", "/DrugStoreHome"))
      << app->err().toStdString();
  EXPECT_EQ(app->reply("drugtiles", "drugtiles "), "Upload Invoice | Check Invoice | Invoices");
  runFor(500);
  grabBoth(*app, "drug_store_home");

  // The invoice, with an item out of stock and one capped by its stock.
  ASSERT_TRUE(leadsTo(*app, "tap Upload Invoice", "/DrugStoreFormView"));
  fillInvoice(*app, "1701", "889");
  app->send("click increment");
  app->send("click increment");
  runFor(300);
  grabDialogBoth(*app, "drug_store_out_of_stock", "drugitem 0 Talvomox 250 mg",
                 "is out of stock, Please select an alternative item", "click dialogOk");
  EXPECT_TRUE(choose(*app, "drugalternative", "0", "Cardiolol 50 mg"));
  app->send("drugqty 0 100");
  EXPECT_TRUE(app->reads("bounce", "shown filled"));
  EXPECT_EQ(app->reply("drugbounce 0", "drugbounce 0 "), "= 5") << "10 scaled by 8.250 / 15.750";
  EXPECT_TRUE(choose(*app, "drugitem", "1", "Respira Syrup"));
  grabDialogBoth(*app, "drug_store_stock_limit", "drugqty 1 200",
                 "Only 7 pieces are available in stock.", "click dialogOk");
  EXPECT_EQ(app->reply("drugbounce 1", "drugbounce 1 "), "= 7");
  ASSERT_TRUE(attachPictures(*app)) << app->err().toStdString();
  app->send("click checkFile");
  EXPECT_TRUE(app->reply("drugopened", "drugopened ").endsWith("/Al-Shifa-Pharmacy-البصرة-1.pdf"));
  app->send("reveal drugStores");
  grabBoth(*app, "drug_store_form_invoice");

  app->send("reveal insert");
  grabBoth(*app, "drug_store_form_rows");
  app->reply("drugprogress", "drugprogress");  // watched from here on
  app->send("click insert");
  ASSERT_TRUE(app->dialogShows("The invoice has been successfully uploaded"))
      << app->err().toStdString();
  EXPECT_EQ(app->reply("drugprogress", "drugprogress "), "seen");
  EXPECT_TRUE(app->reply("drugtiles", "drugtiles ").startsWith("Upload Invoice"))
      << "the success stands over the drug-store screen";
  runFor(600);
  EXPECT_TRUE(app->grab("drug_store_uploaded_light.png"));
  QList<QStringList> rows = invoices();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(
      rows[0].mid(0, 9),
      (QStringList{"Al-Shifa Pharmacy", "Shatt Al-Arab Drug Store-1701, Al-Rafidain Drug Store-889",
                   "1,2", "10",
                   "Talvomox 250 mg: 100+5 (Alternative: Cardiolol 50 mg), Respira Syrup: 200+7",
                   "حسن كاظم جابر", "", "Pending", "Pending"}));
  EXPECT_EQ(pagesOf(rows[0][9]), 2);
  EXPECT_TRUE(rows[0][10].isNull()) << "an invoice has no period";

  // The same invoice again: refused, then retried with additional support.
  app->send("back");
  ASSERT_TRUE(leadsTo(*app, "tap Upload Invoice", "/DrugStoreFormView"));
  fillInvoice(*app, "1701", "889");
  app->send("click increment");
  EXPECT_TRUE(choose(*app, "drugitem", "0", "Cardiolol 50 mg"));
  app->send("drugqty 0 50");
  ASSERT_TRUE(attachPictures(*app));
  app->send("reveal insert");
  grabDialogBoth(*app, "drug_store_already_supported", "click insert",
                 "The following invoices have already been supported: "
                 "Shatt Al-Arab Drug Store-1701, Al-Rafidain Drug Store-889",
                 "click dialogCancel");
  runFor(1200);  // "Insert" is idle again
  app->send("click insert");
  ASSERT_TRUE(app->dialogShows("Already Supported"));
  app->send("click additionalSupport");
  app->send("click dialogOk");  // Retry
  ASSERT_TRUE(app->dialogShows("The invoice has been successfully uploaded"))
      << app->err().toStdString();
  runFor(800);  // the form has moved out
  rows = invoices();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1][6], "Shatt Al-Arab Drug Store-1701, Al-Rafidain Drug Store-889" + kSupport);
  EXPECT_TRUE(rows[1][6].endsWith(kSupport));

  // A "Pre-Bounce" list of a period.
  app->send("back");
  ASSERT_TRUE(leadsTo(*app, "tap Upload Invoice", "/DrugStoreFormView"));
  ASSERT_TRUE(choose(*app, "formchoose", "invoiceType", "Pre-Bounce"));
  ASSERT_TRUE(choose(*app, "formchoose", "pharmacy", kPharmacy));
  ASSERT_TRUE(choose(*app, "formchoose", "drugStore", "Al-Faw Medical Store - البصرة"));
  app->send("formtap dateRange");
  runFor(600);
  app->send("rangeday 2025-03-01");
  app->send("rangeday 2025-03-31");
  // The press waits for the button to show: the field is read once it has been clicked.
  const qsizetype confirm = app->err().size();
  app->send("click dateRangeConfirm");
  ASSERT_GE(app->waitFor("clicked dateRangeConfirm", confirm), 0) << app->err().toStdString();
  EXPECT_EQ(app->reply("text dateRange", "text dateRange "), "= 2025-03-01 To 2025-03-31");
  app->send("type generalBounce 5");
  app->send("click increment");
  EXPECT_TRUE(choose(*app, "drugitem", "0", "Talvocef 500 mg"));
  app->send("drugqty 0 40");
  ASSERT_TRUE(attachPictures(*app));
  app->send("reveal invoiceType");
  grabBoth(*app, "drug_store_form_list");
  app->send("reveal insert");
  app->send("click insert");
  ASSERT_TRUE(app->dialogShows("The invoice has been successfully uploaded"));
  runFor(800);
  rows = invoices();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[2][1], "Al-Faw Medical Store");
  EXPECT_EQ(rows[2][6], kListNote);
  EXPECT_EQ(rows[2][10], "2025-03-01 To 2025-03-31");
  EXPECT_EQ(pagesOf(rows[2][9]), 2);

  // After a return and a theme switch the screen is whole.
  app->send("back");
  EXPECT_TRUE(app->reply("drugtiles", "drugtiles ").startsWith("Upload Invoice"));
  grabBoth(*app, "drug_store_home_again");
  EXPECT_TRUE(leadsTo(*app, "click appBarLeading", "/home"));
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(DrugStoreE2e, TheSupervisorAndTheManagerSeeMoreTiles) {
  const struct {
    const char* email;
    const char* password;
    const char* tiles;
  } accounts[] = {
      {"talvor.supervisor@kestalon.demo", "DemoTalSup-2026",
       "Upload Invoice | Check Invoice | Invoices | Export"},
      {"talvor.manager@kestalon.demo", "DemoTalMgr-2026",
       "Upload Invoice | Check Invoice | Invoices | Export | Pharmacy"},
  };
  for (const auto& account : accounts) {
    QTemporaryDir home;
    shown_ = startApp(home.path());
    App* app = shown_.get();
    ASSERT_TRUE(signIn(*app, account.email, account.password)) << app->err().toStdString();
    runFor(600);
    ASSERT_TRUE(leadsTo(*app, "tap tile:Dashboard:Drug Store", "/DrugStoreHome"));
    EXPECT_EQ(app->reply("drugtiles", "drugtiles "), account.tiles) << account.email;
    if (QString(account.email).contains("manager")) {
      grabBoth(*app, "drug_store_home_manager");
    }
    EXPECT_EQ(app->quit(), 0);
  }
}

}  // namespace
