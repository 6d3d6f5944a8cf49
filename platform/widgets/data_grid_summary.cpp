/*
 * Fills a summary title by taking its placeholders in order and replacing each name in the text
 * built so far. A null source counts as no rows, and an unknown column gives an empty text.
 */
#include "data_grid_summary.h"

#include <cmath>

#include "data_grid_source.h"

namespace {

QString sumOf(const DataGridRowSource& source, int column) {
  qint64 whole = 0;
  double fraction = 0;
  bool fractional = false;
  for (int row = 0; row < source.rowCount(); ++row) {
    const QString text = source.text(row, column).trimmed();
    bool ok = false;
    // Whole numbers are added up as integers, so they lose no digits; only other texts are tried
    // as a double.
    const qint64 value = text.toLongLong(&ok);
    if (ok) {
      whole += value;
      continue;
    }
    const double real = text.toDouble(&ok);
    if (ok && std::isfinite(real)) {
      fraction += real;
      fractional = true;
    }
  }
  if (!fractional) {
    return QString::number(whole);
  }
  // The cells "2", "0.5" and "1.5" give 2 + 2.0, shown as "4". Below 9e15 a double still holds
  // every whole number exactly.
  const double total = static_cast<double>(whole) + fraction;
  return total == std::trunc(total) && std::fabs(total) < 9e15
             ? QString::number(static_cast<qint64>(total))
             : QString::number(total, 'g', 15);
}

}  // namespace

QString dataGridSummaryText(const DataGridSummaryRow& row, const DataGridRowSource* source) {
  QString text = row.title;
  const int rows = source ? source->rowCount() : 0;
  for (const DataGridSummaryColumn& placeholder : row.columns) {
    QString value;
    if (placeholder.kind == DataGridSummaryKind::count) {
      value = QString::number(rows);
    } else if (rows > 0) {
      const int column = source->columnIndex(placeholder.column);
      value = column < 0 ? QString() : sumOf(*source, column);
    } else {
      value = placeholder.emptySum;
    }
    text.replace(QLatin1Char('{') + placeholder.name + QLatin1Char('}'), value);
  }
  return text;
}
