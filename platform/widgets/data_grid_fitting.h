#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <span>
#include <vector>

class DataGridModel;

// The width of `text` on its longest line in `metrics`' font, without padding. Any thread.
int dataGridTextWidth(const QFontMetrics& metrics, const QString& text);

// Measures a grid's cells for fitted column widths and row heights from font metrics alone: no
// widget and no text document per cell. A text's width is measured once however often it
// repeats, and each cell's width once per table. Reads the model it is given, which must outlive
// it or be replaced by `setModel` first. UI thread only.
class DataGridFitter {
 public:
  struct Padding {
    int horizontal = 8;  // left and right of a text
    int vertical = 6;    // above and below a text
  };

  DataGridFitter(const QFont& font, Padding padding);

  // Forgets every cell width; call when the model gets a new source (after its styles). The
  // widths a source measured in this fitter's font are taken as they are.
  void setModel(const DataGridModel* model);
  void setFont(const QFont& font);

  // The width that shows `column`'s cells of the source rows `rows` on one line, padding
  // included; wider than `limit` (0: no limit) it is `limit`.
  int fitWidth(int column, std::span<const int> rows, int limit);
  // The same over every row of the source.
  int fitWidthOverAll(int column, int limit);
  // The width of a header title on one line in `font`, padding and `extra` included.
  int titleWidth(const QString& title, const QFont& font, int extra) const;

  // The height of source row `row` when its columns are `widths` wide (0: hidden): its tallest
  // cell, word-wrapped, with the padding and the line under it.
  int rowHeight(int row, std::span<const int> widths);
  // The height of a row whose cells each fit on one line.
  int lineRowHeight() const;

 private:
  void takeMeasuredWidths();
  int cellWidth(int row, int column);
  int fitted(int widest, int limit) const;
  int textWidth(const QString& text, bool bold);
  int cellHeight(int row, int column, int width);

  QFont plainFont_;
  QFont boldFont_;
  QFontMetrics plain_;
  QFontMetrics bold_;
  Padding padding_;
  const DataGridModel* model_ = nullptr;
  bool measuredInFont_ = false;  // the source's own widths hold for the plain font
  QHash<QString, int> plainWidths_{};
  QHash<QString, int> boldWidths_{};
  struct Wrapped {
    int width = -1;
    bool bold = false;
    int height = 0;
  };

  std::vector<int> cellWidths_{};      // per cell, -1 until measured
  QHash<QString, Wrapped> wrapped_{};  // the last height of each text laid out in lines
};
