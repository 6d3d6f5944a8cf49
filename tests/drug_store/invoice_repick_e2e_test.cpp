// A second pick of the invoice's pictures end to end: the "talvor"
// representative attaches two pictures, picks three others and presses
// "Insert" by mouse at once, while they are still being made into the PDF;
// "Insert" waits meanwhile, and once it is free again the sandbox keeps one
// invoice whose PDF has the three pages of the second pick.
#include "drug_store_e2e.h"
#include "picture_files.h"

namespace {

using InvoiceRepickE2e = DrugStoreE2e;

TEST_F(InvoiceRepickE2e, InsertPressedAtOnceAfterASecondPickSendsTheSecondPicksPdf) {
  App* app = signedIn("talvor@kestalon.demo", "DemoTalvor-2026");
  ASSERT_TRUE(leadsTo(*app, "tap tile:Dashboard:Drug Store", "/DrugStoreHome"))
      << app->err().toStdString();
  ASSERT_TRUE(leadsTo(*app, "tap Upload Invoice", "/DrugStoreFormView"));
  ASSERT_NO_FATAL_FAILURE(fillOneRowInvoice(*app, "5101", "5102", "20"));
  ASSERT_TRUE(attachPictures(*app)) << app->err().toStdString();

  // The second pick: noise that is compressed into the PDF, so it takes a while.
  QStringList second;
  for (const QSize size : {QSize(1500, 1100), QSize(1100, 1500), QSize(1300, 1300)}) {
    second << pictures_.filePath(QString("again%1.bmp").arg(second.size()));
    ASSERT_TRUE(picture_files::noise(second.last(), size));
  }
  app->send("drugpictures " + second.join('|'));
  app->waitFor("drugpictures ready");
  // One batch: "Insert" is pressed right after the pick, as a quick hand does.
  const qsizetype from = app->err().size();
  app->send("reveal uploadImage");
  app->send("drugpress uploadImage");
  app->send("reveal insert");
  app->send("druginsert");
  app->send("drugpress insert");
  ASSERT_GE(app->waitFor("drugpress insert on", from), 0) << app->err().toStdString();
  // The pick's click can run the next commands before it reports: its line may come after.
  ASSERT_GE(app->waitFor("drugpress uploadImage on", from), 0) << app->err().toStdString();
  const QString during = app->err().mid(from);
  EXPECT_TRUE(during.contains("drugpress uploadImage on uploadImage")) << during.toStdString();
  EXPECT_TRUE(during.contains("drugpress insert on insert")) << during.toStdString();
  const bool waited = during.contains("druginsert Please wait... | disabled");
  if (waited) {
    grabBoth(*app, "drug_store_form_converting");
    // The press while it waited sent nothing; once free, "Insert" sends.
    ASSERT_TRUE(replyHolds(*app, "druginsert", "druginsert ", "Insert | enabled"));
    runFor(300);  // the conversion has ended: a send of the early press would be in by now
    EXPECT_TRUE(invoices().isEmpty());
    app->send("drugpress insert");
  } else {
    std::cout << "the conversion had ended before the press" << std::endl;
  }
  ASSERT_TRUE(app->dialogShows("The invoice has been successfully uploaded"))
      << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  const QList<QStringList> rows = invoicesOnceCounted(1);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0][1], "Shatt Al-Arab Drug Store-5101, Al-Rafidain Drug Store-5102");
  QFile stored(QDir(data_.path()).filePath("uploads/drug_store/" + rows[0][9]));
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << rows[0][9].toStdString();
  const QByteArray pdf = stored.readAll();
  QList<QSize> sizes;
  for (const pdf_pages::Page& page : pdfPages(pdf)) {
    sizes << page.images;
  }
  EXPECT_EQ(sizes, (QList<QSize>{{1500, 1100}, {1100, 1500}, {1300, 1300}}));
  EXPECT_TRUE(pdf.endsWith("%%EOF\n"));
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
