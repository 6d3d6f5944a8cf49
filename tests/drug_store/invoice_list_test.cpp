// The invoice list: the two-level decisions by rule and position, the pages
// of 50 with "Load More", the local filter over the loaded invoices.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "invoice_fixture.h"

namespace {

// Checks the invoice list from the requests it sends to the cards it shows, using prepared backend
// answers. The sign-in and the answers have to be set before openInvoices, because opening
// requests the first page and the user's position decides which endpoint is asked. After that,
// loadMore waits for a further page, and a decision counts as handled once the controller's
// isLoading is empty. Cards are then read again through the view, since a decision changes their
// text, buttons and height. One test needs no list and measures cards directly.
class InvoiceListTest : public InvoiceTest {};

TEST_F(InvoiceListTest, DecisionsFollowTheRuleAndThePosition) {
  const QString approved1 = "Approved By - Aziz";
  const QString approved2 = "Approved By - Mona";
  // The two flags tell which buttons the card shows before a decision, and a null endpoint ends
  // the case there. A supervisor with rule 1 can act only while approve1 is pending. With rule 2
  // an approval goes to approve2, for a supervisor even when approve1 is the pending level.
  const struct {
    const char* rule;
    const char* position;
    QString approve1;
    QString approve2;
    bool approve;
    bool reject;
    const char* endpoint;
    const char* field;
  } cases[] = {
      {"2", "Manager", "Pending", "Pending", true, true, kApprove2, "approve2"},
      {"2", "Manager", approved1, approved2, false, true, nullptr, nullptr},
      {"2", "Manager", "Rejection", "Pending", true, true, kApprove2, "approve2"},
      {"1", "Supervisor", "Pending", "Pending", true, true, kApprove1, "approve1"},
      {"1", "Supervisor", approved1, "Pending", false, false, nullptr, nullptr},
      {"1", "Supervisor", "Rejection", "Pending", false, false, nullptr, nullptr},
      {"2", "Supervisor", approved1, "Pending", true, true, kApprove2, "approve2"},
      {"2", "Supervisor", "Pending", approved2, true, true, kApprove2, "approve2"},
      {"0", "Medical Rep.", "Pending", "Pending", false, false, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.rule) + "/" + c.position + " " +
                              c.approve1.toStdString() + " / " + c.approve2.toStdString();
    signInAs(c.rule, c.position, "Yousif Kadhim");
    // Forgets the requests of earlier cases, so the count of 1 and the first body below belong to
    // this case.
    backend_.clearRequests();
    const QJsonObject page = successWith(
        {invoiceRow(7, {{"invoice_approve1", c.approve1}, {"invoice_approve2", c.approve2}})});
    // Both list endpoints give the same page, so the table need not say which one the signed-in
    // user reads.
    backend_.answerJson(kPage, page);
    backend_.answerJson(kManagerPage, page);
    backend_.answerJson(kApprove1, QJsonObject{{"status", "success"}});
    backend_.answerJson(kApprove2, QJsonObject{{"status", "success"}});
    // Leaving the old list makes openInvoices build a new one under this case's sign-in.
    navigator_->replaceAll("/DrugStoreHome");
    ASSERT_NE(openInvoices(), nullptr) << label;
    InvoiceCard* card = invoices()->cardAt(0);
    ASSERT_NE(card, nullptr) << label;
    EXPECT_EQ(card->objectName(), "invoice_7");
    EXPECT_EQ(cardButton(card, "approveInvoice") != nullptr, c.approve) << label;
    EXPECT_EQ(cardButton(card, "rejectInvoice") != nullptr, c.reject) << label;
    EXPECT_NE(cardButton(card, "viewPdf"), nullptr) << label;
    if (!c.endpoint) {
      continue;
    }
    cardButton(card, "approveInvoice")->click();
    ASSERT_TRUE(requestsReach(c.endpoint, 1)) << label;
    // The signed-in name, with its space, becomes part of the decision text, and the field name
    // changes with the endpoint.
    EXPECT_EQ(bodiesTo(c.endpoint).first(),
              QString("dbName=drug_store&invoiceID=7&%1=Approved By - "
                      "Yousif Kadhim")
                  .arg(c.field))
        << label;
    ASSERT_TRUE(runUntil([&] { return listCon()->isLoading.isEmpty(); })) << label;
    // Taken from the view again, as the list may have put another card in this place.
    card = invoices()->cardAt(0);
    // The title, five lines, the uploader, then the two decisions.
    const int line = QString(c.field) == "approve1" ? 7 : 8;
    // Counting from 0, the title, five lines and the uploader fill 0 to 6, so approve1 is at 7 and
    // approve2 at 8. The argument true adds the colour to each text, so the green is checked too.
    EXPECT_EQ(card->lineTexts(true).at(line), "Approved By - Yousif Kadhim @ #4caf50") << label;
    // "Approve" stays only while a level the user may decide is pending; a
    // manager keeps "Reject".
    const bool stillPending =
        QString(c.rule) == "2" && QString(c.position) == "Supervisor" && c.approve1 == "Pending";
    // With "Pending" and an approved second level, the approval writes approve2 again, so approve1
    // is still pending and the button stays. With approve1 already given, nothing is left to
    // approve and it goes.
    EXPECT_EQ(cardButton(card, "approveInvoice") != nullptr, stillPending) << label;
    EXPECT_EQ(cardButton(card, "rejectInvoice") != nullptr, QString(c.rule) == "2") << label;
  }
}

// The card may show an approval only after the backend reports success. On "fail" the text stays
// "Pending" and the button remains, so the user can try again.
TEST_F(InvoiceListTest, ARefusedApprovalLeavesTheCardAndSaysNothing) {
  signInAs("1", "Supervisor");
  backend_.answerJson(kPage, successWith({invoiceRow(3)}));
  backend_.answerJson(kApprove1, QJsonObject{{"status", "fail"}});
  ASSERT_NE(openInvoices(), nullptr);
  // Drops whatever opening the list has shown, so the last check sees only messages that follow
  // the approval.
  takeSnacks();
  cardButton(invoices()->cardAt(0), "approveInvoice")->click();
  ASSERT_TRUE(requestsReach(kApprove1, 1));
  ASSERT_TRUE(runUntil([&] { return listCon()->isLoading.isEmpty(); }));
  InvoiceCard* card = invoices()->cardAt(0);
  EXPECT_EQ(card->lineTexts().at(7), "Pending");
  EXPECT_NE(cardButton(card, "approveInvoice"), nullptr);
  EXPECT_EQ(takeSnacks(), QStringList());
}

TEST_F(InvoiceListTest, EachCardIsAsHighAsItsLinesAndButtons) {
  signInAs("1", "Supervisor");
  backend_.answerJson(
      kPage, successWith({invoiceRow(3, {{"invoice_items", "Alpha: 1+0"}}),
                          invoiceRow(2, {{"invoice_items", "Alpha: 1+0, Beta: 2+0, Gamma: 3+0"},
                                         {"invoice_notes", "كشف مذخر"},
                                         {"invoice_date_range", "2025-03-01 To 2025-03-31"}}),
                          invoiceRow(1)}));
  backend_.answerJson(kApprove1, QJsonObject{{"status", "success"}});
  InvoicesView* view = openInvoices();
  ASSERT_NE(view, nullptr);
  // As high as a card made afresh for the same invoice and buttons.
  const auto fresh = [&](int index) {
    // Built from what the shown card holds now, its buttons included, and measured at the same
    // width. Once a decision has removed the buttons, the expected height shrinks with them.
    InvoiceCard card;
    InvoiceCard* shown = view->cardAt(index);
    card.setInvoice(shown->invoice(), shown->actions());
    return card.heightForWidth(shown->width());
  };
  // The result is not checked here: if the wait runs out, the loop below fails and names the card
  // whose height is off.
  runUntil([&] {
    for (int i = 0; i < 3; ++i) {
      if (!view->cardAt(i) || view->cardAt(i)->height() != fresh(i)) {
        return false;
      }
    }
    return true;
  });
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(view->cardAt(i)->height(), fresh(i)) << i;
  }
  // The second card has two more items, a note and a period. Without this check, equal heights for
  // all cards could pass unnoticed.
  EXPECT_GT(view->cardAt(1)->height(), view->cardAt(0)->height() + 60);
  const int before = view->cardAt(0)->height();
  cardButton(view->cardAt(0), "approveInvoice")->click();
  ASSERT_TRUE(runUntil([&] { return listCon()->isLoading.isEmpty(); }));
  // The list lays its rows out again from the event loop.
  EXPECT_TRUE(runUntil([&] {
    // Both conditions sit in one wait because the button can vanish before the row gets its new
    // height.
    return !cardButton(view->cardAt(0), "approveInvoice") && view->cardAt(0)->height() == fresh(0);
  })) << view->cardAt(0)->height()
      << " " << fresh(0);
  EXPECT_LT(view->cardAt(0)->height(), before) << "the buttons are gone";
}

TEST_F(InvoiceListTest, OneCardMeasuresEachInvoiceAsACardMadeForIt) {
  // The list measures every row with one hidden card; what it measured for
  // one invoice must not stay with the next.
  const QString longName = QString("Al-Rafidain Pharmacy of the Old Market ").repeated(6);
  // The long name has 39 characters six times, 234 in all, and the third row doubles it to 468.
  // Short rows follow long ones, so a height kept from the previous invoice would show.
  const QList<QJsonObject> rows{
      invoiceRow(1), invoiceRow(2, {{"invoice_pharmacy", longName}}),
      invoiceRow(3, {{"invoice_pharmacy", longName + longName}}), invoiceRow(4),
      invoiceRow(5, {{"invoice_pharmacy", longName}, {"invoice_notes", longName}})};
  const InvoiceCardActions actions{.decisions = true, .approveShown = true, .rejectShown = true};
  const auto freshHeight = [&](const QJsonObject& row) {
    InvoiceCard card;
    card.setInvoice(InvoicesModel::fromJson(row), actions);
    return card.measuredHeight(500);
  };
  InvoiceCard measuring;
  // The second round starts with the short first invoice straight after the tallest texts of the
  // fifth, a change that one round would not cover.
  for (int round = 0; round < 2; ++round) {
    for (const QJsonObject& row : rows) {
      measuring.setInvoice(InvoicesModel::fromJson(row), actions);
      EXPECT_EQ(measuring.measuredHeight(500), freshHeight(row)) << row["invoice_id"].toInt();
    }
  }
  // Guards the comparison above, which would also hold if every invoice measured the same.
  EXPECT_GT(freshHeight(rows[2]), freshHeight(rows[1]));
  EXPECT_GT(freshHeight(rows[1]), freshHeight(rows[0]));
}

TEST_F(InvoiceListTest, PagesOfFiftyFromTheirOffsets) {
  signInAs("1", "Supervisor");
  // Queued answers are used up in order, one per request, and the answer set with answerJson
  // serves once the queue is empty. The five requests therefore get 50 rows, 50 rows, none, an
  // error and 3 rows.
  backend_.enqueue(kPage, {.body = QJsonDocument(invoicePage(200, 50)).toJson()});
  backend_.enqueue(kPage, {.body = QJsonDocument(invoicePage(150, 50)).toJson()});
  backend_.enqueue(kPage, {.body = QJsonDocument(successWith({})).toJson()});
  backend_.enqueue(kPage, {.status = 500, .body = {}});
  backend_.answerJson(kPage, invoicePage(100, 3));
  ASSERT_NE(openInvoices(), nullptr);
  EXPECT_EQ(listCon()->shownCount(), 50);
  loadMore();
  EXPECT_EQ(listCon()->shownCount(), 100);
  takeSnacks();
  loadMore();  // nothing more: one snackbar, the offset stays
  EXPECT_EQ(takeSnacks(), QStringList{"You have reached the end of the list."});
  loadMore();  // a failure changes nothing but the flag
  EXPECT_EQ(listCon()->shownCount(), 100);
  EXPECT_FALSE(listCon()->isLoadingMore());
  loadMore();
  EXPECT_EQ(listCon()->shownCount(), 103);
  // The offset is where the next request starts. It grows by the full 50 even for a page of 3
  // rows, from 100 to 150, while the empty page and the failure left it at 100.
  EXPECT_EQ(listCon()->offset, 150);
  EXPECT_EQ(bodiesTo(kPage),
            (QStringList{"dbName=drug_store&zone=البصرة,ميسان&offset=0&limit=50",
                         "dbName=drug_store&zone=البصرة,ميسان&offset=50&limit=50",
                         "dbName=drug_store&zone=البصرة,ميسان&offset=100&limit=50",
                         "dbName=drug_store&zone=البصرة,ميسان&offset=100&limit=50",
                         "dbName=drug_store&zone=البصرة,ميسان&offset=100&limit=50"}));
  // Newest first, as the backend gave them.
  EXPECT_EQ(shownIds().mid(48, 4), (QList<qint64>{152, 151, 150, 149}));
}

// The sign-in stores two zones, yet the manager's request names none and the endpoint with zones
// is not asked.
TEST_F(InvoiceListTest, AManagerPagesThroughEveryZone) {
  signInAs("2", "Manager");
  backend_.answerJson(kManagerPage, invoicePage(9, 2));
  ASSERT_NE(openInvoices(), nullptr);
  EXPECT_EQ(bodiesTo(kManagerPage), QStringList{"dbName=drug_store&offset=0&limit=50"});
  EXPECT_TRUE(backend_.requestsTo(kPage).isEmpty());
}

TEST_F(InvoiceListTest, TheFirstPageShowsItsStatus) {
  // A server error and an unreadable body share a picture but not a status. The empty success has
  // to stay last, because the checks after the loop read the list it leaves open.
  const struct {
    FakeBackend::Answer answer;
    StatusRequest status;
    QString picture;
  } cases[] = {
      {{.body = R"({"status":"fail"})"}, StatusRequest::fail, ":/assets/img/No_data.png"},
      {{.status = 500, .body = {}}, StatusRequest::serverException, ":/assets/img/error.png"},
      {{.body = "<html>maintenance</html>"}, StatusRequest::unknownError, ":/assets/img/error.png"},
      {{.body = R"({"status":"success","data":[]})"}, StatusRequest::success, ""},
  };
  signInAs("1", "Supervisor");
  for (const auto& c : cases) {
    backend_.answer(kPage, c.answer);
    navigator_->replaceAll("/DrugStoreHome");
    ASSERT_NE(openInvoices(), nullptr);
    EXPECT_EQ(invoices()->handling()->statusRequest(), c.status) << c.answer.body.toStdString();
    EXPECT_EQ(pictureOn(invoices()->handling()), c.picture) << c.answer.body.toStdString();
    EXPECT_FALSE(listCon()->isLoadingMore());
  }
  // An empty first page: only the "Load More" row.
  EXPECT_EQ(invoices()->list()->count(), 1);
  EXPECT_NE(invoices()->loadMoreRow()->findChild<ButtonDownload*>(), nullptr);
}

// The offset falls by one for each invoice the user rejects, so that rows which moved up on the
// backend are not passed over by the next page.
TEST_F(InvoiceListTest, OwnRejectionsMoveTheNextPageBackAndRepeatsAreSkipped) {
  signInAs("2", "Manager");
  prefs().setString("username", "Mariam Fadhil");
  backend_.enqueue(kManagerPage, {.body = QJsonDocument(invoicePage(200, 50)).toJson()});
  backend_.enqueue(kManagerPage, {.body = QJsonDocument(invoicePage(150, 50)).toJson()});
  // The next page starts with an invoice already loaded (a new upload moved it down).
  backend_.answerJson(kManagerPage, invoicePage(101, 3));
  backend_.answerJson(kRefuse, QJsonObject{{"status", "success"}});
  backend_.answerJson(kNotice, QJsonObject{{"status", "success"}});
  ASSERT_NE(openInvoices(), nullptr);
  loadMore();
  EXPECT_EQ(listCon()->offset, 100);
  listCon()->reasonController.setText("Blurred picture");
  // Invoice 120 comes twice on purpose: two different invoices are rejected, so the offset goes
  // from 100 to 98 and not to 97.
  for (const char* id : {"120", "180", "120"}) {
    awaitTask(listCon()->rejectInvoice(id, "invoice.pdf", "21", "Store", "Pharmacy"));
  }
  EXPECT_EQ(listCon()->offset, 98) << "once per invoice";
  loadMore();
  EXPECT_EQ(bodiesTo(kManagerPage).last(), "dbName=drug_store&offset=98&limit=50");
  // 100 loaded rows plus 3 new ones less the repeated 101 make 102, so the two rejected invoices
  // are still in the list.
  EXPECT_EQ(shownIds().size(), 102) << "101 is loaded already";
  EXPECT_EQ(shownIds().mid(99), (QList<qint64>{101, 100, 99}));
}

TEST_F(InvoiceListTest, TheFilterKeepsTheLoadedRecords) {
  signInAs("1", "Supervisor");
  QJsonArray rows;
  for (int id : {1, 2, 10, 21, 35}) {
    rows.append(invoiceRow(id));
  }
  // Replaced by place in the array: place 1 holds invoice 2 and place 4 holds invoice 35. Their
  // store names differ in letter case to tell the filters apart.
  rows[1] = invoiceRow(2, {{"invoice_drugstore_name", "Shatt Store-77, Faw Store-9"},
                           {"invoice_pharmacy", "Dar AL-Dawaa"}});
  rows[4] = invoiceRow(
      35, {{"invoice_drugstore_name", "shatt store-77"}, {"invoice_pharmacy", "Al-Hayat"}});
  backend_.answerJson(kPage, successWith(rows));
  backend_.answerJson(kApprove1, QJsonObject{{"status", "success"}});
  InvoicesView* view = openInvoices();
  ASSERT_NE(view, nullptr);
  QLineEdit* search = view->searchField()->lineEdit();
  // The identifier matches anywhere, so "1" finds 1, 10 and 21, and an empty text finds all. Store
  // names respect case: "Shatt" misses "shatt store-77", and "store-77" misses "Store-77".
  // Pharmacy names ignore it, and an unknown kind finds nothing.
  const struct {
    const char* kind;
    const char* text;
    QList<qint64> ids;
  } cases[] = {
      {"ID", "1", {1, 10, 21}},
      {"ID", "", {1, 2, 10, 21, 35}},
      {"Invoice No.", "Shatt", {2}},
      {"Invoice No.", "store-77", {35}},
      {"Pharmacy Name", "dawaa", {2}},
      {"Pharmacy Name", "AL-HAYAT", {35}},
      {"Other", "1", {}},
  };
  for (const auto& c : cases) {
    listCon()->updateSelectedFilter(c.kind);
    typeKeys(search, c.text);
    EXPECT_EQ(shownIds(), c.ids) << c.kind << " " << c.text;
    // The extra row is "Load More", which stays even when no invoice matches.
    EXPECT_EQ(view->list()->count(), c.ids.size() + 1);
  }
  // A decision shows in the filtered view at once.
  listCon()->updateSelectedFilter("ID");
  typeKeys(search, "2");
  ASSERT_EQ(shownIds(), (QList<qint64>{2, 21}));
  // Place 1 of the filtered view is invoice 21, which is at place 3 of the loaded rows. The
  // decision has to reach the invoice by its identifier, not by its place on screen.
  cardButton(view->cardAt(1), "approveInvoice")->click();
  ASSERT_TRUE(requestsReach(kApprove1, 1));
  ASSERT_TRUE(runUntil([&] { return listCon()->isLoading.isEmpty(); }));
  EXPECT_EQ(listCon()->shownAt(1).invoiceApprove1, "Approved By - Yousif");
  EXPECT_EQ(view->cardAt(1)->lineTexts().at(7), "Approved By - Yousif");
}

TEST_F(InvoiceListTest, TheSearchFieldFollowsTheKind) {
  signInAs("1", "Supervisor");
  backend_.answerJson(kPage, invoicePage(3, 3));
  InvoicesView* view = openInvoices();
  ASSERT_NE(view, nullptr);
  const struct {
    const char* kind;
    Qt::LayoutDirection direction;
  } cases[] = {{"Pharmacy Name", Qt::RightToLeft},
               {"Invoice No.", Qt::LeftToRight},
               {"ID", Qt::LeftToRight}};
  for (const auto& c : cases) {
    auto* kinds = view->findChild<DropMenuField*>("invoiceFilterKind");
    // The kind is picked in the menu itself and not set on the controller, so this also covers the
    // way from the menu to the field's label and direction.
    ASSERT_TRUE(pickEntry(kinds, c.kind));
    runFor(10);
    EXPECT_EQ(view->searchField()->decoration()->labelWidget()->text(),
              QString("Search By ") + c.kind);
    EXPECT_EQ(view->searchField()->textDirection(), c.direction) << c.kind;
  }
  // "&" is the one character the field refuses.
  typeKeys(view->searchField()->lineEdit(), "a&b");
  EXPECT_EQ(view->searchField()->lineEdit()->text(), "ab");
}

}  // namespace
