/*
 * Works out column widths and row heights from font metrics, caching at two levels: a width per
 * text for each weight, and a width per cell of the current model. Column fitting takes the widest
 * cell and adds padding; row fitting takes the padding off again to see whether a cell fits on one
 * line or must be laid out wrapped. The model has to be set before cells are measured, since that
 * sizes the cell cache, and a font change empties both levels.
 */
#include "data_grid_fitting.h"

#include <algorithm>

#include "data_grid_model.h"

namespace {

QFont bolded(QFont font) {
  font.setBold(true);
  return font;
}

}  // namespace

int dataGridTextWidth(const QFontMetrics& metrics, const QString& text) {
  if (text.isEmpty()) {
    return 0;
  }
  // The common single-line text is measured directly, without splitting it.
  if (!text.contains(QLatin1Char('\n'))) {
    return metrics.horizontalAdvance(text);
  }
  int width = 0;
  for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    width = std::max(width, metrics.horizontalAdvance(line.toString()));
  }
  return width;
}

DataGridFitter::DataGridFitter(const QFont& font, Padding padding)
    : plainFont_(font),
      boldFont_(bolded(font)),
      plain_(plainFont_),
      bold_(boldFont_),
      padding_(padding) {}

void DataGridFitter::setModel(const DataGridModel* model) {
  model_ = model;
  const DataGridRowSource* source = model ? model->source() : nullptr;
  // One slot per cell, row by row. The per-text caches stay, as they depend on the font and not on
  // the model.
  cellWidths_.assign(source ? static_cast<std::size_t>(model->rowCount()) *
                                  static_cast<std::size_t>(model->columnCount())
                            : 0,
                     -1);
  takeMeasuredWidths();
}

void DataGridFitter::takeMeasuredWidths() {
  const DataGridRowSource* source = model_ ? model_->source() : nullptr;
  // The source's widths count only if their font key equals the plain font's; otherwise the cells
  // are measured here.
  measuredInFont_ =
      source && !source->measuredFont().isEmpty() && source->measuredFont() == plainFont_.key();
}

void DataGridFitter::setFont(const QFont& font) {
  plainFont_ = font;
  boldFont_ = bolded(font);
  plain_ = QFontMetrics(plainFont_);
  bold_ = QFontMetrics(boldFont_);
  plainWidths_.clear();
  boldWidths_.clear();
  wrapped_.clear();
  // The model is unchanged, so the slots keep their number and only lose their values.
  std::fill(cellWidths_.begin(), cellWidths_.end(), -1);
  takeMeasuredWidths();
}

int DataGridFitter::textWidth(const QString& text, bool bold) {
  if (text.isEmpty()) {
    return 0;
  }
  QHash<QString, int>& memo = bold ? boldWidths_ : plainWidths_;
  if (const auto found = memo.constFind(text); found != memo.cend()) {
    return *found;
  }
  const int width = dataGridTextWidth(bold ? bold_ : plain_, text);
  memo.insert(text, width);
  return width;
}

int DataGridFitter::cellWidth(int row, int column) {
  // Row-major position: with 5 columns, row 2, column 3 is slot 13. Needs a model, and a row and
  // column within it.
  const std::size_t at =
      static_cast<std::size_t>(row) * static_cast<std::size_t>(model_->columnCount()) + column;
  int& width = cellWidths_[at];
  if (width < 0) {
    // Taken one cell at a time, as it is fitted: going over every cell of a long table up
    // front held the UI thread.
    const DataGridCellStyle& style = model_->style(row, column);
    if (!style.mark.isNull()) {
      width = DataGridModel::kMarkSize;
    } else if (measuredInFont_ && !style.bold) {
      width = model_->source()->measuredWidth(row, column);
    } else {
      width = textWidth(model_->text(row, column), style.bold);
    }
  }
  return width;
}

int DataGridFitter::fitWidth(int column, std::span<const int> rows, int limit) {
  int widest = 0;
  for (const int row : rows) {
    widest = std::max(widest, cellWidth(row, column));
  }
  return fitted(widest, limit);
}

int DataGridFitter::fitWidthOverAll(int column, int limit) {
  int widest = 0;
  const int rows = model_ ? model_->rowCount() : 0;
  for (int row = 0; row < rows; ++row) {
    widest = std::max(widest, cellWidth(row, column));
  }
  return fitted(widest, limit);
}

int DataGridFitter::fitted(int widest, int limit) const {
  // One pixel spare: widths are rounded, and a text one sub-pixel too wide would wrap. The
  // overhang of the font's glyphs past their advance (an italic "f", a "y") is painted too.
  const int overhang = std::max({0, -plain_.minRightBearing(), -bold_.minRightBearing()});
  // A widest text of 100 with no overhang and a horizontal padding of 8 gives 100 + 1 + 16 = 117.
  const int width = widest + 1 + overhang + 2 * padding_.horizontal;
  return limit > 0 ? std::min(width, limit) : width;
}

// Titles are not held to a width limit here; the caller gets the full one-line width.
int DataGridFitter::titleWidth(const QString& title, const QFont& font, int extra) const {
  return QFontMetrics(font).horizontalAdvance(title) + 1 + 2 * padding_.horizontal + extra;
}

int DataGridFitter::cellHeight(int row, int column, int width) {
  if (!model_->style(row, column).mark.isNull()) {
    return std::max(plain_.height(), DataGridModel::kMarkSize);
  }
  const QString& text = model_->text(row, column);
  const bool bold = model_->style(row, column).bold;
  const QFontMetrics& metrics = bold ? bold_ : plain_;
  // Undoes the padding of the fitted width: 117 - 16 = 101, and a text of 100 plus the spare pixel
  // just fits. At least 1, so a very narrow column still gives a usable layout width.
  const int inner = std::max(1, width - 2 * padding_.horizontal);
  const bool fits = cellWidth(row, column) + 1 <= inner;
  if (fits && !text.contains(QLatin1Char('\n'))) {
    return metrics.height();
  }
  if (fits) {
    // Lines after the first add the line spacing, so two line breaks make the height plus twice
    // the spacing.
    const auto lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    return metrics.height() + (lines - 1) * metrics.lineSpacing();
  }
  // Only a text wider than its column is laid out, which fitted widths make rare; a repeated
  // one (a stock note) once per width.
  Wrapped& known = wrapped_[text];
  // A new entry has width -1, which never equals `inner`, so it is always laid out. Each text
  // keeps one entry, replaced when its width or weight differs.
  if (known.width != inner || known.bold != bold) {
    known = {inner, bold,
             metrics.boundingRect(QRect(0, 0, inner, 1 << 20), Qt::TextWordWrap, text).height()};
  }
  return known.height;
}

int DataGridFitter::rowHeight(int row, std::span<const int> widths) {
  // Starts from one line of the taller weight, so a row of empty or hidden cells keeps a normal
  // height.
  int tallest = std::max(plain_.height(), bold_.height());
  for (std::size_t column = 0; column < widths.size(); ++column) {
    if (widths[column] > 0) {
      tallest = std::max(tallest, cellHeight(row, static_cast<int>(column), widths[column]));
    }
  }
  return tallest + 2 * padding_.vertical + 1;
}

// Matches what `rowHeight` gives when no cell is taller than one line of text, without reading any
// cell.
int DataGridFitter::lineRowHeight() const {
  return std::max(plain_.height(), bold_.height()) + 2 * padding_.vertical + 1;
}
