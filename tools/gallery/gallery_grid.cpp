/*
 * Shows a data grid over a small fixed set of doctors. The row source declares the columns, fills
 * in the rows when it is constructed and colours single cells when asked for a row's style. The
 * builder then hands the source to a configured grid and puts it into a sorted state with one row
 * selected.
 */
#include "gallery_grid.h"

#include <QTableView>

#include "model/theme/apptheme.h"
#include "widgets/data_grid.h"

namespace {

class SampleDoctors : public DataGridRowSource {
 public:
  SampleDoctors() {
    // The order here sets the column numbers used in styleRow, and the hidden identifier counts as
    // 0. The status is therefore column 5 and the notes column 6; inserting a column means
    // changing those numbers too.
    setColumns({{"surveyid", "surveyide", false},
                {"name", "Dr Name"},
                {"class", "Class"},
                {"speciality", "Speciality"},
                {"zone", "Zone"},
                {"prescribed", "Dr's Status"},
                {"notes", "Notes", true, Qt::AlignLeft | Qt::AlignVCenter}});
    const char* rows[][7] = {
        {"14", "Dr. Ali Hassan", "A", "Cardiology", "Baghdad Karkh", "Prescriber", "No Notes"},
        {"15", "Dr. Sara <b>Kareem</b>", "B", "Dermatology", "Basra", "Not yet",
         "Asked for samples; prefers the morning visits and a short talk about the new cream"},
        {"16", "د. علي كريم", "A", "Neurology", "Erbil", "Prescriber", "No Notes"},
        {"17", "Dr. Omar Yousif", "C", "General Practice", "Najaf", "Refused",
         "Line one\nLine two"},
        {"18", "Dr. Huda Salem", "B", "Paediatrics", "Baghdad Rusafa", "Prescriber", "Calls back"},
    };
    for (const auto& row : rows) {
      addRow({{"surveyid", row[0]},
              {"name", QString::fromUtf8(row[1])},
              {"class", row[2]},
              {"speciality", row[3]},
              {"zone", row[4]},
              {"prescribed", row[5]},
              {"notes", row[6]}});
    }
  }

  // Only the cells written to here change; the others keep the style they arrive with. A status
  // such as "Not yet" matches neither branch and stays as it is.
  void styleRow(int row,
                const DataGridTheme& theme,
                std::span<DataGridCellStyle> styles) const override {
    if (text(row, 6) == QLatin1String("No Notes")) {
      styles[6].color = AppColor::grey;
    }
    const QString status = text(row, 5);
    if (status == QLatin1String("Refused")) {
      styles[5] = {AppColor::red, true};
    } else if (status == QLatin1String("Prescriber")) {
      // The green depends on the theme: a lighter shade on dark and a deeper one on light, to stay
      // readable on both.
      styles[5] = {theme.dark ? QColor(0x81, 0xC7, 0x84) : QColor(0x2E, 0x7D, 0x32), true};
    }
  }
};

}  // namespace

QWidget* dataGridSample() {
  auto* grid = new DataGrid({.frozenColumns = 2,
                             .maxColumnWidth = 260,
                             .resizableColumns = true,
                             .summaryRows = {{"Search results: {count} doctors",
                                              {{"count", "name", DataGridSummaryKind::count}}}}});
  // The source comes first, because sorting and selecting work on its rows.
  grid->setSource(std::make_shared<SampleDoctors>());
  grid->sortByHeader(3);
  grid->tableView()->selectRow(4);
  grid->setFixedHeight(330);
  return grid;
}
