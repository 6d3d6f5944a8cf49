#pragma once

#include <QAnyStringView>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QPalette>
#include <QString>
#include <span>
#include <vector>

// What a column's cells hold, which decides how a sort by it compares them. In a number column a
// cell whose text is empty or not a number of its kind holds no value, which comes before every
// number.
enum class DataGridCellKind {
  text,     // compared as texts, code unit by code unit; a column of dates by time
  integer,  // compared as whole numbers ("2" before "10")
  decimal,  // compared as numbers that may have a fraction
};

// One column of a data grid: the name its cells carry, the header title, whether it is shown, how
// its cells align, a fixed width in pixels (0: fitted to the contents) and what its cells hold.
struct DataGridColumn {
  QString name;
  QString title;
  bool shown = true;
  Qt::Alignment alignment = Qt::AlignCenter;
  int width = 0;
  DataGridCellKind kind = DataGridCellKind::text;

  // A column of whole numbers.
  static DataGridColumn integer(QString name, QString title, bool shown = true) {
    return {std::move(name),          std::move(title), shown, Qt::AlignCenter, 0,
            DataGridCellKind::integer};
  }
};

// One cell of a row as a source builds it: the name of its column, its text and an optional
// tooltip. Both are plain text: markup shows as the characters it is made of. The name is only
// looked at while the row is added (a literal costs nothing per row).
struct DataGridCell {
  QAnyStringView name;
  QString text;
  QString toolTip{};
};

// How one cell is drawn: its text colour (invalid: the palette's text colour) and weight, or a
// mark (an icon) drawn centred in place of the text, the cell then measured as one line.
struct DataGridCellStyle {
  QColor color{};
  bool bold = false;
  QIcon mark{};
};

// The theme a source styles its cells for.
struct DataGridTheme {
  bool dark = false;
  QPalette palette{};
};

// The rows a data grid shows: columns and rows of named cells, set once by a subclass (in its
// constructor, as the rows arrive) and not changed afterwards. The look of the cells comes from
// `styleRow`, which a grid calls for a row when it first reads it after taking the source and
// again after each theme switch; the grid keeps the styles it was given.
//
// Held by std::shared_ptr: a grid keeps the source alive while it shows it, and so may the
// controller that built it. A source may be built on another thread (a long table off the UI
// thread) and handed over whole; from then on it is read on the UI thread only.
class DataGridRowSource {
 public:
  virtual ~DataGridRowSource();

  const std::vector<DataGridColumn>& columns() const { return columns_; }
  int columnCount() const { return static_cast<int>(columns_.size()); }
  int rowCount() const { return rows_; }
  // The column named `name`, or -1.
  int columnIndex(const QString& name) const;
  const QString& text(int row, int column) const {
    return texts_[static_cast<std::size_t>(row) * columns_.size() + column];
  }
  // The text of the cell named `name` in `row`; empty for a name of no column.
  QString cellText(int row, const QString& name) const;
  // The plain-text tooltip of a cell; empty when it has none.
  QString toolTip(int row, int column) const;

  // Measures the width of every cell's text in the normal weight of `font`, so that a grid
  // drawing its cells in that font fits its columns and rows without measuring them on the UI
  // thread. For a long table built off the UI thread: call it there, once the rows are added,
  // before the source is handed over. A grid in another font, or a cell drawn bold, is measured
  // by the grid itself.
  void measureTexts(const QFont& font);
  // The key of the font the texts were measured in (empty: not measured), and the width of a
  // cell's text in it (0 in a hidden column).
  const QString& measuredFont() const { return measuredFont_; }
  int measuredWidth(int row, int column) const {
    return widths_[static_cast<std::size_t>(row) * columns_.size() + column];
  }

  // Writes the look of `row`'s cells for `theme` into `styles`, one per column in column order,
  // each preset to the palette's text colour in the normal weight. The default keeps those.
  virtual void styleRow(int row,
                        const DataGridTheme& theme,
                        std::span<DataGridCellStyle> styles) const;

 protected:
  // Sets the columns; call before adding rows.
  void setColumns(std::vector<DataGridColumn> columns);
  void reserveRows(int rows);
  // Appends a row. Its cells are matched to the columns by name: a column without a cell is
  // empty, a cell whose name is no column's is dropped. The texts are moved in.
  void addRow(std::vector<DataGridCell> cells);

 private:
  std::vector<DataGridColumn> columns_{};
  QHash<QString, int> columnByName_{};
  std::vector<QString> texts_{};  // row after row, in column order
  QHash<qsizetype, QString> toolTips_{};
  int rows_ = 0;
  QString measuredFont_{};
  std::vector<int> widths_{};  // as texts_, once measured
};
