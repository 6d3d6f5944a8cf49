// Time of the export's workbook of 10,000 item lines, as the export writes it
// from its rows, against bare libxlsxwriter writing the same cells, formats
// and column widths from texts prepared beforehand, in the same run: the
// median of a few rounds each, taken in turn. Goal: within 1.5 times of the
// peer.
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "../goal_line.h"
#include "control/drug_store/invoice_workbook.h"

namespace {

// The largest ratio that still passes: the comparison in main is <=, so exactly 1.5 meets the
// goal.
constexpr double kGoalRatio = 1.5;
constexpr int kLines = 10000;
constexpr int kRounds = 5;

QList<ExportModel> makeLines() {
  const QStringList items{"Cardiolol 50 mg", "Talvocef 500 mg", "Dermacalm Cream",
                          "Neurotal 75 mg",  "Respira Syrup",   "Gastrofin 20 mg"};
  const QStringList regions{"Al-Ashar", "Al-Jazaer", "Abu Al-Khasib", "Al-Zubair"};
  QList<ExportModel> lines;
  for (int i = 0; i < kLines; ++i) {
    ExportModel line;
    line.invoiceId = 1000 + i / 3;
    line.pharmacyName = QStringLiteral("Pharmacy %1").arg(i % 97);
    line.name = items[i % items.size()];
    line.quantity = 10 + i % 50;
    line.bounce = i % 7;
    // Four lines of five leave the alternative unset, so both writers also meet missing values.
    if (i % 5 == 0) {
      line.alternative = items[(i + 1) % items.size()];
    }
    line.pharmacyRegion = regions[i % regions.size()];
    line.pharmacyZone = QString::fromUtf16(u"\u0627\u0644\u0628\u0635\u0631\u0629");
    line.pharmacyNo = QStringLiteral("078%1").arg(10000000 + i, 8, 10, QLatin1Char('0'));
    line.pharmacyAdress =
        *line.pharmacyRegion + QStringLiteral(" main street ") + QString::number(i);
    line.invoiceDrugstoreName = QStringLiteral("Shatt Al-Arab Drug Store-%1").arg(5000 + i / 3);
    line.invoiceApprove1 = QStringLiteral("Approved By - Yousif Kadhim");
    line.invoiceApprove2 = QStringLiteral("Pending");
    line.invoiceNotes = i % 4 == 0 ? QString() : QStringLiteral("Note %1").arg(i);
    lines << line;
  }
  return lines;
}

// The cells as the peer writes them: texts already in UTF-8.
struct PeerCell {
  // Chooses which member peerMs reads: value when true, text when false.
  bool number = false;
  double value = 0;
  QByteArray text;
  // Also the index into the three formats of peerMs, so the order there must stay left, centre,
  // right.
  int align = 1;  // 0 left, 1 centre, 2 right
};

// Runs before any clock starts, which keeps the conversion to UTF-8 out of the peer's time. The
// order of the fourteen cells must match the headers in peerMs, since both are placed by position.
std::vector<std::array<PeerCell, 14>> peerCells(const QList<ExportModel>& lines) {
  std::vector<std::array<PeerCell, 14>> rows;
  const auto text = [](const std::optional<QString>& value, int align) {
    // A missing value becomes an empty text; libxlsxwriter writes that as a blank cell that still
    // carries its format, so the borders have no gaps.
    return PeerCell{false, 0, value.value_or(QString()).toUtf8(), align};
  };
  const auto number = [](const std::optional<qint64>& value) {
    return PeerCell{true, static_cast<double>(value.value_or(0)), {}, 1};
  };
  for (const ExportModel& line : lines) {
    rows.push_back({number(line.invoiceId), text(line.pharmacyName, 1), text(line.name, 0),
                    number(line.quantity), number(line.bounce), text(line.alternative, 1),
                    text(line.pharmacyRegion, 1), text(line.pharmacyZone, 1),
                    text(line.pharmacyNo, 1), text(line.pharmacyAdress, 2),
                    text(line.invoiceDrugstoreName, 2), text(line.invoiceApprove1, 1),
                    text(line.invoiceApprove2, 1), text(line.invoiceNotes, 1)});
  }
  return rows;
}

// Gives the milliseconds from creating the workbook to closing it, or -1 when the file could not
// be written.
double peerMs(const std::vector<std::array<PeerCell, 14>>& rows, const QByteArray& path) {
  QElapsedTimer clock;
  clock.start();
  lxw_workbook* workbook = workbook_new(path.constData());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
  lxw_format* header = workbook_add_format(workbook);
  format_set_align(header, LXW_ALIGN_CENTER);
  format_set_align(header, LXW_ALIGN_VERTICAL_CENTER);
  format_set_font_size(header, 12);
  format_set_bold(header);
  format_set_pattern(header, LXW_PATTERN_SOLID);
  format_set_bg_color(header, 0xF1CCB3);
  format_set_border(header, LXW_BORDER_THIN);
  // One format per alignment, shared by all data cells; the workbook owns them and frees them when
  // it is closed.
  std::array<lxw_format*, 3> data{};
  const std::array<uint8_t, 3> aligns{LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT};
  for (size_t i = 0; i < data.size(); ++i) {
    data[i] = workbook_add_format(workbook);
    format_set_align(data[i], aligns[i]);
    format_set_align(data[i], LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(data[i], LXW_BORDER_THIN);
  }
  // Rows and columns count from zero: the dates go in row 0, the headers in row 1, and the item
  // lines start at row 2.
  worksheet_write_string(sheet, 0, 1, "Date From: 2025-09-01", nullptr);
  worksheet_write_string(sheet, 0, 2, "Date To: 2025-09-30", nullptr);
  const char* headers[] = {"Invoice ID",      "Pharmacy Name", "Items",       "Quantity", "Bounce",
                           "Alternative",     "Region",        "Zone",        "Ph. No.",  "Address",
                           "Drug Store Name", "1st Approve",   "2nd Approve", "Notes"};
  for (lxw_col_t c = 0; c < 14; ++c) {
    worksheet_write_string(sheet, 1, c, headers[c], header);
  }
  lxw_row_t row = 2;
  for (const auto& cells : rows) {
    for (lxw_col_t c = 0; c < 14; ++c) {
      const PeerCell& cell = cells[c];
      if (cell.number) {
        worksheet_write_number(sheet, row, c, cell.value, data[cell.align]);
      } else {
        worksheet_write_string(sheet, row, c, cell.text.constData(), data[cell.align]);
      }
    }
    ++row;
  }
  for (lxw_col_t c = 0; c < 14; ++c) {
    worksheet_set_column(sheet, c, c, 20, nullptr);
  }
  // Closing assembles and writes the file, so it has to happen before the clock is read. It frees
  // the workbook even when it fails, so no sheet or format may be used afterwards.
  if (workbook_close(workbook) != LXW_NO_ERROR) {
    return -1;
  }
  return clock.nsecsElapsed() / 1e6;
}

// Times the whole call, including whatever it does to turn the rows into cells. A standard
// exception is printed and becomes -1, the same failure value as in peerMs.
double exportMs(const QList<ExportModel>& lines, const QString& path) {
  QElapsedTimer clock;
  clock.start();
  try {
    writeInvoiceWorkbook(path, QStringLiteral("2025-09-01 To 2025-09-30"), lines);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_invoice_workbook: %s\n", error.what());
    return -1;
  }
  return clock.nsecsElapsed() / 1e6;
}

using bench::median;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // Removed with both workbooks when main returns; each round overwrites the files of the one
  // before.
  QTemporaryDir folder;
  const QList<ExportModel> lines = makeLines();
  const auto cells = peerCells(lines);
  std::vector<double> ours;
  std::vector<double> peer;
  // Taking turns lets a slow spell of the machine fall on both sides rather than on one.
  for (int round = 0; round < kRounds; ++round) {
    const double mine = exportMs(lines, folder.filePath(QStringLiteral("export.xlsx")));
    const double theirs = peerMs(cells, folder.filePath(QStringLiteral("peer.xlsx")).toUtf8());
    // Stops before a -1 can enter the medians and pass for a very fast round.
    if (mine < 0 || theirs < 0) {
      return 1;
    }
    ours.push_back(mine);
    peer.push_back(theirs);
  }
  // With five rounds this is the third smallest time, so one or two slow rounds do not move it
  // far.
  const double mine = median(ours);
  const double theirs = median(peer);
  const double ratio = mine / theirs;
  std::printf("export workbook of %d item lines (median of %d): %.0f ms\n", kLines, kRounds, mine);
  std::printf("bare libxlsxwriter, same cells and formats: %.0f ms\n", theirs);
  std::printf("ratio %.2f (goal <= %.1f): %s\n", ratio, kGoalRatio,
              ratio <= kGoalRatio ? "PASS" : "FAIL");
  // Judged on the unrounded ratio: 1.504 prints as 1.50 and still fails.
  return ratio <= kGoalRatio ? 0 : 1;
}
