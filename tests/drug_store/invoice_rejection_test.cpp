// The rejection of an invoice: its dialog, the request, the mark and the
// snackbar, then the notice to the uploader, which may fail on its own.
#include <gtest/gtest.h>

#include "invoice_fixture.h"
#include "model/function/snack_exception.h"
#include "state/overlay.h"

namespace {

// Takes a manager through the rejection of an invoice against the fake backend and checks the
// requests, the card's mark and the snackbars. SetUp signs in and sets the answers before a test
// opens the list, so that invoice 41 is the first card and 40 the second. From there rejectFirst
// goes through the dialog of the first card, or a test calls the controller's rejectInvoice
// itself. A test that wants another outcome replaces an answer before the press. takeSnacks
// empties the list of snackbars, so that a later comparison sees just the new ones.
class InvoiceRejectionTest : public InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    signInAs("2", "Manager", "Mariam Fadhil");
    // The values of row 41 come back in the checks: its image name in the refusal's body, the
    // uploader's id 21 as the topic "user21", its stores and its pharmacy in the long text of the
    // notice.
    backend_.answerJson(
        kManagerPage,
        successWith({invoiceRow(41, {{"invoice_drugstore_name", "Shatt Store-1701, Faw Store-9"},
                                     {"pharmacy_name", "Al-Shifa Pharmacy"},
                                     {"invoice_image", "invoice_41.pdf"},
                                     {"invoice_by_id", 21}}),
                     invoiceRow(40)}));
    backend_.answerJson(kRefuse, QJsonObject{{"status", "success"}});
    backend_.answerJson(kNotice, QJsonObject{{"status", "success"}});
  }

  // Opens the dialog of the first card, types `reason` and presses "Ok".
  void rejectFirst(const QString& reason) {
    // The ASSERT macros need a function that returns void, and a failure here ends this helper
    // alone: the test that called it runs on.
    InvoicesView* view = invoices();
    ASSERT_NE(view, nullptr);
    cardButton(view->cardAt(0), "rejectInvoice")->click();
    ASSERT_TRUE(dialogShows("Reason for refuse"));
    typeKeys(navigator_->topPage()->findChild<QLineEdit*>("rejectReason"), reason);
    dialogButton("dialogOk")->click();
  }
};

TEST_F(InvoiceRejectionTest, TheDialogAsksForAReason) {
  ASSERT_NE(openInvoices(), nullptr);
  cardButton(invoices()->cardAt(0), "rejectInvoice")->click();
  ASSERT_TRUE(dialogShows("Reason for refuse"));
  for (const char* text : {"Attention !!",
                           "Rejecting this invoice will result in its deletion, and the user will "
                           "be notified to re-upload it.",
                           "Reason for refuse"}) {
    EXPECT_TRUE(dialogTexts().contains(text)) << dialogTexts().toStdString();
  }
  EXPECT_EQ(dialogButton("dialogCancel")->text(), "Cancel");
  EXPECT_EQ(dialogButton("dialogOk")->text(), "Ok");
  auto* field = navigator_->topPage()->findChild<CustomTextFormField*>();
  // The field is filled and then emptied, and its error shows by then, without a press of "Ok".
  typeKeys(field->lineEdit(), "x");
  typeKeys(field->lineEdit(), "");
  EXPECT_EQ(field->errorText(), "Please enter a reason for refuse");

  // "Cancel" closes it and every snackbar; nothing is sent.
  QObject::disconnect(&OverlayHost::instance(), &OverlayHost::snackbarShown, &host_, nullptr);
  // Two are raised, since closing just one at "Cancel" would leave the other for hasSnackbar to
  // find.
  snackException("one");
  snackException("two");
  ASSERT_TRUE(OverlayHost::instance().showing());
  dialogButton("dialogCancel")->click();
  EXPECT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  EXPECT_FALSE(OverlayHost::instance().hasSnackbar());
  EXPECT_TRUE(backend_.requestsTo(kRefuse).isEmpty());
}

TEST_F(InvoiceRejectionTest, AnEmptyReasonSendsNothing) {
  ASSERT_NE(openInvoices(), nullptr);
  takeSnacks();
  rejectFirst("");
  // The result isn't asserted: if no snackbar comes, the comparison below fails with an empty
  // list.
  runUntil([&] { return !snacks_.isEmpty(); });
  EXPECT_EQ(takeSnacks(), QStringList{"Please fill in the reason for rejecting the invoice"});
  EXPECT_TRUE(backend_.requestsTo(kRefuse).isEmpty());
  EXPECT_NE(cardButton(invoices()->cardAt(0), "rejectInvoice"), nullptr);
}

TEST_F(InvoiceRejectionTest, TheRejectionShowsBeforeTheNoticeGoesOut) {
  ASSERT_NE(openInvoices(), nullptr);
  takeSnacks();
  // The notice is held until the card and the snackbar have been checked.
  backend_.answer(kNotice, {.body = R"({"status":"success"})", .delayMs = 600});
  rejectFirst("Blurred picture");
  ASSERT_TRUE(requestsReach(kRefuse, 1));
  // The refusal carries the id and the image name but not the reason, which reaches the uploader
  // through the notice.
  EXPECT_EQ(bodiesTo(kRefuse).first(), "dbName=drug_store&invoiceID=41&imagename=invoice_41.pdf");
  ASSERT_TRUE(runUntil([&] { return snacks_.contains("Invoice rejected successfully"); }));
  EXPECT_EQ(invoices()->cardAt(0)->lineTexts(true).at(8), "Rejection @ #f44336");
  EXPECT_NE(cardButton(invoices()->cardAt(0), "rejectInvoice"), nullptr) << "a manager may again";
  ASSERT_TRUE(requestsReach(kNotice, 1));
  const auto fields = backend_.requestsTo(kNotice).first().formFields();
  // The count is asserted first, because the indexes below would read past the end of a shorter
  // list.
  ASSERT_EQ(fields.size(), 8);
  EXPECT_EQ(fields[0], qMakePair(QString("dbName"), QString("talvor")));
  EXPECT_EQ(fields[2], qMakePair(QString("title"), QString("Invoice Rejected")));
  EXPECT_EQ(fields[3], qMakePair(QString("body"), QString("The invoice has been rejected")));
  EXPECT_EQ(fields[4], qMakePair(QString("topic"), QString("user21")));
  // The text joins the row's stores and pharmacy, the signed-in manager's name and the typed
  // reason; the full stop after "Blurred picture" is added, not typed.
  EXPECT_EQ(
      fields[5].second,
      "The invoice Shatt Store-1701, Faw Store-9 related to Al-Shifa Pharmacy has been "
      "rejected by Mariam Fadhil for this reason:\nBlurred picture.\nPlease correct the issue "
      "and re-upload the invoice.");
  EXPECT_EQ(fields[6], qMakePair(QString("type"), QString("none")));
  EXPECT_EQ(fields[7], qMakePair(QString("page"), QString("none")));
  // The reason stays for the next rejection.
  EXPECT_EQ(listCon()->reasonController.text(), "Blurred picture");
}

TEST_F(InvoiceRejectionTest, AFailedNoticeKeepsTheRejection) {
  ASSERT_NE(openInvoices(), nullptr);
  // Set straight on the controller because this test opens no dialog; with an empty reason no
  // rejection would be sent.
  listCon()->reasonController.setText("Wrong store");
  const struct {
    const char* why;
    std::function<void()> fail;
  } cases[] = {
      {"no network time", [&] { DeploymentSettings::instance().setTimeServer("127.0.0.1:9"); }},
      {"the notice refused",
       [&] {
         // Brings back the working time server that the first case took away; otherwise this case
         // would fail for want of the time and never reach the 500.
         DeploymentSettings::instance().setTimeServer(sntp_.address());
         backend_.answerStatus(kNotice, 500);
       }},
  };
  for (const auto& c : cases) {
    c.fail();
    takeSnacks();
    backend_.clearRequests();
    // Row 40 is the second of SetUp's rows, hence index 1 in the check of the mark.
    awaitTask(listCon()->rejectInvoice("40", "invoice_40.pdf", "21", "Store A-40", "Pharmacy 40"));
    EXPECT_EQ(listCon()->allInvoices.at(1).invoiceApprove2, "Rejection") << c.why;
    EXPECT_TRUE(takeSnacks().contains("Invoice rejected successfully")) << c.why;
    EXPECT_TRUE(listCon()->isRejecting.isEmpty());
  }
}

TEST_F(InvoiceRejectionTest, ARefusedRejectionSaysSo) {
  ASSERT_NE(openInvoices(), nullptr);
  takeSnacks();
  backend_.answerJson(kRefuse, QJsonObject{{"status", "fail"}});
  rejectFirst("Wrong store");
  ASSERT_TRUE(requestsReach(kRefuse, 1));
  // Both are awaited: the snackbar to compare, and the end of the run, after which no notice may
  // have gone out.
  ASSERT_TRUE(runUntil([&] { return listCon()->isRejecting.isEmpty() && !snacks_.isEmpty(); }));
  EXPECT_EQ(takeSnacks(), QStringList{"The invoice was not rejected because of an error. Please "
                                      "try again later."});
  EXPECT_EQ(invoices()->cardAt(0)->lineTexts().at(8), "Pending");
  EXPECT_TRUE(backend_.requestsTo(kNotice).isEmpty());
  EXPECT_EQ(listCon()->offset, 50);
}

TEST_F(InvoiceRejectionTest, AnUnreadableDecisionAnswerTellsTheUnexpectedErrorOnce) {
  const QString unexpected = "An unexpected error occurred. Please try again later.";
  ASSERT_NE(openInvoices(), nullptr);
  // "oops" is no JSON at all, while "[1, 2]" is valid JSON but an array instead of an object; both
  // must end in the same message.
  for (const QByteArray& body : {QByteArray("oops"), QByteArray("[1, 2]")}) {
    backend_.answer(kApprove2, {.body = body});
    backend_.answer(kRefuse, {.body = body});
    takeSnacks();
    cardButton(invoices()->cardAt(0), "approveInvoice")->click();
    ASSERT_TRUE(runUntil([&] { return listCon()->isLoading.isEmpty() && !snacks_.isEmpty(); }));
    // Comparing the whole list is what proves "once": a second snackbar for the same failure would
    // break it.
    EXPECT_EQ(takeSnacks(), QStringList{unexpected}) << body.constData();
    rejectFirst("Wrong store");
    ASSERT_TRUE(runUntil([&] { return listCon()->isRejecting.isEmpty() && !snacks_.isEmpty(); }));
    EXPECT_EQ(takeSnacks(), QStringList{unexpected}) << body.constData();
    // Both lines are read, so that neither the failed approval nor the failed rejection leaves a
    // mark on the card.
    EXPECT_EQ(invoices()->cardAt(0)->lineTexts().at(8), "Pending") << body.constData();
    EXPECT_EQ(invoices()->cardAt(0)->lineTexts().at(7), "Pending") << body.constData();
    EXPECT_TRUE(backend_.requestsTo(kNotice).isEmpty());
    EXPECT_EQ(listCon()->offset, 50);
  }
}

}  // namespace
