#include "control/drug_store/invoice_workbook.h"

#include <xlsxwriter.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <memory>

#include "control/crud_error.h"

namespace {

constexpr int kFittedColumns = 14;
constexpr double kMaxColumnWidth = 255.0;

// The writer never writes an empty string cell (it makes a blank one), so an
// empty text goes in as this stand-in, which no UTF-8 of a QString can equal
// (an overlong NUL), and its shared string is emptied just before the file
// is written.
const char kEmptyStandIn[] = "\xC0\x80";

// Whether XML 1.0 can carry `c` at `i` of `text` (a surrogate only as half
// of a pair).
bool xmlCarries(const QString& text, qsizetype i) {
  const char16_t c = text.at(i).unicode();
  if (QChar::isHighSurrogate(c)) {
    return i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
  }
  if (QChar::isLowSurrogate(c)) {
    return i > 0 && text.at(i - 1).isHighSurrogate();
  }
  return c != 0xFFFE && c != 0xFFFF;
}

// A control character that a cell writes as "_xHHHH_": XML 1.0 cannot carry
// most of them (a NUL would even end the cell), and a carriage return would
// be read back as a line feed.
bool writtenAsEscape(char16_t c) {
  return c < 0x20 && c != u'\t' && c != u'\n';
}

// What a sheet writes for `text`: the text, cut to what a cell holds, with
// every "_" that starts an escape-like "_xHHHH_" escaped itself ("_x005F_"),
// so that a spreadsheet shows the text as it came rather than decoding it;
// control characters as their escapes, and U+FFFD for what XML cannot carry
// (U+FFFE, U+FFFF, half a surrogate pair), which would leave the shared
// strings unreadable and every later text of the sheet empty.
QString sheetText(const QString& text) {
  // An escape written for a control character completes "_xHHHH" before it.
  static const QRegularExpression escapeLike(
      QStringLiteral("_(?=x[0-9A-Fa-f]{4}(?:_|[\\x{0}-\\x{8}\\x{B}-\\x{1F}]))"));
  const auto written = [](QString kept) {
    // Most texts hold no "_x" at all; they need no search.
    if (kept.contains(QLatin1String("_x"))) {
      kept.replace(escapeLike, QStringLiteral("_x005F_"));
    }
    const auto plain = [&kept](qsizetype i) {
      return !writtenAsEscape(kept.at(i).unicode()) && xmlCarries(kept, i);
    };
    qsizetype first = 0;
    while (first < kept.size() && plain(first)) {
      ++first;
    }
    if (first == kept.size()) {
      return kept;
    }
    QString safe = kept.left(first);
    for (qsizetype i = first; i < kept.size(); ++i) {
      const char16_t c = kept.at(i).unicode();
      if (writtenAsEscape(c)) {
        safe += QString::asprintf("_x%04X_", static_cast<unsigned>(c));
      } else if (!xmlCarries(kept, i)) {
        safe += QChar::ReplacementCharacter;
      } else {
        safe += kept.at(i);
      }
    }
    return safe;
  };
  QString whole = written(text);
  if (whole.size() <= kInvoiceCellLimit) {
    return whole;
  }
  // The longest start whose written form fits: that form grows with the start.
  qsizetype fits = 0;
  qsizetype past = std::min(text.size(), kInvoiceCellLimit) + 1;
  while (past - fits > 1) {
    const qsizetype middle = (fits + past) / 2;
    (written(text.left(middle)).size() <= kInvoiceCellLimit ? fits : past) = middle;
  }
  // Never half a letter.
  if (fits > 0 && text.at(fits - 1).isHighSurrogate()) {
    --fits;
  }
  return written(text.left(fits));
}

[[noreturn]] void failWith(const QString& what) {
  throw RequestError(QStringLiteral("The workbook could not be written: ") + what);
}

void check(lxw_error error, const char* what) {
  if (error != LXW_NO_ERROR) {
    failWith(
        QStringLiteral("%1 (%2)").arg(QLatin1String(what), QString::fromUtf8(lxw_strerror(error))));
  }
}

template <class T>
T* made(T* object, const char* what) {
  if (object == nullptr) {
    failWith(QLatin1String(what));
  }
  return object;
}

struct WorkbookFree {
  void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

enum class Align { left, centre, right };

// The cells of the sheet and the longest printed text of each column.
class SheetWriter {
 public:
  explicit SheetWriter(const QString& path) {
    const QByteArray file = path.toUtf8();
    workbook_.reset(made(workbook_new(file.constData()), "no workbook"));
    sheet_ = made(workbook_add_worksheet(workbook_.get(), nullptr), "no worksheet");
    header_ = made(workbook_add_format(workbook_.get()), "no format");
    format_set_align(header_, LXW_ALIGN_CENTER);
    format_set_align(header_, LXW_ALIGN_VERTICAL_CENTER);
    format_set_font_size(header_, 12);
    format_set_bold(header_);
    format_set_pattern(header_, LXW_PATTERN_SOLID);
    format_set_bg_color(header_, 0xF1CCB3);
    format_set_border(header_, LXW_BORDER_THIN);
    const std::array<uint8_t, 3> aligns{LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT};
    for (size_t i = 0; i < aligns.size(); ++i) {
      data_[i] = made(workbook_add_format(workbook_.get()), "no format");
      format_set_align(data_[i], aligns[i]);
      format_set_align(data_[i], LXW_ALIGN_VERTICAL_CENTER);
      format_set_border(data_[i], LXW_BORDER_THIN);
    }
  }

  // Row and column count from 0 here, as the writer counts them.
  void plain(int row, int column, const QString& text) {
    writeText(row, column, text, nullptr);
    note(column, text.size(), false);
  }
  void heading(int column, const QString& text) {
    writeText(1, column, text, header_);
    note(column, text.size(), true);
  }
  // An absent value as an empty text.
  void text(int row, int column, const std::optional<QString>& value, Align align) {
    const QString& shown = value ? *value : QString();
    writeText(row, column, shown, format(align));
    note(column, std::min<qsizetype>(shown.size(), kInvoiceCellLimit), false);
  }
  void number(int row, int column, const std::optional<qint64>& value, Align align) {
    const qint64 shown = value.value_or(0);
    check(
        worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               static_cast<double>(shown), format(align)),
        "a number cell");
    note(column, QString::number(shown).size(), false);
  }

  void close() {
    for (int column = 0; column < kFittedColumns; ++column) {
      const double width =
          std::max(invoiceColumnWidth(longest_[column], false), headerWidth_[column]);
      check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(column),
                                 static_cast<lxw_col_t>(column), std::max(width, LXW_DEF_COL_WIDTH),
                                 nullptr),
            "a column width");
    }
    emptyTheStandIn();
    // Closing writes the file and frees the workbook, whatever it returns.
    const lxw_error closed = workbook_close(workbook_.release());
    check(closed, "the file");
  }

 private:
  lxw_format* format(Align align) const { return data_[static_cast<size_t>(align)]; }

  void writeText(int row, int column, const QString& text, lxw_format* format) {
    const QByteArray bytes = text.isEmpty() ? QByteArray(kEmptyStandIn) : sheetText(text).toUtf8();
    check(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row),
                                 static_cast<lxw_col_t>(column), bytes.constData(), format),
          "a text cell");
  }

  // The shared strings are written only when the workbook closes, so the
  // stand-in's entry, once emptied, makes every cell that holds it an empty
  // text cell. Nothing is added to the table after this.
  void emptyTheStandIn() {
    struct sst_element* entry = nullptr;
    STAILQ_FOREACH(entry, workbook_->sst->order_list, sst_order_pointers) {
      if (qstrcmp(entry->string, kEmptyStandIn) == 0) {
        entry->string[0] = '\0';
        return;
      }
    }
  }

  void note(int column, qsizetype length, bool header) {
    if (column >= kFittedColumns) {
      return;
    }
    if (header) {
      headerWidth_[column] = std::max(headerWidth_[column], invoiceColumnWidth(length, true));
    } else {
      longest_[column] = std::max(longest_[column], length);
    }
  }

  std::unique_ptr<lxw_workbook, WorkbookFree> workbook_;
  lxw_worksheet* sheet_{};
  lxw_format* header_{};
  std::array<lxw_format*, 3> data_{};
  std::array<qsizetype, kFittedColumns> longest_{};
  std::array<double, kFittedColumns> headerWidth_{};
};

void writeDetails(SheetWriter& sheet, const QList<ExportModel>& lines) {
  const QStringList headers{"Invoice ID",  "Pharmacy Name", "Items",           "Quantity",
                            "Bounce",      "Alternative",   "Region",          "Zone",
                            "Ph. No.",     "Address",       "Drug Store Name", "1st Approve",
                            "2nd Approve", "Notes"};
  for (int column = 0; column < headers.size(); ++column) {
    sheet.heading(column, headers[column]);
  }
  int row = 2;
  for (const ExportModel& line : lines) {
    sheet.number(row, 0, line.invoiceId, Align::centre);
    sheet.text(row, 1, line.pharmacyName, Align::centre);
    sheet.text(row, 2, line.name, Align::left);
    sheet.number(row, 3, line.quantity, Align::centre);
    sheet.number(row, 4, line.bounce, Align::centre);
    sheet.text(row, 5, line.alternative, Align::centre);
    sheet.text(row, 6, line.pharmacyRegion, Align::centre);
    sheet.text(row, 7, line.pharmacyZone, Align::centre);
    sheet.text(row, 8, line.pharmacyNo, Align::centre);
    sheet.text(row, 9, line.pharmacyAdress, Align::right);
    sheet.text(row, 10, line.invoiceDrugstoreName, Align::right);
    sheet.text(row, 11, line.invoiceApprove1, Align::centre);
    sheet.text(row, 12, line.invoiceApprove2, Align::centre);
    sheet.text(row, 13, line.invoiceNotes, Align::centre);
    ++row;
  }
}

void writeSummary(SheetWriter& sheet, const QList<SummaryExportModel>& totals) {
  sheet.heading(0, QStringLiteral("Items"));
  sheet.heading(1, QStringLiteral("Total Quantity"));
  sheet.heading(2, QStringLiteral("Total Bounce"));
  int row = 2;
  for (const SummaryExportModel& total : totals) {
    sheet.text(row, 0, total.name, Align::left);
    sheet.text(row, 1, total.totalQuantity, Align::centre);
    sheet.text(row, 2, total.totalBounce, Align::centre);
    ++row;
  }
}

}  // namespace

double invoiceColumnWidth(qsizetype length, bool header) {
  // A character of the 11-point body font is one unit; bold 12-point header
  // characters are about a fifth wider. Two units of padding either way.
  const double scale = header ? 1.2 : 1.0;
  return std::min(kMaxColumnWidth, static_cast<double>(length) * scale * 1.1 + 2.0);
}

void writeInvoiceWorkbook(const QString& path, const QString& dateText, const ExportRows& rows) {
  const QStringList parts = dateText.split(QStringLiteral("To"));
  if (parts.size() < 2) {
    failWith(QStringLiteral("the date text holds no range"));
  }
  SheetWriter sheet(path);
  sheet.plain(0, 1, QStringLiteral("Date From: ") + parts[0].trimmed());
  sheet.plain(0, 2, QStringLiteral("Date To: ") + parts[1].trimmed());
  if (const auto* lines = std::get_if<QList<ExportModel>>(&rows)) {
    writeDetails(sheet, *lines);
  } else {
    writeSummary(sheet, std::get<QList<SummaryExportModel>>(rows));
  }
  sheet.close();
}
