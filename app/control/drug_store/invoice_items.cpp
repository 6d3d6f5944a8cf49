/*
 * Turns backend product rows into lookup tables and works out the bounce of an item row from them.
 * readProducts fills the tables first and computeBounce only reads them, so an item missing there
 * has stock 0 and its bounce is capped at 0. Numbers that do not parse become 0 instead of errors.
 */
#include "control/drug_store/invoice_items.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "control/text_of.h"

namespace {

// A number typed into the form (digits only), 0 when empty.
double numberOf(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok ? value : 0.0;
}

// Takes a JSON number or a text; 12.5 gives 0, and so does the text "12.0", because toLongLong
// accepts no fraction.
qint64 wholeNumberOf(const QJsonValue& value) {
  if (value.isDouble()) {
    const double number = value.toDouble();
    // The limit stays below 2^53, about 9.007e15, so every whole double is exact and the cast
    // cannot overflow; NaN fails the first test and gives 0.
    return std::trunc(number) == number && std::fabs(number) < 9.0e15 ? static_cast<qint64>(number)
                                                                      : 0;
  }
  bool ok = false;
  const qint64 number = value.toString().trimmed().toLongLong(&ok);
  return ok ? number : 0;
}

double priceOf(const QJsonValue& value) {
  if (value.isDouble()) {
    return value.toDouble();
  }
  bool ok = false;
  const double price = value.toString().trimmed().toDouble(&ok);
  return ok && std::isfinite(price) ? price : 0.0;
}

}  // namespace

ProductTables readProducts(const QJsonArray& rows) {
  ProductTables tables;
  for (const QJsonValue& value : rows) {
    const QJsonObject row = value.toObject();
    const QString name = textOf(row.value(QLatin1String("pro_merg")));
    // Tested before the insert below, after which every name would look known.
    if (!tables.itemPrices.contains(name)) {
      tables.productNames.append(name);
    }
    tables.itemPrices.insert(name, priceOf(row.value(QLatin1String("pro_price"))));
    // Fewer than none in stock is none: a negative figure must not cap a
    // bounce below zero.
    tables.itemStocks.insert(
        name, std::max<qint64>(0, wholeNumberOf(row.value(QLatin1String("pro_stock")))));
  }
  return tables;
}

BounceOutcome computeBounce(const BounceInput& row, const ProductTables& products) {
  BounceOutcome outcome;
  // Without an item there is no stock to cap by: the bounce waits for the
  // choice, which computes it.
  if (row.qty.isEmpty() || row.item.isEmpty()) {
    return outcome;
  }
  const double general = numberOf(row.general);
  const double custom = numberOf(row.custom);
  const double quantity = numberOf(row.qty);
  double bounce = custom > 0 ? (quantity * custom) / 100 : (quantity * general) / 100;
  const bool alternative = row.alternativeOn && !row.alternative.isEmpty();
  const qint64 stock = products.stock(alternative ? row.alternative : row.item);
  // Compared before rounding: 10.4 against a stock of 10 counts as capped, though it would round
  // to 10.
  if (bounce > static_cast<double>(stock)) {
    outcome.capped = stock;
    bounce = static_cast<double>(stock);
  }
  // Scaling follows the cap: a bounce of 8 for an item priced 3, with an alternative priced 2,
  // becomes 12.
  if (alternative) {
    const double divisor = products.price(row.alternative);
    bounce = (bounce * products.price(row.item)) / (divisor == 0 ? 1 : divisor);
  }
  // 2.5 becomes 3, and the 'f' format keeps large values out of exponent notation.
  outcome.bounce = QString::number(std::floor(bounce + 0.5), 'f', 0);
  return outcome;
}

QString stockLimitText(qint64 stock) {
  return stock > 10 ? QStringLiteral("This amount exceed the stock limit")
                    : QStringLiteral("Only %1 pieces are available in stock.").arg(stock);
}

QString outOfStockText(const QString& item) {
  return QStringLiteral("The item \"%1\" is out of stock, Please select an alternative item")
      .arg(item);
}

QString itemLine(const QString& item,
                 const QString& qty,
                 const QString& bounce,
                 bool alternativeOn,
                 const QString& alternative) {
  // One arg call fills the three places in a single pass, so a "%2" inside an item name stays as
  // it is.
  QString line = QStringLiteral("%1: %2+%3").arg(item, qty, bounce);
  if (alternativeOn) {
    line += QStringLiteral(" (Alternative: %1)").arg(alternative);
  }
  return line;
}
