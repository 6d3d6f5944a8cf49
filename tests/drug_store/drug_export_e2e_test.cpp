// The pharmacy registration and the invoice export end to end: the real
// bundle against the sandbox under a private X server. The "talvor" manager
// exports the seeded invoices of a zone (lines and totals), the workbooks are
// read back against the sandbox's own rows; the manager registers a pharmacy
// (a name with the word for pharmacy refused first) and the representative
// finds it after reloading the pharmacy list. Pictures in both themes go to
// build/screenshots/.
#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

#include "drug_store_e2e.h"
#include "workbook_reader.h"

namespace {

const QString kBasra = QString::fromUtf16(u"\u0627\u0644\u0628\u0635\u0631\u0629");
const QString kPharmacyWord = QString::fromUtf16(u"\u0635\u064A\u062F\u0644\u064A\u0629");

class DrugExportE2e : public DrugStoreE2e {
 protected:
  // The item lines the sandbox holds for the period in Basra, as
  // "<invoice>|<item>|<quantity>", in invoice order.
  QStringList basraLines(const QString& from, const QString& to) const {
    QStringList lines;
    const auto rows =
        rowsOf(database(),
               "SELECT i.invoice_id, i.invoice_items, substr(i.invoice_timestamp, 1, 10),"
               " p.pharmacy_zone FROM invoices i JOIN pharmacies p"
               " ON p.pharmacy_id = i.invoice_pharmacy_id ORDER BY i.invoice_id");
    static const QRegularExpression line("^(.*): (\\d+)\\+(\\d+)");
    for (const QStringList& row : rows) {
      if (row[2] < from || row[2] > to || row[3] != kBasra) {
        continue;
      }
      for (const QString& entry : row[1].split(", ")) {
        const auto match = line.match(entry);
        if (match.hasMatch()) {
          lines << row[0] + "|" + match.captured(1) + "|" + match.captured(2);
        }
      }
    }
    return lines;
  }

  // The workbooks the application opened so far.
  static QStringList opened(App& app) {
    const QString list = app.reply("drugopened", "drugopened ");
    return list.isEmpty() ? QStringList() : list.split(" | ");
  }

  bool exported(App& app, int workbooks) {
    app.send("click exportInvoices");
    for (int i = 0; i < 100; ++i) {
      if (opened(app).size() == workbooks) {
        return app.reads("exportProgress", "= Download Complete!");
      }
      runFor(200);
    }
    return false;
  }
};

TEST_F(DrugExportE2e, TheManagerExportsTheLinesAndTheTotalsOfAZone) {
  shown_ = signIn("talvor.manager@kestalon.demo", "DemoTalMgr-2026");
  App* app = shown_.get();
  ASSERT_TRUE(leadsTo(*app, "tap tile:Dashboard:Drug Store", "/DrugStoreHome"));
  ASSERT_TRUE(leadsTo(*app, "tap Export", "/ExportInvoicesView")) << app->err().toStdString();
  app->send("formtap exportDate");
  runFor(600);
  app->send("rangeday 2025-09-01");
  app->send("rangeday 2025-09-20");
  // The press waits for the button to show: the field is read once it has been clicked.
  const qsizetype confirm = app->err().size();
  app->send("click dateRangeConfirm");
  ASSERT_GE(app->waitFor("clicked dateRangeConfirm", confirm), 0) << app->err().toStdString();
  EXPECT_EQ(app->reply("text exportDate", "text exportDate "), "= 2025-09-01 To 2025-09-20");
  ASSERT_TRUE(choose(*app, "formchoose", "exportZones", kBasra));
  ASSERT_TRUE(exported(*app, 1)) << app->err().toStdString();

  const QStringList expected = basraLines("2025-09-01", "2025-09-20");
  ASSERT_GT(expected.size(), 10);
  const QString first = opened(*app).first();
  EXPECT_TRUE(first.contains(QRegularExpression("/outgoing/Invoices_[0-9]{1,4}\\.xlsx$")))
      << first.toStdString();
  const Workbook book = Workbook::read(first);
  ASSERT_TRUE(book.ok) << book.error.toStdString();
  EXPECT_EQ(book.text("B1"), "Date From: 2025-09-01");
  EXPECT_EQ(book.text("C1"), "Date To: 2025-09-20");
  QStringList headers;
  for (const QChar column : QString("ABCDEFGHIJKLMN")) {
    headers << book.text(column + QString("2"));
  }
  EXPECT_EQ(headers, (QStringList{"Invoice ID", "Pharmacy Name", "Items", "Quantity", "Bounce",
                                  "Alternative", "Region", "Zone", "Ph. No.", "Address",
                                  "Drug Store Name", "1st Approve", "2nd Approve", "Notes"}));
  QStringList lines;
  for (int row = 3; row <= book.lastRow(); ++row) {
    const QString at = QString::number(row);
    lines << book.text("A" + at) + "|" + book.text("C" + at) + "|" + book.text("D" + at);
    EXPECT_EQ(book.text("H" + at), kBasra) << row;
  }
  EXPECT_EQ(lines, expected);
  app->send("reveal exportInvoices");
  runFor(1200);  // the button's own "Waiting..." has gone
  grabBoth(*app, "drug_export_lines");

  // The totals of the same choice.
  app->send("click showSummarized");
  ASSERT_TRUE(exported(*app, 2)) << app->err().toStdString();
  QMap<QString, qint64> totals;
  for (const QString& line : expected) {
    totals[line.section('|', 1, 1)] += line.section('|', 2).toLongLong();
  }
  const Workbook summary = Workbook::read(opened(*app).last());
  ASSERT_TRUE(summary.ok) << summary.error.toStdString();
  EXPECT_EQ(summary.text("A2") + "|" + summary.text("B2") + "|" + summary.text("C2"),
            "Items|Total Quantity|Total Bounce");
  QMap<QString, qint64> read;
  for (int row = 3; row <= summary.lastRow(); ++row) {
    read[summary.text("A" + QString::number(row))] =
        summary.text("B" + QString::number(row)).toLongLong();
  }
  EXPECT_EQ(read, totals);
  runFor(1200);
  grabBoth(*app, "drug_export_summary");

  // After a return and a theme switch the screen comes back whole.
  app->send("back");
  app->send("theme dark");
  app->waitFor("theme dark");
  ASSERT_TRUE(leadsTo(*app, "tap Export", "/ExportInvoicesView"));
  app->send("theme light");
  app->waitFor("theme light");
  grabBoth(*app, "drug_export_again");
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(DrugExportE2e, TheManagerRegistersAPharmacyThatTheRepresentativeFindsAfterAReload) {
  // The representative's pharmacy list is cached before the registration.
  QTemporaryDir repHome;
  shown_ = startApp(repHome.path());
  ASSERT_TRUE(signIn(*shown_, "talvor@kestalon.demo", "DemoTalvor-2026"));
  runFor(600);
  ASSERT_TRUE(leadsTo(*shown_, "tap tile:Dashboard:Drug Store", "/DrugStoreHome"));
  ASSERT_TRUE(leadsTo(*shown_, "tap Upload Invoice", "/DrugStoreFormView"));
  ASSERT_TRUE(choose(*shown_, "formchoose", "pharmacy", "Al-Shifa Pharmacy - Al-Ashar"));
  EXPECT_EQ(shown_->quit(), 0);

  shown_ = signIn("talvor.manager@kestalon.demo", "DemoTalMgr-2026");
  App* app = shown_.get();
  ASSERT_TRUE(leadsTo(*app, "tap tile:Dashboard:Drug Store", "/DrugStoreHome"));
  ASSERT_TRUE(leadsTo(*app, "tap Pharmacy", "/PharmacyFormView")) << app->err().toStdString();
  app->send("type pharmacyName " + kPharmacyWord + " Al-Noor");
  EXPECT_EQ(app->reply("drugerror pharmacyName", "drugerror pharmacyName "),
            "= Text contains invalid word: \"" + kPharmacyWord + "\"");
  app->send("type pharmacyNo 0780123");
  app->send("click insertPharmacy");
  EXPECT_TRUE(app->reportShows("snack", "Please fill all fields"));
  app->send("click snackOk");
  runFor(1200);
  grabBoth(*app, "pharmacy_form_refused");

  app->send("type pharmacyName Al-Noor Pharmacy");
  EXPECT_EQ(app->reply("drugerror pharmacyName", "drugerror pharmacyName "), "=");
  ASSERT_TRUE(choose(*app, "formchoose", "pharmacyZone", kBasra));
  ASSERT_TRUE(choose(*app, "drugpick", "pharmacyRegion", "Al-Ashar"));
  app->send("type pharmacyNo 07801234567");
  app->send("type pharmacyAdress Near the corniche");
  app->waitFor("typed into pharmacyAdress");
  app->send("click insertPharmacy");
  ASSERT_TRUE(app->dialogShows("The pharmacy has been successfully inserted"));
  EXPECT_EQ(rowsOf(database(),
                   "SELECT pharmacy_zone, pharmacy_region, pharmacy_no, pharmacy_adress"
                   " FROM pharmacies WHERE pharmacy_name = 'Al-Noor Pharmacy'"),
            (QList<QStringList>{
                {kBasra, "Al-Ashar", "07801234567", kBasra + " / Al-Ashar / Near the corniche"}}));
  EXPECT_EQ(app->quit(), 0);

  // The cached list does not hold it until its refresh button reloads it.
  shown_ = startApp(repHome.path());
  app = shown_.get();
  ASSERT_GE(app->waitFor("route /home"), 0) << app->err().toStdString();
  runFor(600);
  ASSERT_TRUE(leadsTo(*app, "tap tile:Dashboard:Drug Store", "/DrugStoreHome"));
  ASSERT_TRUE(leadsTo(*app, "tap Upload Invoice", "/DrugStoreFormView"));
  runFor(600);
  const qsizetype before = app->err().size();
  app->send("formchoose pharmacy Al-Noor Pharmacy - Al-Ashar");
  EXPECT_GE(app->waitFor("no item in pharmacy", before), 0);
  app->send("click refreshPharmacies");
  EXPECT_TRUE(choose(*app, "formchoose", "pharmacy", "Al-Noor Pharmacy - Al-Ashar"));
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
