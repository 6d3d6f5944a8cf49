#pragma once

#include <QHash>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <optional>

// The products an invoice offers and the bounce of one item row: pure
// functions of texts and tables, so that the form's controller only raises
// what they report.

// The product tables of the invoice form.
struct ProductTables {
  QHash<QString, double> itemPrices;
  QHash<QString, qint64> itemStocks;
  // The keys of itemPrices in the order they were first inserted.
  QStringList productNames;

  // 0 for a name that is not there.
  double price(const QString& name) const { return itemPrices.value(name, 0.0); }
  qint64 stock(const QString& name) const { return itemStocks.value(name, 0); }
};

// The tables of the rows of get_items.php: "pro_merg" names a product,
// "pro_price" (a decimal text) its price, "pro_stock" its stock in pieces. A
// name that comes again keeps its first place and takes the later values; a
// price that does not parse and a stock that is no whole number or below 0
// count as 0.
ProductTables readProducts(const QJsonArray& rows);

// What one row's bounce depends on, as the form holds it.
struct BounceInput {
  QString qty;      // the row's "Qty"
  QString general;  // "Bouns Percentage"
  QString custom;   // the row's "Custom Bounce"
  QString item;
  bool alternativeOn = false;
  QString alternative;
};

struct BounceOutcome {
  QString bounce;                // the row's "Bounce" text; empty when Qty is
  std::optional<qint64> capped;  // the stock that capped it: a dialog to show
};

// The bounce of a row: the quantity times the custom percentage (the general
// one when the custom one is not above 0), capped strictly above the stock of
// the item (of the alternative when one is asked for and chosen), then for an
// alternative scaled by the price of the item over the price of the
// alternative (a price of 0 divides as 1), rounded half up. Empty, with no
// dialog, while the row has no quantity or no item.
BounceOutcome computeBounce(const BounceInput& row, const ProductTables& products);

// The texts of the stock dialogs.
QString stockLimitText(qint64 stock);
QString outOfStockText(const QString& item);

// A row's line of the request field "items": "<item>: <qty>+<bounce>", with
// " (Alternative: <alternative>)" when an alternative is asked for.
QString itemLine(const QString& item,
                 const QString& qty,
                 const QString& bounce,
                 bool alternativeOn,
                 const QString& alternative);
