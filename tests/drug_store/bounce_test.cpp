// The bounce of an item row, the product tables it reads and the items text,
// as pure functions; then the stock dialogs the form raises for them.
#include <gtest/gtest.h>

#include "control/drug_store/invoice_items.h"
#include "drug_store_fixture.h"

namespace {

// Each row is a name, a price and a stock. The stocks run from below 0 to 1000 and one price is 0,
// so one table serves all the cases below; the item Unknown, used there, is not in it.
ProductTables tables() {
  return readProducts({productRow("Item", "20", 10), productRow("Big", "20", 50),
                       productRow("Empty", "20", 0), productRow("Alt", "10", 4),
                       productRow("Dear", "20", 1000), productRow("Free", "0", 100),
                       productRow("Plenty", "5", 1000), productRow("Short", "20", -2)});
}

BounceInput input(const char* qty,
                  const char* general,
                  const char* custom,
                  const char* item,
                  bool alternativeOn = false,
                  const char* alternative = "") {
  return {qty, general, custom, item, alternativeOn, alternative};
}

struct BounceCase {
  const char* name;
  BounceInput row;
  QString bounce;
  // The stock the figure was cut down to, or nullopt when no cap applied. 0 is a real cap, that of
  // an item out of stock, and must not be read as none.
  std::optional<qint64> capped;
};

// The figure is quantity times percentage, rounded half up and cut to the stock when above it: 200
// at 10 % is 20, and a stock of 10 makes it 10. A chosen alternative lends its stock, and the
// capped figure is then scaled by item price over alternative price: 100 at 5 % is 5, Alt has 4,
// and 4 x 20 / 10 = 8.
TEST(Bounce, FollowsTheQuantityThePercentagesTheStockAndThePrices) {
  // A figure equal to the stock is no cap, and a custom percentage of 0 leaves the general one in
  // force. The stock is held against the figure before scaling, so Alt's cap is 4 though the
  // result is 8. Free has a price of 0, which divides as 1: 5 x 1000 pieces are never asked of it,
  // only 5, and 5 x 20 / 1 = 100.
  const std::vector<BounceCase> cases{
      {"capped by a stock of 10", input("200", "10", "", "Item"), "10", 10},
      {"equal to the stock is no cap", input("100", "10", "", "Item"), "10", std::nullopt},
      {"a stock over 10", input("1000", "10", "", "Big"), "50", 50},
      {"custom percentage wins", input("10", "10", "20", "Plenty"), "2", std::nullopt},
      {"custom 0 is none", input("10", "10", "0", "Plenty"), "1", std::nullopt},
      {"out of stock caps to 0", input("10", "10", "", "Empty"), "0", 0},
      {"half rounds up 1.5", input("15", "10", "", "Plenty"), "2", std::nullopt},
      {"half rounds up 2.5", input("25", "10", "", "Plenty"), "3", std::nullopt},
      {"0.4 rounds down", input("4", "10", "", "Plenty"), "0", std::nullopt},
      {"no general percentage", input("100", "", "", "Plenty"), "0", std::nullopt},
      {"empty quantity clears", input("", "10", "", "Item"), "", std::nullopt},
      {"no item yet: no figure, no cap", input("50", "10", "", ""), "", std::nullopt},
      {"a stock below 0 is none", input("10", "10", "", "Short"), "0", 0},
      {"an alternative's stock below 0 is none", input("10", "10", "", "Item", true, "Short"), "0",
       0},
      {"alternative stock caps, then the prices scale", input("100", "5", "", "Dear", true, "Alt"),
       "8", 4},
      {"alternative asked but not chosen: the item's stock",
       input("100", "5", "", "Dear", true, ""), "5", std::nullopt},
      {"alternative off: the item alone", input("100", "5", "", "Dear", false, "Alt"), "5",
       std::nullopt},
      {"alternative priced 0 divides by 1", input("100", "5", "", "Dear", true, "Free"), "100",
       std::nullopt},
      {"item without a price gives 0", input("100", "5", "", "Unknown", true, "Plenty"), "0",
       std::nullopt},
  };
  const ProductTables products = tables();
  for (const BounceCase& c : cases) {
    const BounceOutcome outcome = computeBounce(c.row, products);
    EXPECT_EQ(outcome.bounce, c.bounce) << c.name;
    // Checked apart from the figure, since a 0 from an empty stock and a 0 from rounding down look
    // alike in bounce.
    EXPECT_EQ(outcome.capped, c.capped) << c.name;
  }
}

// The wording changes between 10 and 11: at 10 the pieces are still named, at 11 the text says
// only that the limit is exceeded.
TEST(Bounce, StockDialogTexts) {
  EXPECT_EQ(stockLimitText(10), "Only 10 pieces are available in stock.");
  EXPECT_EQ(stockLimitText(0), "Only 0 pieces are available in stock.");
  EXPECT_EQ(stockLimitText(11), "This amount exceed the stock limit");
  EXPECT_EQ(outOfStockText("Gamma"),
            "The item \"Gamma\" is out of stock, Please select an alternative item");
}

// B comes twice: it keeps its first place in the names, while price and stock are those of the
// later row, 4.25 and 7. A missing or unreadable number counts as 0, and so does the stock of a
// name that is not in the table.
TEST(Products, FirstPlaceLaterValuesAndUnreadableNumbersAsZero) {
  const ProductTables products = readProducts(
      {productRow("B", "1.5", 3), productRow("A", "2", "12"), productRow("B", "4.25", 7),
       productRow("C", "n/a", 2.5), productRow("D", "3", "many"), QJsonObject{{"pro_merg", "E"}}});
  EXPECT_EQ(products.productNames, (QStringList{"B", "A", "C", "D", "E"}));
  EXPECT_DOUBLE_EQ(products.price("B"), 4.25);
  EXPECT_EQ(products.stock("B"), 7);
  EXPECT_EQ(products.stock("A"), 12) << "a stock sent as text";
  EXPECT_DOUBLE_EQ(products.price("C"), 0) << "a price that does not parse";
  EXPECT_EQ(products.stock("C"), 0) << "a stock that is not a whole number";
  EXPECT_EQ(products.stock("D"), 0);
  EXPECT_EQ(products.stock("E"), 0);
  EXPECT_EQ(products.stock("missing"), 0);
  // itemStocks itself holds the 0, so code that reads the table directly sees no negative stock
  // either.
  EXPECT_EQ(readProducts({productRow("F", "1", -2), productRow("G", "1", "-3")}).itemStocks,
            (QHash<QString, qint64>{{"F", 0}, {"G", 0}}))
      << "fewer than none is none";
}

TEST(Products, ItemsTextJoinsTheRows) {
  // The second line is given Beta too, but with its flag off the name must not appear.
  const QStringList lines{itemLine("Alpha", "100", "10", true, "Beta"),
                          itemLine("Gamma", "20", "2", false, "Beta")};
  EXPECT_EQ(lines.join(", "), "Alpha: 100+10 (Alternative: Beta), Gamma: 20+2");
}

class BounceDialogs : public DrugStoreTest {};

TEST_F(BounceDialogs, OutOfStockItemLocksTheAlternativeAndCapsAtZero) {
  openForm();
  con()->increment();
  typeKeys(inForm<QLineEdit>("generalBounce"), "10");
  // The quantity stands before the item is chosen.
  con()->row(0).qty.setText("50");
  ASSERT_TRUE(chooseShown(rowView(0)->itemMenu(), "Gamma"));
  // 50 at 10 % is 5, over Gamma's stock of 0, so the choice brings the limit dialog besides the
  // out-of-stock one.
  ASSERT_TRUE(runUntil([&] { return dialogs().size() == 2; }));
  EXPECT_EQ(dialogs(), (QStringList{
                           "Out of Stock: The item \"Gamma\" is out of stock, Please select an "
                           "alternative item",
                           "Stock Limit Exceeded: Only 0 pieces are available in stock.",
                       }));
  EXPECT_EQ(rowEdit(0, "bounce")->text(), "0");
  EXPECT_TRUE(rowView(0)->alternativeBox()->isChecked());
  EXPECT_FALSE(rowView(0)->alternativeBox()->isEnabled());
  EXPECT_TRUE(rowView(0)->alternativeMenu()->isVisibleTo(form()));

  // An alternative with less than one piece is reported too, and still chosen.
  con()->products.itemStocks.insert("Beta", 0);
  ASSERT_TRUE(chooseShown(rowView(0)->alternativeMenu(), "Beta"));
  // dialogs() still holds Gamma's two, so Beta's begin at index 2.
  ASSERT_TRUE(runUntil([&] { return dialogs().size() == 4; }));
  EXPECT_TRUE(dialogs()[2].startsWith("Out of Stock: The item \"Beta\""));
  EXPECT_EQ(con()->row(0).alternativeName, "Beta");

  // An item in stock unlocks the box and drops the alternative, keeping its name.
  ASSERT_TRUE(chooseShown(rowView(0)->itemMenu(), "Alpha"));
  EXPECT_FALSE(rowView(0)->alternativeBox()->isChecked());
  EXPECT_TRUE(rowView(0)->alternativeBox()->isEnabled());
  EXPECT_FALSE(rowView(0)->alternativeMenu()->isVisibleTo(form()));
  EXPECT_EQ(rowEdit(0, "bounce")->text(), "5");
}

TEST_F(BounceDialogs, AQuantityBeforeTheItemWaitsForTheItemAndANegativeStockIsNone) {
  backend_.answerJson(kItems,
                      successWith({productRow("Alpha", "20", 50), productRow("Short", "20", -2)}));
  const struct {
    const char* item;
    QString bounce;
    QStringList dialogs;
  } cases[] = {
      // In this order: the second leaves its dialogs open.
      {"Alpha", "5", {}},
      {"Short",
       "0",
       {"Out of Stock: The item \"Short\" is out of stock, Please select an alternative item",
        "Stock Limit Exceeded: Only 0 pieces are available in stock."}},
  };
  openForm();
  typeKeys(inForm<QLineEdit>("generalBounce"), "10");
  for (const auto& c : cases) {
    con()->increment();
    // The rows stay in the form from case to case, so each case works on the last one.
    const int row = con()->itemCount() - 1;
    runFor(20);
    typeKeys(rowEdit(row, "qty"), "50");
    runFor(50);
    // Quantity 50 at 10 % would be 5, but without an item there is no stock to hold it against: no
    // figure and no dialog yet.
    EXPECT_TRUE(dialogs().isEmpty()) << c.item << ": " << dialogs().join(" / ").toStdString();
    EXPECT_EQ(rowEdit(row, "bounce")->text(), "") << c.item;
    ASSERT_TRUE(chooseShown(rowView(row)->itemMenu(), c.item));
    EXPECT_TRUE(runUntil([&] { return dialogs().size() == c.dialogs.size(); })) << c.item;
    EXPECT_EQ(dialogs(), c.dialogs) << c.item;
    EXPECT_EQ(rowEdit(row, "bounce")->text(), c.bounce) << c.item;
  }
}

TEST_F(BounceDialogs, GeneralPercentageRaisesOneDialogPerCappedRowInRowOrder) {
  openForm();
  for (const auto& [item, qty] : {std::pair{"Beta", "100"}, {"Alpha", "10"}, {"Delta", "200"}}) {
    con()->increment();
    const int row = con()->itemCount() - 1;
    ASSERT_TRUE(chooseShown(rowView(row)->itemMenu(), item));
    typeKeys(rowEdit(row, "qty"), qty);
  }
  ASSERT_TRUE(dialogs().isEmpty()) << dialogs().join(" / ").toStdString();
  // At 20 % the rows come to 20, 2 and 40. The first is cut to a stock of 4 and the last to 8,
  // while Alpha's 2 stands. A passing 2 % while the keys are typed would give 2, 0 and 4, none
  // above its stock, so it would add no dialog.
  typeKeys(inForm<QLineEdit>("generalBounce"), "20");
  ASSERT_TRUE(runUntil([&] { return dialogs().size() == 2; }));
  EXPECT_EQ(dialogs(),
            (QStringList{"Stock Limit Exceeded: Only 4 pieces are available in stock.",
                         "Stock Limit Exceeded: Only 8 pieces are available in stock."}));
  EXPECT_EQ(rowEdit(0, "bounce")->text(), "4");
  EXPECT_EQ(rowEdit(1, "bounce")->text(), "2");
  EXPECT_EQ(rowEdit(2, "bounce")->text(), "8");
}

TEST_F(BounceDialogs, EmptyQuantityEmptiesTheBounceWithoutADialog) {
  openForm();
  con()->increment();
  ASSERT_TRUE(chooseShown(rowView(0)->itemMenu(), "Alpha"));
  typeKeys(inForm<QLineEdit>("generalBounce"), "10");
  typeKeys(rowEdit(0, "qty"), "30");
  EXPECT_EQ(rowEdit(0, "bounce")->text(), "3");
  typeKeys(rowEdit(0, "qty"), "");
  EXPECT_EQ(rowEdit(0, "bounce")->text(), "");
  EXPECT_TRUE(dialogs().isEmpty());
}

TEST_F(BounceDialogs, ARowRemovedAndAddedAgainIsFresh) {
  openForm();
  con()->increment();
  // Gamma is out of stock and so locks the alternative box; the checks below then show that the
  // lock, like the quantity, went with the removed row.
  ASSERT_TRUE(chooseShown(rowView(0)->itemMenu(), "Gamma"));
  typeKeys(rowEdit(0, "qty"), "7");
  con()->decrement();
  con()->increment();
  runFor(20);
  ASSERT_EQ(form()->rowViews().size(), 1);
  EXPECT_EQ(rowEdit(0, "qty")->text(), "");
  EXPECT_FALSE(rowView(0)->itemMenu()->selectedItem().isValid());
  EXPECT_TRUE(rowView(0)->alternativeBox()->isEnabled());
  EXPECT_FALSE(rowView(0)->alternativeBox()->isChecked());
  EXPECT_EQ(inForm<QLineEdit>("itemCount")->text(), "1");
  // The first call brings the count to 0; the second must not take it below.
  con()->decrement();
  con()->decrement();  // nothing left to remove
  EXPECT_EQ(con()->itemCount(), 0);
}

}  // namespace
