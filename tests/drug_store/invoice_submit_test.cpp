// The invoice form's submission against the fake backend: the checks in
// their order, the fields of each mode, the answers (success, duplicates with
// Retry, failures) and the PDF of the pictures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include "drug_store_fixture.h"
#include "file_mode.h"
#include "model/design/button_download.h"
#include "pdf_pages.h"
#include "test_limits.h"

namespace {

// Fills the invoice form, presses "Insert" and checks the fields that reach the fake backend, the
// snackbars, the dialogs and the screen the user ends on. fillComplete leaves a form that passes
// the checks, and pressInsert returns after the attempt, so a test sets the backend's answer
// before the press. A "Retry" from the dialog doesn't go through pressInsert and is followed by
// the controller's isUploading and the count of requests. The attached PDF is deleted after a
// successful upload but stays on disk after a failure or its removal from the form.
const QString kSupport = QString::fromUtf16(u" :\u062F\u0639\u0645 \u0627\u0636\u0627\u0641\u064A");
const QString kListNote = QString::fromUtf16(u"\u0643\u0634\u0641 \u0645\u0630\u062E\u0631");

class InvoiceSubmit : public DrugStoreTest {
 protected:
  BusyButton* insert() const { return form()->insertButton()->button(); }

  // Presses "Insert" and waits for the attempt.
  void pressInsert() { pressBusy(form()->insertButton()); }

  // A complete invoice of two stores and two rows, its pictures attached.
  void fillComplete() {
    // The general bounce is a percentage: 10 turns the quantities 100 and 20 into "100+10" and
    // "20+2" in the items field.
    fillInvoice({{"Store A - البصرة", "17"}, {"Store B - البصرة", "9"}}, "10",
                {{"Alpha", "100"}, {"Delta", "20"}});
    attachPictures(pictures({{40, 30}, {30, 60}}));
  }

  // A refusal that still comes with a good HTTP status: the body alone says "fail", and its
  // message decides between the dialog with "Retry" and a plain failure.
  static QJsonObject refused(const QString& message) {
    return QJsonObject{{"status", "fail"}, {"message", message}};
  }
};

// Each stage mends what the last one complained of and leaves the later faults in place, so the
// next snackbar shows which check follows: the rows, the required fields, at least one item, the
// picture.
TEST_F(InvoiceSubmit, ChecksComeInTheirOrder) {
  openForm();
  con()->increment();
  con()->increment();
  // The two rows are half filled in opposite ways, row 1 with an item and no quantity, row 0 with
  // a quantity and no item, so that one press has to show both errors.
  ASSERT_TRUE(chooseShown(rowView(1)->itemMenu(), "Alpha"));
  typeKeys(rowEdit(0, "qty"), "5");
  pressInsert();
  EXPECT_EQ(snacks_, QStringList{"Please fill all required fields"});
  EXPECT_EQ(rowView(0)->itemMenu()->errorText(), "Please select an item");
  QStringList rowErrors;
  for (auto* field : rowView(1)->findChildren<CustomTextFormField*>()) {
    rowErrors << field->errorText();
  }
  EXPECT_TRUE(rowErrors.contains("Please Enter The Qty")) << rowErrors.join("|").toStdString();

  snacks_.clear();
  ASSERT_TRUE(chooseShown(rowView(0)->itemMenu(), "Alpha"));
  typeKeys(rowEdit(1, "qty"), "5");
  pressInsert();
  EXPECT_EQ(snacks_, QStringList{"Please Fill the Requirements"});
  EXPECT_EQ(inForm<DropMenuField>("pharmacy")->errorText(), "Please Select The Pharmacy");

  snacks_.clear();
  // Both rows go again: an invoice without rows passes the check of the rows and is stopped by the
  // later one that wants an item.
  con()->decrement();
  con()->decrement();
  fillInvoice({{"Store A - البصرة", "17"}}, "10", {});
  pressInsert();
  EXPECT_EQ(snacks_, QStringList{"Please Select the Items"});

  snacks_.clear();
  con()->increment();
  ASSERT_TRUE(chooseShown(rowView(0)->itemMenu(), "Alpha"));
  typeKeys(rowEdit(0, "qty"), "5");
  pressInsert();
  EXPECT_EQ(snacks_, QStringList{"Please Upload an invoice image"});
  // Covers all four presses above, as the requests are never cleared in between.
  EXPECT_TRUE(backend_.requestsTo(kInsert).isEmpty());
}

TEST_F(InvoiceSubmit, InvoiceModeSendsItsFieldsInOrderThenClosesOverTheDrugStoreScreen) {
  openForm();
  fillComplete();
  // Kept before the press, because the form closes after the upload and the path is still needed
  // to see that the file is gone.
  const QString pdf = *con()->invoiceFile;
  backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
  pressInsert();
  const QStringList fields = sentFields(kInsert);
  // Thirteen: the database name, the time, the ten fields compared together and the file. The
  // count is asserted because the indexes below rely on it.
  ASSERT_EQ(fields.size(), 13) << fields.join("\n").toStdString();
  EXPECT_EQ(fields[0], "dbName=drug_store");
  // The time comes from the clock, so its format is checked and not its value.
  EXPECT_TRUE(QDateTime::fromString(fields[1].section('=', 1), "yyyy-MM-dd HH:mm:ss").isValid());
  EXPECT_EQ(
      fields.mid(2, 10),
      (QStringList{"pharmacyID=11", "pharmacy=Al-Shifa Pharmacy",
                   "drugstore_name=Store A-17, Store B-9", "drugstoreID=1,2", "general_bounce=10",
                   "items=Alpha: 100+10, Delta: 20+2", "invoice_by=Hassan Jaber",
                   "invoice_by_id=21", "bypass_check=0", "addNotes="}));
  EXPECT_EQ(fields[12], "file=file:Al-Shifa-Pharmacy-البصرة-11.pdf");

  // The empty name is the success dialog's route. It lies directly over the drug-store screen, so
  // the form beneath it has already gone.
  ASSERT_TRUE(runUntil([&] {
    return navigator_->routeNames() == QStringList{"/DrugStoreHome", ""};
  })) << navigator_->routeNames().join(",").toStdString();
  EXPECT_TRUE(dialogTexts().contains("Success")) << dialogTexts().toStdString();
  EXPECT_TRUE(dialogTexts().contains("The invoice has been successfully uploaded"));
  EXPECT_FALSE(QFile::exists(pdf)) << "the PDF goes once it is uploaded";
}

TEST_F(InvoiceSubmit, ListModesSendTheOneStoreThePeriodAndTheListNote) {
  openForm();
  ASSERT_TRUE(chooseShown(inForm<DropMenuField>("invoiceType"), "Pre-Bounce"));
  ASSERT_TRUE(chooseShown(inForm<DropMenuField>("pharmacy"), "Dar / Al Dawaa - Al-Jazaer"));
  ASSERT_TRUE(chooseShown(inForm<DropMenuField>("drugStore"), "Store C - النجف"));
  con()->setDateRange("2025-03-01", "2025-03-31");
  typeKeys(inForm<QLineEdit>("generalBounce"), "5");
  con()->increment();
  ASSERT_TRUE(chooseShown(rowView(0)->itemMenu(), "Alpha"));
  typeKeys(rowEdit(0, "qty"), "40");
  attachPictures(pictures({{20, 20}}));
  // Each space and the slash become a hyphen of their own, so " / " turns into three; the pharmacy
  // field sent below keeps the name as it is.
  EXPECT_EQ(QFileInfo(*con()->invoiceFile).fileName(), "Dar---Al-Dawaa-Basra-North-12.pdf");
  backend_.answerJson(kInsertList, refused("The following invoices have already been uploaded: X"));
  pressInsert();
  const QStringList first = sentFields(kInsertList);
  // The two leading fields are left out, as the time may differ between attempts. Unlike an
  // invoice, a list sends a date range, no bypass_check and a store without an invoice number; 5
  // percent of 40 gives "40+2".
  EXPECT_EQ(first.mid(2),
            (QStringList{"pharmacyID=12", "pharmacy=Dar / Al Dawaa", "drugstore_name=Store C",
                         "drugstoreID=3", "dateRange=2025-03-01 To 2025-03-31", "general_bounce=5",
                         "items=Alpha: 40+2", "invoice_by=Hassan Jaber", "invoice_by_id=21",
                         "addNotes=" + kListNote, "file=file:Dar---Al-Dawaa-Basra-North-12.pdf"}));
  // Three letters, a space and four letters: an escape lost or added in the constant is caught
  // here.
  EXPECT_EQ(kListNote.size(), 8);
  // A resubmission of a list sends the same fields.
  ASSERT_TRUE(runUntil([&] { return pressDialogButton(navigator_, "Retry"); }));
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kInsertList).size() == 2; }));
  ASSERT_TRUE(runUntil([&] { return !con()->isUploading; }));
  // The note is still the list's own: the refusal's text doesn't get into it, as it does for an
  // invoice.
  EXPECT_EQ(sentFields(kInsertList).mid(2), first.mid(2));
  EXPECT_TRUE(backend_.requestsTo(kInsert).isEmpty());
}

TEST_F(InvoiceSubmit, DuplicatesAskForRetryWithOrWithoutAdditionalSupport) {
  openForm();
  fillComplete();
  // The part after the colon is reused: the dialog shows it behind "supported" in place of
  // "uploaded", and the Retry sends it in addNotes with kSupport appended.
  const QString rejection = "The following invoices have already been uploaded: Store A-17";
  for (const bool ticked : {false, true}) {
    backend_.answerJson(kInsert, refused(rejection));
    pressInsert();
    ASSERT_TRUE(runUntil([&] { return dialogTexts().contains("Already Supported"); }));
    EXPECT_TRUE(
        dialogTexts().contains("The following invoices have already been supported: Store A-17"));
    auto* box = navigator_->topPage()->findChild<QCheckBox*>("additionalSupport");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->text(), "Additional support");
    if (ticked) {
      box->click();
    }
    // The Retry waits long enough to be seen.
    backend_.answer(kInsert, {.body = QJsonDocument(refused(rejection)).toJson(), .delayMs = 300});
    // Requests add up over both passes, so the wait is relative: the first pass goes from 1 to 2,
    // the second from 3 to 4.
    const int before = backend_.requestsTo(kInsert).size();
    ASSERT_TRUE(pressDialogButton(navigator_, "Retry"));
    EXPECT_TRUE(con()->isUploading);
    EXPECT_TRUE(insert()->isDisabledAction()) << "no second upload meanwhile";
    ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kInsert).size() == before + 1; }));
    const QStringList fields = sentFields(kInsert);
    // The tick decides bypass_check alone; the note goes out either way.
    EXPECT_EQ(fields[10], ticked ? "bypass_check=1" : "bypass_check=0");
    EXPECT_EQ(fields[11], "addNotes=Store A-17" + kSupport);
    ASSERT_TRUE(runUntil([&] { return !con()->isUploading; }));
    EXPECT_FALSE(insert()->isDisabledAction()) << "free again once the Retry failed";
    ASSERT_TRUE(runUntil([&] { return dialogTexts().contains("Already Supported"); }));
    // The Retry was refused as well and opened the dialog again; it has to go before the next pass
    // can press "Insert" on the form.
    ASSERT_TRUE(pressDialogButton(navigator_, "Cancel"));
    ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  }
  // The code points of the note, as the backend compares them.
  const QList<char16_t> expected{0x20,  0x3A,  0x62F, 0x639, 0x645, 0x20,
                                 0x627, 0x636, 0x627, 0x641, 0x64A};
  // Asserted before the loop, which indexes kSupport by the length of the expected list.
  ASSERT_EQ(kSupport.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(kSupport[i].unicode(), expected[i]);
  }
}

TEST_F(InvoiceSubmit, FailuresEndInUploadFailed) {
  openForm();
  fillComplete();
  // The 500 gives two snackbars, one for the server and one for the upload. The 201 fails although
  // its body says "success": the status code counts too.
  const struct {
    const char* name;
    FakeBackend::Answer answer;
    QStringList snacks;
  } cases[] = {
      {"no message",
       {.body = R"({"status":"fail"})"},
       {"Upload failed: The answer holds no message"}},
      {"server error",
       {.status = 500, .body = ""},
       {"Server error. Please try again later.", "Upload failed: No answer was received"}},
      {"an answer 201",
       {.status = 201, .body = R"({"status":"success"})"},
       {"Upload failed: Failed to upload file"}},
  };
  for (const auto& c : cases) {
    snacks_.clear();
    backend_.answer(kInsert, c.answer);
    pressInsert();
    ASSERT_TRUE(runUntil([&] { return snacks_.size() == c.snacks.size(); })) << c.name;
    // Gives a surplus snackbar time to appear, which the comparison of the whole list would then
    // catch.
    runFor(20);
    EXPECT_EQ(snacks_, c.snacks) << c.name;
    EXPECT_EQ(navigator_->currentRoute(), "/DrugStoreFormView") << c.name;
    EXPECT_FALSE(form()->findChild<QWidget*>("uploadProgress")->isVisible()) << c.name;
    // The next case presses "Insert" on this same form, which works only while its PDF is still
    // attached.
    EXPECT_TRUE(con()->invoiceFile.has_value()) << "the form stays as it was: " << c.name;
  }
}

TEST_F(InvoiceSubmit, WithoutNetworkTimeNothingIsChecked) {
  openForm();
  con()->increment();  // a row that would fail its check
  // With no answer the attempt ends by its timeout, so the wait is shortened to keep the test
  // quick.
  sntp_.setSilent(true);
  shortTimeServerWait();
  QList<BusyButton::State> states;
  // The states are recorded as they change, since the button may have left the failed state by the
  // time pressInsert returns.
  QObject::connect(insert(), &BusyButton::stateChanged, insert(),
                   [&states](BusyButton::State state) { states << state; });
  pressInsert();
  EXPECT_TRUE(states.contains(BusyButton::State::failed)) << "the button shows the failure";
  ASSERT_TRUE(runUntil([&] { return !snacks_.isEmpty(); }));
  // The lone timeout message shows the order: the time is asked before the rows, or the empty row
  // would have brought "Please fill all required fields".
  EXPECT_EQ(snacks_, QStringList{"Timeout occurred. Please try again later."});
  EXPECT_TRUE(backend_.requestsTo(kInsert).isEmpty());
}

TEST_F(InvoiceSubmit, ALateSuccessAfterLeavingClosesNothing) {
  openForm();
  fillComplete();
  backend_.answerJson(kInsert,
                      refused("The following invoices have already been uploaded: Store A-17"));
  pressInsert();
  ASSERT_TRUE(runUntil([&] { return dialogTexts().contains("Already Supported"); }));
  const QString pdf = *con()->invoiceFile;
  // The delay leaves room to go back while the upload is still unanswered.
  backend_.answer(kInsert, {.body = R"({"status":"success"})", .delayMs = 400});
  ASSERT_TRUE(pressDialogButton(navigator_, "Retry"));
  // The dialog has to be off the top first, so that back() below leaves the form.
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  // The user leaves once the Retry's upload is on its way; leaving before it is sent sends nothing.
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kInsert).size() == 2; }));
  navigator_->back();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/DrugStoreHome"; }));
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  // The success is handled a little after the backend falls idle; a wrongly closed route or a late
  // dialog would show by then.
  runFor(100);
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/DrugStoreHome"});
  EXPECT_FALSE(navigator_->isDialogOnTop());
  EXPECT_FALSE(QFile::exists(pdf)) << "uploaded all the same";
}

TEST_F(InvoiceSubmit, ThePdfHasOnePagePerPictureInOrderInTheOwnFolder) {
  openForm();
  ASSERT_TRUE(chooseShown(inForm<DropMenuField>("pharmacy"), "Al-Shifa Pharmacy - Al-Ashar"));
  // Three different sizes, so that a swapped or repeated page shows in the checks below.
  attachPictures(pictures({{40, 30}, {30, 60}, {50, 50}}));
  const QString path = *con()->invoiceFile;
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const QList<pdf_pages::Page> pages = pdfPages(bytes);
  ASSERT_EQ(pages.size(), 3) << bytes.left(3000).toStdString();
  EXPECT_EQ(pages[0].images, QList<QSize>{QSize(40, 30)});
  EXPECT_EQ(pages[1].images, QList<QSize>{QSize(30, 60)});
  EXPECT_EQ(pages[2].images, QList<QSize>{QSize(50, 50)});
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(outgoingFolder()).absolutePath());
  EXPECT_TRUE(path.startsWith(home_.path() + "/.cache/"))
      << path.toStdString() << " " << home_.path().toStdString();
  // The folder and the file are open to their owner alone.
  EXPECT_EQ(fileMode(QFileInfo(path).absolutePath()), 0700);
  EXPECT_EQ(fileMode(path), 0600);

  // "Check File" hands the document to the desktop; a new one replaces it.
  inForm<QAbstractButton>("checkFile")->click();
  EXPECT_EQ(FileOpener::recorded(), QStringList{path});
  attachPictures(pictures({{10, 10}}));
  // The name is made from the pharmacy, not from the pictures, so a new pick for the same pharmacy
  // lands on the same path.
  EXPECT_EQ(*con()->invoiceFile, path);
  // Closed and opened again so that the new document is read; its single page shows that the three
  // old ones were replaced, not added to.
  file.close();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(pdfPages(file.readAll()).size(), 1);

  // Removed from the form, kept on disk.
  inForm<QAbstractButton>("removeImage")->click();
  EXPECT_FALSE(con()->invoiceFile.has_value());
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_TRUE(inForm<QWidget>("noImage")->isVisible());
}

TEST_F(InvoiceSubmit, AnUnreadablePictureEndsTheConversion) {
  openForm();
  ASSERT_TRUE(chooseShown(inForm<DropMenuField>("pharmacy"), "Al-Shifa Pharmacy - Al-Ashar"));
  // A good picture comes first, so that the conversion fails with a page already accepted; the bad
  // one has a picture's name but plain text inside.
  QStringList paths = pictures({{40, 30}});
  paths << dir_.filePath("notes.png");
  QFile text(paths.last());
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture");
  text.close();
  FilePicker::answerNextMany(paths);
  con()->pressImageButton();
  ASSERT_TRUE(runUntil([&] { return !snacks_.isEmpty(); }));
  EXPECT_EQ(snacks_, QStringList{"The file notes.png is not a readable image"});
  EXPECT_FALSE(con()->isConverting);
  EXPECT_FALSE(inForm<QWidget>("convertingImages")->isVisible());
  EXPECT_FALSE(con()->invoiceFile.has_value());
  EXPECT_TRUE(QDir(outgoingFolder()).entryList(QDir::Files).isEmpty()) << "no partial PDF";
}

TEST_F(InvoiceSubmit, TheImageButtonWantsAPharmacyAndAPicture) {
  openForm();
  inForm<QAbstractButton>("uploadImage")->click();
  ASSERT_TRUE(runUntil([&] { return !snacks_.isEmpty(); }));
  EXPECT_EQ(snacks_, QStringList{"Please select the pharmacy"});
  EXPECT_EQ(FilePicker::pendingAnswers(), 0);
  // The pharmacy comes before the pictures because the PDF takes its name from it. With one
  // chosen, the next press gets as far as the picker.
  ASSERT_TRUE(chooseShown(inForm<DropMenuField>("pharmacy"), "Al-Shifa Pharmacy - Al-Ashar"));
  snacks_.clear();
  // A picker closed without a choice ends in a snackbar too, not in silence.
  FilePicker::cancelNext();
  inForm<QAbstractButton>("uploadImage")->click();
  ASSERT_TRUE(runUntil([&] { return !snacks_.isEmpty(); }));
  EXPECT_EQ(snacks_, QStringList{"Please select an image"});
}

}  // namespace
