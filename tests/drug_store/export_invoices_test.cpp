// The invoice export against the fake backend: the request, its choices,
// the progress and the workbook it leaves.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonDocument>

#include "control/drug_store/export_con.h"
#include "drug_store_fixture.h"
#include "file_mode.h"
#include "view/drug_store/export_invoices_view.h"
#include "widgets/busy_button.h"
#include "widgets/date_range_picker.h"
#include "workbook_reader.h"

namespace {

// The snack that closes a failed export in these tests, whether the answer was unusable, the date
// text could not be split or the file could not be written. Where a failure has a message of its
// own, this one comes after it.
const QString kNoInvoices = "No invoices found for the selected criteria.";

// The quantity is a QJsonValue so that a test can give it as a number, a text or null. The keys
// left out, such as the notes and the address, show how a line with absent members is exported.
QJsonObject exportLine(int invoice, const QString& item, const QJsonValue& quantity) {
  return {{"invoice_id", invoice},
          {"invoice_timestamp", "2025-09-03 17:30:00"},
          {"pharmacy_name", "Ibn Sina Pharmacy"},
          {"pharmacy_region", "Abu Al-Khasib"},
          {"pharmacy_zone", "البصرة"},
          {"name", item},
          {"quantity", quantity},
          {"bounce", 2}};
}

class ExportInvoicesTest : public DrugStoreTest {
 protected:
  static constexpr const char* kExport = "/API/drug_store/export/export_by_all.php";
  static constexpr const char* kRegions = "/API/drug_store/get_region_according_zone.php";
  static constexpr const char* kItemsOf = "/API/drug_store/get_items_according_zone.php";

  // The preferences are set before any screen opens, as the zone list is expected to come from
  // them. The answer holds three lines of two invoices; the last has a null quantity, which the
  // workbook must show as 0.
  void SetUp() override {
    DrugStoreTest::SetUp();
    prefs().setString("rule", "1");
    prefs().setString("zone", "البصرة, ميسان");
    backend_.answerJson(
        kExport, successWith({exportLine(41, "Cardiolol 50 mg", 46), exportLine(41, "Talvocef", 3),
                              exportLine(44, "Respira Syrup", QJsonValue::Null)}));
  }

  // Starting again from the home page gives each call a fresh screen, so a test may change the
  // preferences and open it once more. The result is null if another page came up, hence the
  // ASSERT_NE at the callers.
  ExportInvoicesView* openExport() {
    navigator_->replaceAll("/DrugStoreHome");
    return open<ExportInvoicesView>("/ExportInvoicesView");
  }
  // The screen on top: an earlier one may still be on its way out.
  ExportInvoicesView* view() const {
    return qobject_cast<ExportInvoicesView*>(navigator_->topPage());
  }
  // Looked up through the top page on each call, so no pointer to an earlier screen's controller
  // is kept. It needs the export screen on top: view() is null otherwise and is not checked here.
  ExportCon* exportCon() const { return view()->controller().get(); }
  DropMenuField* menu(const char* name) const {
    return view()->findChild<DropMenuField*>(QString::fromLatin1(name));
  }
  // The entries a choice lists now, or the text of its empty view.
  QStringList entriesOf(const char* name) {
    // A menu that does not open gives a null panel. The loops below then add nothing and the
    // caller's comparison fails on an empty list, instead of the test crashing here.
    DropDownPanel* panel = openMenu(menu(name));
    QStringList shown;
    for (int row = 0; panel && row < panel->model()->rowCount(); ++row) {
      shown << panel->model()->index(row).data().toString();
    }
    // The "empty: " prefix keeps a placeholder apart from a real entry with the same words.
    if (shown.isEmpty() && panel) {
      for (QLabel* label : panel->findChildren<QLabel*>("notFoundText")) {
        // isVisibleTo asks whether the label would show once the panel does, so the result does
        // not depend on the panel itself being on screen.
        if (label->isVisibleTo(panel)) {
          shown << "empty: " + label->text();
        }
      }
    }
    // Closed again so that the next call really opens the menu; the test of the choices relies on
    // each opening asking the backend anew.
    menu(name)->closeMenu();
    return shown;
  }
  // Sets the range straight on the controller, for tests where the picker is not the subject. The
  // fixed dates let them compare whole requests.
  void pickRange() { exportCon()->setRange("2025-09-01", "2025-09-30"); }
  void pressExport() { pressBusy(view()->exportButton()); }
  // The fields of the last export request, in order.
  QStringList exportSent() const { return sentFields(kExport); }
};

// Runs two exports on one screen, first the detail lines and then the summary, so the second also
// shows that the button, the progress and the choices can be used again.
TEST_F(ExportInvoicesTest, TheScreenExportsTheLinesIntoAWorkbookAndOpensIt) {
  ASSERT_NE(openExport(), nullptr);
  EXPECT_EQ(title(view()), "Export Invoices");
  auto* picture = view()->findChild<QLabel*>("exportPicture");
  EXPECT_EQ(picture->height(), 250);
  EXPECT_FALSE(picture->pixmap().isNull());
  // The preference "البصرة, ميسان" is split at the comma and the blank after it is dropped, which
  // gives two clean entries.
  EXPECT_EQ(exportCon()->userZoneList, (QStringList{"البصرة", "ميسان"}));
  EXPECT_EQ(entriesOf("exportZones"), (QStringList{"البصرة", "ميسان"}));

  // The date field opens the range picker; its choice fills the field.
  QTest::mouseClick(view()->findChild<QLineEdit*>("exportDate"), Qt::LeftButton);
  DateRangePicker* picker = nullptr;
  // The single = is meant: each poll stores the search result, and a null pointer keeps the wait
  // going until the picker exists.
  ASSERT_TRUE(runUntil([&] { return (picker = navigator_->findChild<DateRangePicker*>()); }));
  picker->clickDay(QDate::currentDate().addDays(-3));
  picker->clickDay(QDate::currentDate());
  QPushButton* ok = navigator_->findChild<QPushButton*>("dateRangeConfirm");
  ASSERT_NE(ok, nullptr);
  ok->click();
  ASSERT_TRUE(runUntil([&] { return !exportCon()->startDate.isEmpty(); }));
  // The expected dates are worked out from the clock just as the clicks were, because the picker
  // is driven relative to today.
  const QString start = QDate::currentDate().addDays(-3).toString("yyyy-MM-dd");
  const QString end = QDate::currentDate().toString("yyyy-MM-dd");
  // This " To " is more than decoration: the workbook writer splits the same text at "To" to fill
  // its first row.
  EXPECT_EQ(exportCon()->dateController.text(), start + " To " + end);
  EXPECT_EQ(exportCon()->endDate, end);

  // Picked in the reverse of the listed order. The request below carries "ميسان, البصرة", so the
  // order of picking counts, not the order of the list.
  ASSERT_TRUE(chooseShown(menu("exportZones"), "ميسان"));
  ASSERT_TRUE(chooseShown(menu("exportZones"), "البصرة"));
  // Two clicks bring the box back to unticked, so "sumOnly=false" is checked after a real toggle
  // and not just as the starting value.
  view()->findChild<QCheckBox*>("showSummarized")->click();
  view()->findChild<QCheckBox*>("showSummarized")->click();
  pressExport();
  // Choices left empty are still sent, as "region=" and "items=". The list is compared whole, so a
  // missing, extra or reordered field fails too.
  EXPECT_EQ(exportSent(),
            (QStringList{"dbName=drug_store", "startDate=" + start, "endDate=" + end,
                         "zone=ميسان, البصرة", "region=", "items=", "sumOnly=false"}));
  ASSERT_TRUE(runUntil([&] { return view()->progressText() == "Download Complete!"; }))
      << snacks_.join(" / ").toStdString();
  // The button is waited for separately, since the text may read complete a moment before the
  // button leaves its running state.
  ASSERT_TRUE(runUntil([&] {
    return view()->findChild<BusyButton*>("exportInvoices")->state() != BusyButton::State::running;
  }));
  EXPECT_EQ(view()->findChild<BusyButton*>("exportInvoices")->state(), BusyButton::State::idle)
      << "\"Export\", not \"Waiting...\", above \"Download Complete!\"";
  // This must be an ASSERT: first() on the next line may not be called on an empty list.
  ASSERT_EQ(FileOpener::recorded().size(), 1);
  const QString opened = FileOpener::recorded().first();
  EXPECT_EQ(QFileInfo(opened).absolutePath(), outgoingFolder());
  // The number in the name runs from 0 to 9999 without leading zeros: Invoices_0.xlsx and
  // Invoices_9999.xlsx match, Invoices_007.xlsx does not.
  EXPECT_TRUE(QFileInfo(opened).fileName().contains(
      QRegularExpression("^Invoices_(0|[1-9][0-9]{0,3})\\.xlsx$")))
      << opened.toStdString();
  // Only the owner may read or write the file, as it holds pharmacy and invoice data.
  EXPECT_EQ(fileMode(opened), 0600);
  const Workbook book = Workbook::read(opened);
  ASSERT_TRUE(book.ok) << book.error.toStdString();
  EXPECT_EQ(book.text("B1"), "Date From: " + start);
  EXPECT_EQ(book.text("C1"), "Date To: " + end);
  // Row 1 holds the dates and row 2 the headers, so three lines end at row 5. D5 is the line with
  // the null quantity, and it reads "0".
  EXPECT_EQ(book.lastRow(), 5);
  EXPECT_EQ((QStringList{book.text("A3"), book.text("C3"), book.text("D3"), book.text("D5")}),
            (QStringList{"41", "Cardiolol 50 mg", "46", "0"}));

  // The summary: its totals from the same screen.
  backend_.answerJson(
      kExport, successWith({QJsonObject{
                   {"name", "Cardiolol 50 mg"}, {"total_quantity", "46"}, {"total_bounce", "2"}}}));
  view()->findChild<QCheckBox*>("showSummarized")->click();
  EXPECT_TRUE(exportCon()->summary());
  pressExport();
  EXPECT_EQ(exportSent().last(), "sumOnly=true");
  // The recorder still holds the first workbook, so the summary is the second entry.
  ASSERT_TRUE(runUntil([&] { return FileOpener::recorded().size() == 2; }));
  const Workbook summary = Workbook::read(FileOpener::recorded().last());
  // Column B is the pharmacy name in the detail layout; finding "Total Quantity" there shows that
  // the summary layout was written.
  EXPECT_EQ(summary.text("B2"), "Total Quantity");
  EXPECT_EQ(summary.text("B3"), "46");
  EXPECT_EQ(view()->progressText(), "Download Complete!");
}

// Zones chosen on the screen win over the preference and are joined with a comma and a blank.
// Without a choice the preference is sent exactly as stored, "البصرة,ميسان" gaining no blank,
// except under rule "2", where the zone goes out empty. A missing rule still sends the stored
// zone.
TEST_F(ExportInvoicesTest, TheZoneSentFollowsTheChoiceAndTheRule) {
  // A null preference is absent.
  const struct {
    const char* rule;
    const char* zone;
    QStringList zones;
    QStringList regions;
    QStringList items;
    QString sent;
  } cases[] = {
      {"0", "البصرة", {}, {}, {}, "البصرة"},
      {"1", "البصرة,ميسان", {}, {}, {}, "البصرة,ميسان"},
      {"2", "بغداد /الكرخ", {}, {}, {}, ""},
      {"2",
       "بغداد /الكرخ",
       {"بابل", "النجف"},
       {"Al-Hilla", "No Info"},
       {"A b", "C"},
       "بابل, النجف"},
      {"0", nullptr, {}, {}, {}, ""},
      {nullptr, nullptr, {}, {}, {}, ""},
      {nullptr, "ميسان", {}, {}, {}, "ميسان"},
  };
  for (const auto& c : cases) {
    // Both keys are written or removed in each round, so a value from the case before cannot leak
    // into the next one.
    for (const auto& [key, value] : {std::pair{"rule", c.rule}, std::pair{"zone", c.zone}}) {
      if (value) {
        prefs().setString(key, value);
      } else {
        prefs().remove(key);
      }
    }
    ASSERT_NE(openExport(), nullptr);
    if (!c.zone) {
      // With no zone stored, only rule "2" is expected to offer a list of its own; for the other
      // rules, and for none, the list is empty.
      EXPECT_EQ(exportCon()->userZoneList.isEmpty(), !c.rule || QString(c.rule) != "2");
    }
    // An absent preference must not turn into an entry, neither as the word "null" nor as an empty
    // text.
    EXPECT_FALSE(exportCon()->userZoneList.contains("null"));
    EXPECT_FALSE(exportCon()->userZoneList.contains(""));
    pickRange();
    exportCon()->chooseZones(c.zones);
    exportCon()->chooseRegions(c.regions);
    exportCon()->chooseItems(c.items);
    pressExport();
    // Regions and items are joined with a bare comma, zones with a comma and a blank: the fifth
    // case sends "region=Al-Hilla,No Info" but "zone=بابل, النجف".
    EXPECT_EQ(exportSent(),
              (QStringList{"dbName=drug_store", "startDate=2025-09-01", "endDate=2025-09-30",
                           "zone=" + c.sent, "region=" + c.regions.join(","),
                           "items=" + c.items.join(","), "sumOnly=false"}))
        << c.rule;
    // Gives the export time to show progress before the next round replaces the screen. The
    // outcome is left unchecked, as only the request matters here.
    runUntil([&] { return !view()->progressText().isEmpty(); });
  }
}

TEST_F(ExportInvoicesTest, RowsTheInvoiceRecordReadsAreExportedAsTheyCame) {
  QJsonObject line = exportLine(41, "Cardiolol 50 mg", "46");
  // A zero date is no valid date; the row must still be exported, not refused.
  line["invoice_timestamp"] = "0000-00-00 00:00:00";
  line["invoice_image_arrival"] = "0000-00-00 00:00:00";
  line["invoice_by_id"] = "7";
  // Longer than the 32767 characters a cell can hold, so N3 must come back cut to that length.
  line["invoice_notes"] = QString(40000, QLatin1Char('n'));
  // In a workbook's XML this text is the escape for the letter A. It must be escaped when written,
  // or a reader would show "A".
  line["pharmacy_no"] = "_x0041_";
  line["alternative"] = "";
  backend_.answerJson(kExport, successWith({line}));
  ASSERT_NE(openExport(), nullptr);
  pickRange();
  pressExport();
  ASSERT_TRUE(runUntil([&] { return FileOpener::recorded().size() == 1; }))
      << snacks_.join(" / ").toStdString();
  EXPECT_TRUE(snacks_.isEmpty()) << snacks_.join(" / ").toStdString();
  const Workbook book = Workbook::read(FileOpener::recorded().first());
  ASSERT_TRUE(book.ok) << book.error.toStdString();
  EXPECT_EQ(book.text("D3"), "46");
  // The quantity came as the text "46" and still has to end up as a number cell.
  EXPECT_TRUE(book.cells["D3"].number);
  EXPECT_EQ(book.text("N3"), QString(32767, QLatin1Char('n')));
  EXPECT_EQ(book.text("I3"), "_x0041_");
  for (const char* blank : {"F3", "J3", "K3"}) {  // empty, then absent
    EXPECT_EQ(book.text(blank), "") << blank;
    // The cell must exist as an empty text, not merely read as empty because nothing was written
    // there.
    EXPECT_TRUE(book.cells[blank].text) << blank;
  }
  EXPECT_EQ(view()->progressText(), "Download Complete!");
}

TEST_F(ExportInvoicesTest, WithoutARangeNothingIsSent) {
  ASSERT_NE(openExport(), nullptr);
  pressExport();
  // Typed text alone is no range either.
  typeKeys(view()->findChild<QLineEdit*>("exportDate"), "2025-09-01 To 2025-09-30");
  // The field now looks just like a picked range, yet the next press is refused as well: the
  // request depends on the dates set with the range, not on this text.
  EXPECT_EQ(exportCon()->dateController.text(), "2025-09-01 To 2025-09-30");
  pressExport();
  EXPECT_TRUE(runUntil([&] { return snacks_.size() == 2; }));
  EXPECT_EQ(snacks_, (QStringList{"Please select a date range", "Please select a date range"}));
  EXPECT_TRUE(backend_.requestsTo(kExport).isEmpty());
  // With a range, typed text without "To" makes the workbook fail.
  pickRange();
  typeKeys(view()->findChild<QLineEdit*>("exportDate"), "September");
  pressExport();
  EXPECT_TRUE(runUntil([&] { return snacks_.contains(kNoInvoices); }));
  // The date sent is still the one from the range; the typed word affects only the workbook, which
  // is why this export fails after its request and not before it.
  EXPECT_EQ(exportSent().at(1), "startDate=2025-09-01");
  EXPECT_TRUE(FileOpener::recorded().isEmpty());
}

TEST_F(ExportInvoicesTest, TheProgressCompletesOnlyWithTheWorkbookAndFallsBackOnAnyFailure) {
  ASSERT_NE(openExport(), nullptr);
  pickRange();
  // A long answer, so that its arrival reports progress.
  QJsonArray many;
  for (int i = 0; i < 3000; ++i) {
    many.append(exportLine(i, QStringLiteral("Item %1").arg(i), i));
  }
  // The body arrives in four chunks 20 ms apart, which leaves room for progress values between the
  // start and the end.
  backend_.answer(kExport, {.body = QJsonDocument(successWith(many)).toJson(),
                            .behaviour = FakeBackend::Behaviour::trickle,
                            .chunks = 4,
                            .chunkGapMs = 20});
  QList<double> seen;
  bool writtenAtHundred = false;
  // The file is checked at the very moment 100 is reported. Looking only after the wait would not
  // show that the workbook was written before the progress completed.
  exportCon()->progress.listen(view(), [&](const double& value) {
    seen << value;
    if (value == 100.0) {
      writtenAtHundred =
          !exportCon()->lastWorkbook.isEmpty() && QFileInfo(exportCon()->lastWorkbook).size() > 0;
    }
  });
  pressExport();
  ASSERT_TRUE(runUntil([&] { return view()->progressText() == "Download Complete!"; }));
  // One value for the arrival and one for the end is the least that shows any progress. The lambda
  // only lists the values seen for the failure message.
  ASSERT_GE(seen.size(), 2) << QStringList([&] {
                                 QStringList texts;
                                 for (double value : seen) {
                                   texts << QString::number(value);
                                 }
                                 return texts;
                               }())
                                   .join(" ")
                                   .toStdString();
  EXPECT_EQ(seen.last(), 100.0);
  for (qsizetype i = 0; i + 1 < seen.size(); ++i) {
    // 100 is kept for the finished workbook, so whatever the download reports stays at 99 or
    // below.
    EXPECT_LE(seen[i], 99.0) << i;
  }
  EXPECT_TRUE(writtenAtHundred);

  // A failed status, in HTTP or in the body, shows its own message first and then the general one.
  // An answer that arrives but cannot be read as rows shows only the general one.
  const struct {
    const char* what;
    FakeBackend::Answer answer;
    QStringList snacks;
  } failures[] = {
      {"status 500", {.status = 500, .body = "{}"}, {"Something went wrong", kNoInvoices}},
      {"status failure",
       {.body = R"({"status":"failure","data":[]})"},
       {"The file could not be uploaded", kNoInvoices}},
      {"data not a list", {.body = R"({"status":"success","data":{}})"}, {kNoInvoices}},
      {"no JSON", {.body = "<html>"}, {kNoInvoices}},
      {"a row that is no map", {.body = R"({"status":"success","data":[5]})"}, {kNoInvoices}},
  };
  for (const auto& c : failures) {
    snacks_.clear();
    seen.clear();
    backend_.answer(kExport, c.answer);
    pressExport();
    // Waiting for the number of snacks first lets both messages arrive; the next line then
    // compares their texts and their order.
    EXPECT_TRUE(runUntil([&] { return snacks_.size() == c.snacks.size(); })) << c.what;
    EXPECT_EQ(snacks_, c.snacks) << c.what;
    EXPECT_EQ(exportCon()->progress(), 0.0) << c.what;
    EXPECT_EQ(view()->progressText(), "") << c.what;
  }
  // The one file opened is from the long export above; none of the failures added another.
  EXPECT_EQ(FileOpener::recorded().size(), 1);

  // A folder that cannot hold the workbook.
  const QString folder = outgoingFolder();
  // A plain file now stands where the folder was, so neither the folder nor a workbook in it can
  // be created.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  QFile blocker(folder);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  snacks_.clear();
  // The answer itself is good, so the failure can only come from writing.
  backend_.answerJson(kExport, successWith({exportLine(1, "A", 1)}));
  pressExport();
  EXPECT_TRUE(runUntil([&] { return snacks_.contains(kNoInvoices); }));
  EXPECT_EQ(exportCon()->progress(), 0.0);
  EXPECT_EQ(FileOpener::recorded().size(), 1);
  // Frees the path again, so that the folder can be made there later.
  QFile::remove(folder);
}

// Each opening of a menu sends a request with the fields of that moment. The regions depend on
// range and zones, the items on the range alone.
TEST_F(ExportInvoicesTest, TheChoicesAreAskedAfreshWithTheirOwnFields) {
  // The second region and the second item have no usable name, one by a missing key and the other
  // by null; both must be listed as "No Info".
  backend_.answerJson(
      kRegions,
      successWith({QJsonObject{{"pharmacy_region", "Al-Ashar"}, {"pharmacy_zone", "البصرة"}},
                   QJsonObject{{"pharmacy_zone", "ميسان"}}}));
  backend_.answerJson(kItemsOf, successWith({QJsonObject{{"name", "Cardiolol 50 mg"}},
                                             QJsonObject{{"name", QJsonValue::Null}}}));
  ASSERT_NE(openExport(), nullptr);
  EXPECT_EQ(entriesOf("exportRegions"), (QStringList{"Al-Ashar", "No Info"}));
  EXPECT_EQ(entriesOf("exportItems"), (QStringList{"Cardiolol 50 mg", "No Info"}));
  pickRange();
  exportCon()->chooseZones({"البصرة", "ميسان"});
  // Opened again after the range and the zones were set, so that the last request recorded carries
  // them.
  EXPECT_EQ(entriesOf("exportRegions").size(), 2);
  ASSERT_TRUE(chooseShown(menu("exportRegions"), "No Info"));
  ASSERT_TRUE(chooseShown(menu("exportRegions"), "Al-Ashar"));
  // The order of picking is kept here too: "No Info" comes first although it is listed second.
  EXPECT_EQ(exportCon()->regionsController.text(), "No Info,Al-Ashar");
  ASSERT_TRUE(chooseShown(menu("exportItems"), "Cardiolol 50 mg"));
  EXPECT_EQ(exportCon()->itemsController.text(), "Cardiolol 50 mg");
  // The first opening came before any choice, so its fields are present but empty.
  EXPECT_EQ(bodiesTo(kRegions).first(), "dbName=drug_store&startDate=&endDate=&zone=");
  EXPECT_EQ(bodiesTo(kRegions).last(),
            "dbName=drug_store&startDate=2025-09-01&endDate=2025-09-30&zone=البصرة, ميسان");
  EXPECT_EQ(bodiesTo(kItemsOf).last(), "dbName=drug_store&startDate=2025-09-01&endDate=2025-09-30");
  // "al" must not find "Al-Ashar".
  EXPECT_EQ(awaitTask(exportCon()->getRegionData("al")), QList<QVariantMap>()) << "case-sensitive";

  // Refused or failed: nothing, with the empty text for what is chosen.
  backend_.answerJson(kRegions, QJsonObject{{"status", "fail"}});
  backend_.answerStatus(kItemsOf, 500, "{}");
  EXPECT_EQ(entriesOf("exportRegions"), QStringList{"empty: Region Not Found"});
  EXPECT_EQ(entriesOf("exportItems"), QStringList{"empty: No items found"});
  // With the zones and the date text gone, the same empty menus must ask for the missing choice
  // instead of reporting that nothing was found.
  exportCon()->chooseZones({});
  exportCon()->dateController.clear();
  EXPECT_EQ(entriesOf("exportRegions"), QStringList{"empty: Please select the zone first"});
  EXPECT_EQ(entriesOf("exportItems"), QStringList{"empty: Please select a date range"});
}

}  // namespace

namespace {

TEST_F(ExportInvoicesTest, AnAnswerAfterTheScreenHasGoneWritesAndShowsNothing) {
  ASSERT_NE(openExport(), nullptr);
  pickRange();
  // The delay leaves time to go back while the request is still open.
  backend_.answer(kExport, {.body = QJsonDocument(successWith({exportLine(1, "A", 1)})).toJson(),
                            .delayMs = 400});
  // A QPointer turns null when its button is destroyed, which is how the wait below notices that
  // the screen has really gone.
  QPointer<BusyButton> busy = view()->exportButton()->button();
  busy->press();
  // Leaving before the request has gone out would leave no late answer to test.
  ASSERT_TRUE(requestsReach(kExport, 1));
  backWith();
  EXPECT_TRUE(runUntil([&] { return !busy; }));
  // Past the late answer.
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  // That nothing happens cannot be waited for, so the event loop gets a little more time in which
  // a late handler would show itself.
  runFor(100);
  EXPECT_TRUE(FileOpener::recorded().isEmpty());
  EXPECT_TRUE(snacks_.isEmpty()) << snacks_.join(" / ").toStdString();
  EXPECT_TRUE(QDir(outgoingFolder()).entryList({"Invoices_*"}, QDir::Files).isEmpty());
}

}  // namespace
