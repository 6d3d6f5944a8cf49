// The invoice record, its card and the invoice check.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QScrollBar>

#include "invoice_fixture.h"
#include "model/theme/apptheme.h"

#include "test_limits.h"
#include "theme_shots.h"

namespace {

// Tests how an invoice row is read, how its card draws it and how the check screen queries the
// server and shows the answer. The screen tests share one path: give `backend_` an answer for
// `kCheck`, open the screen with `openCheck()`, work its widgets, then read back the message, the
// cards or the request bodies. The helpers find the view anew through `navigator_->topPage()`, so
// they need the check screen on top.
class InvoiceCheckTest : public InvoiceTest {
 protected:
  CheckInvoiceCon* checkCon() const {
    auto* view = qobject_cast<CheckInvoiceView*>(navigator_->topPage());
    return view ? view->controller().get() : nullptr;
  }
  CheckInvoiceView* checkView() const {
    return qobject_cast<CheckInvoiceView*>(navigator_->topPage());
  }
  // Finds the field by object name on each call. Tests ask again after a new search kind is picked
  // instead of holding a pointer across the change.
  QLineEdit* edit(const char* name) const {
    return checkView()->findChild<QLineEdit*>(QString::fromLatin1(name));
  }
  QString message() const { return checkView()->findChild<QLabel*>("checkMessage")->text(); }
  // WindowText is the palette role in which a QLabel draws its text.
  QColor messageColour() const {
    return checkView()->findChild<QLabel*>("checkMessage")->palette().color(QPalette::WindowText);
  }
  // Tests read the message and the cards straight after this, so the press must not return before
  // the answer has been handled.
  void check() { pressBusy(checkView()->checkButton()); }
};

TEST(InvoicesModelTest, MembersAreReadLeniently) {
  const struct {
    QJsonValue value;
    // `nullopt` means the member counts as absent. An empty string is no number but still a
    // present, empty text.
    std::optional<qint64> number;
    std::optional<QString> text;
  } cases[] = {
      {12, 12, "12"},
      {"12", 12, "12"},
      {"-3", -3, "-3"},
      {12.5, std::nullopt, "12.5"},
      {"1x", std::nullopt, "1x"},
      {" 7", std::nullopt, " 7"},
      {"", std::nullopt, ""},
      {true, std::nullopt, std::nullopt},
      {QJsonValue::Null, std::nullopt, std::nullopt},
      {QJsonArray{1}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const InvoicesModel invoice = InvoicesModel::fromJson(
        {{"invoice_id", c.value}, {"invoice_by_id", c.value}, {"invoice_notes", c.value}});
    // A JSON document's root must be an array or an object, hence the wrapping of a bare value to
    // print it.
    const std::string label = QJsonDocument(QJsonArray{c.value}).toJson().toStdString();
    EXPECT_EQ(invoice.invoiceId, c.number) << label;
    EXPECT_EQ(invoice.invoiceById, c.number) << label;
    EXPECT_EQ(invoice.invoiceNotes, c.text) << label;
  }
  // Nothing is refused, and all 21 keys come back.
  const InvoicesModel empty = InvoicesModel::fromJson({});
  EXPECT_EQ(empty, InvoicesModel());
  const QJsonObject row = invoiceRow(9, {{"invoice_date_range", "2025-03-01 To 2025-03-31"}});
  // Comparing the whole object catches a key that is lost, renamed or changes its type on the way
  // through the model.
  EXPECT_EQ(InvoicesModel::fromJson(row).toJson(), row);
  // Absent members are still written, so even an empty invoice gives the full set of keys.
  EXPECT_EQ(empty.toJson().size(), 21);
}

TEST_F(InvoiceCheckTest, ACardShowsItsLinesInTheirColours) {
  // Each expected line is the text, then " @ " and its colour. The second case has twelve lines
  // against ten, because the notes and the date range take a line only when present. It also shows
  // the store names split at the comma into two lines, and the decision colours: red for "Pending"
  // and "Rejection", green for an approval.
  const struct {
    QJsonObject changes;
    QStringList lines;
  } cases[] = {
      {{},
       {"Pharmacy 5", "5 @ #616161", "Store A-5 @ #616161", "Alpha: 10+1\nBeta: 4+0 @ #616161",
        "10 @ #616161", "2026-01-05 10:00:00 @ #616161", "Hassan Jaber @ #616161",
        "Pending @ #f44336", "Pending @ #f44336", "In Progress @ #616161"}},
      {{{"invoice_drugstore_name", "Shatt-1, Faw-2"},
        {"invoice_notes", "كشف مذخر"},
        {"invoice_date_range", "2025-03-01 To 2025-03-31"},
        {"invoice_approve1", "Rejection"},
        {"invoice_approve2", "Approved By - Mona"}},
       {"Pharmacy 5", "5 @ #616161", "Shatt-1\nFaw-2 @ #616161", "Alpha: 10+1\nBeta: 4+0 @ #616161",
        "10 @ #616161", "2026-01-05 10:00:00 @ #616161", "كشف مذخر @ #616161",
        "2025-03-01 To 2025-03-31 @ #616161", "Hassan Jaber @ #616161", "Rejection @ #f44336",
        "Approved By - Mona @ #4caf50", "In Progress @ #616161"}},
  };
  // One card serves all the cases, so each `setInvoice` must replace the lines of the one before.
  InvoiceCard card;
  for (const auto& c : cases) {
    card.setInvoice(InvoicesModel::fromJson(invoiceRow(5, c.changes)), {});
    EXPECT_EQ(card.lineTexts(true), c.lines);
  }
  // The neutral colour follows the theme.
  Appearance::instance().setDark(true);
  card.setInvoice(InvoicesModel::fromJson(invoiceRow(5)), {});
  EXPECT_EQ(card.lineTexts(true).at(1), "5 @ #e0e0e0");
  EXPECT_EQ(card.lineTexts(true).at(7), "Pending @ #f44336");
  // The appearance is one shared instance; left dark, it would change the colours later tests see.
  Appearance::instance().setDark(false);
  // The check screen's card offers only "View PDF"; a busy PDF its progress.
  EXPECT_NE(cardButton(&card, "viewPdf"), nullptr);
  EXPECT_EQ(cardButton(&card, "approveInvoice"), nullptr);
  EXPECT_EQ(cardButton(&card, "rejectInvoice"), nullptr);
  // 0.426 is 42.6 percent, shown rounded as "43%"; cutting off the fraction would give "42%".
  card.setInvoice(InvoicesModel::fromJson(invoiceRow(5)), {.pdfBusy = true, .progress = 0.426});
  EXPECT_EQ(cardButton(&card, "viewPdf"), nullptr);
  EXPECT_EQ(card.findChild<QLabel*>("invoicePdfProgress")->text(), "43%");
}

TEST_F(InvoiceCheckTest, TheScreenAndItsQueries) {
  backend_.answerJson(kCheck, successWith({}));
  ASSERT_NE(openCheck(), nullptr);
  EXPECT_EQ(title(checkView()), "Check Invoice");
  auto* picture = checkView()->findChild<QLabel*>("checkPicture");
  EXPECT_EQ(picture->property("resource").toString(), "assets/img/Checking_boxes.png");
  // The property only names the resource; a pixmap that isn't null shows that the picture was
  // loaded.
  EXPECT_FALSE(picture->pixmap().isNull());
  EXPECT_EQ(picture->height(), 250);
  EXPECT_EQ(checkView()->checkButton()->button()->look().text, "Check");
  EXPECT_EQ(checkCon()->searchBy, "Invoice No.");

  check();  // nothing chosen: the query begins with "-"
  ASSERT_TRUE(pickEntry(checkView()->findChild<DropMenuField*>("checkDrugStore"), "Store B"));
  EXPECT_EQ(checkCon()->drugStoreController.text(), "Store B");
  // Arabic-Indic digits arrive as ASCII digits; letters are refused.
  typeKeys(edit("checkInvoiceNumber"), QString::fromUtf16(u"\u0661\u0667x0 "));
  check();
  ASSERT_TRUE(pickEntry(checkView()->findChild<DropMenuField*>("searchBy"), "Invoice ID"));
  typeKeys(edit("checkInvoiceId"), "41");
  check();
  // The typed keys leave "170": the two Arabic-Indic digits become 1 and 7, "x" and the blank are
  // dropped, and 0 stays. Store and number are joined by "-", so with both empty the query is "-"
  // alone. A search by identifier sends `invoiceID` in place of `query`.
  EXPECT_EQ(bodiesTo(kCheck),
            (QStringList{"dbName=drug_store&searchBy=Invoice No.&query=-",
                         "dbName=drug_store&searchBy=Invoice No.&query=Store B-170",
                         "dbName=drug_store&searchBy=Invoice ID&invoiceID=41"}));
}

TEST_F(InvoiceCheckTest, TheAnswerShowsAsTheMessageAndTheCards) {
  ASSERT_NE(openCheck(), nullptr);
  EXPECT_EQ(message(), "");
  const QString processed = "This invoice has already been processed.";
  const QString unsupported = "This invoice is not supported";
  // The order matters, as all cases run on one screen: the failure needs the two cards before it
  // to show that they go, and the last case leaves the "not supported" message checked at the end.
  // Success without rows is still green, so the status decides the message, not the number of
  // rows.
  const struct {
    const char* what;
    FakeBackend::Answer answer;
    QString message;
    QColor colour;
    int cards;
  } cases[] = {
      {"rows",
       {.body = QJsonDocument(successWith({invoiceRow(4), invoiceRow(3)})).toJson()},
       processed,
       AppColor::green,
       2},
      {"a failure hides the cards",
       {.body = R"({"status":"fail"})"},
       unsupported,
       AppColor::alertRed,
       0},
      {"success without rows",
       {.body = R"({"status":"success","data":[]})"},
       processed,
       AppColor::green,
       0},
      {"an answer that is no JSON", {.body = "oops"}, unsupported, AppColor::alertRed, 0},
      {"a time-out",
       {.body = "{}", .behaviour = FakeBackend::Behaviour::stall},
       unsupported,
       AppColor::alertRed,
       0},
  };
  for (const auto& c : cases) {
    // A stalled answer ends only by the time limit, so that is made short; the others get ample
    // time, so that a slow machine doesn't turn them into time-outs.
    if (c.answer.behaviour == FakeBackend::Behaviour::stall) {
      shortLimits();
    } else {
      generousLimits();
    }
    backend_.answer(kCheck, c.answer);
    check();
    EXPECT_EQ(message(), c.message) << c.what;
    EXPECT_EQ(messageColour(), c.colour) << c.what;
    EXPECT_EQ(checkView()->list()->count(), c.cards) << c.what;
    // With no cards this asks for index -1, which must give null.
    EXPECT_EQ(checkView()->cardAt(c.cards - 1) != nullptr, c.cards > 0) << c.what;
  }
  EXPECT_EQ(checkCon()->results.size(), 0) << "the last rows were none";

  // Another kind empties the fields and keeps the message.
  typeKeys(edit("checkInvoiceNumber"), "55");
  // Fields of both kinds are filled before switching back, so the checks below cover the clearing
  // of each.
  ASSERT_TRUE(pickEntry(checkView()->findChild<DropMenuField*>("searchBy"), "Invoice ID"));
  typeKeys(edit("checkInvoiceId"), "9");
  ASSERT_TRUE(pickEntry(checkView()->findChild<DropMenuField*>("searchBy"), "Invoice No."));
  EXPECT_EQ(checkCon()->invoiceNumberController.text(), "");
  EXPECT_EQ(checkCon()->invoiceIdController.text(), "");
  EXPECT_EQ(checkCon()->drugStoreController.text(), "");
  EXPECT_EQ(message(), unsupported);
}

TEST_F(InvoiceCheckTest, TheDrugStoreSearchIsCaseSensitive) {
  ASSERT_NE(openCheck(), nullptr);
  const auto names = [&](const QString& filter) {
    QStringList found;
    for (const QVariantMap& store : awaitTask(checkCon()->getDrugStoreName(filter))) {
      found << store.value("name").toString();
    }
    return found;
  };
  EXPECT_EQ(names("Store"), (QStringList{"Store A", "Store B", "Store C", "Store D"}));
  EXPECT_EQ(names("store"), QStringList());
  // "C" finds "Store C" although the name doesn't begin with it: the filter matches anywhere in
  // the name.
  EXPECT_EQ(names("C"), QStringList{"Store C"});
}

TEST_F(InvoiceCheckTest, AFewMatchesLookAsTheirCards) {
  ASSERT_NE(openCheck(), nullptr);
  backend_.answer(
      kCheck,
      {.body = QJsonDocument(successWith({invoiceRow(4, {{"invoice_notes", "Two boxes short"}}),
                                          invoiceRow(3)}))
                   .toJson()});
  check();
  ASSERT_NE(checkView()->cardAt(1), nullptr);
  saveThemeShots(host_, "invoice_check_two");
  // The second pictures are taken with every scroll area at its bottom, to show the end of the
  // cards; the short run lets the scrolled view settle.
  saveThemeShots(host_, "invoice_check_two_end", [&] {
    for (auto* area : checkView()->findChildren<QAbstractScrollArea*>()) {
      area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }
    runFor(30);
  });
}

TEST_F(InvoiceCheckTest, TwentyThousandMatchesHaveCardsOnlyInAndNearTheView) {
  constexpr int kRows = 20000;
  ASSERT_NE(openCheck(), nullptr);
  QJsonArray rows;
  // Identifiers fall from 20000 to 1, so the row at index r holds 20000 - r.
  for (int id = kRows; id > 0; --id) {
    rows.append(invoiceRow(id));
  }
  backend_.answer(kCheck, {.body = QJsonDocument(successWith(rows)).toJson()});
  check();
  CardList* list = checkView()->list();
  ASSERT_EQ(list->count(), kRows);
  QScrollBar* bar = list->verticalScrollBar();
  // Each place checked after the rows there were measured and the bar settled.
  for (const double at : {0.0, 0.3, 0.7, 1.0, 1.0, 1.0}) {
    bar->setValue(static_cast<int>(at * bar->maximum()));
    runFor(10);
    EXPECT_LT(list->findChildren<QWidget*>().size(), 300) << at;
    const QList<InvoiceCard*> cards = checkView()->cards();
    ASSERT_FALSE(cards.isEmpty()) << at;
    const int first = list->rowsWithCards().first;
    for (int i = 0; i < cards.size(); ++i) {
      // The cards must come in row order without gaps: if the first card is at row 6000, the card
      // at i = 2 holds 20000 - 6000 - 2 = 13998.
      EXPECT_EQ(cards[i]->invoice().invoiceId, kRows - first - i) << at;
    }
  }
  EXPECT_EQ(list->rowsWithCards().second, kRows - 1) << "the end reached";
  EXPECT_TRUE(list->isRowMeasured(kRows - 1));
  // Row 10300 lies between the stops at 0.3 and 0.7, far from both.
  EXPECT_FALSE(list->isRowMeasured(kRows / 2 + 300)) << "rows never near the view stay estimated";
}

}  // namespace
