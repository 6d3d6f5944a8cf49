// The export's records and its workbook, read back from the written file.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <limits>

#include "control/crud_error.h"
#include "control/drug_store/invoice_workbook.h"
#include "model/class/invoices_model.h"
#include "model/class/json_members.h"
#include "workbook_reader.h"

namespace {

// In column order, A to N; the tests pair each header with the letter at the same index of
// kColumns.
const QStringList kDetailHeaders{"Invoice ID",  "Pharmacy Name", "Items",           "Quantity",
                                 "Bounce",      "Alternative",   "Region",          "Zone",
                                 "Ph. No.",     "Address",       "Drug Store Name", "1st Approve",
                                 "2nd Approve", "Notes"};
// Turns an index from 0 into a column letter: index 3 gives "D", the quantity. Column widths are
// counted from 1, so they need index c - 1.
const QString kColumns = "ABCDEFGHIJKLMN";

// A complete row of 29 members in mixed kinds: numbers, texts, an id given as text and a null.
// Tests copy it and change single members, so a new member here also changes the counts they
// expect.
QJsonObject exportRow() {
  return {{"invoice_id", 41},
          {"invoice_uuid", "6f1c"},
          {"invoice_timestamp", "2025-09-03 17:30:00"},
          {"invoice_pharmacy_id", 3},
          {"invoice_pharmacy", "Ibn Sina Pharmacy"},
          {"invoice_drugstore_name", "Shatt Al-Arab Drug Store-5041"},
          {"invoice_date_range", QJsonValue::Null},
          {"invoice_drugstore_id", "1"},
          {"invoice_general_bounce", 10},
          {"invoice_items", "Cardiolol 50 mg: 46+4, Talvocef 500 mg: 31+3"},
          {"invoice_by", "Hassan Jaber"},
          {"invoice_by_id", 7},
          {"invoice_notes", "كشف مذخر"},
          {"invoice_approve1", "Approved By - Yousif Kadhim"},
          {"invoice_approve2", "Pending"},
          {"invoice_image", "invoice_seed_041.pdf"},
          {"invoice_image_arrival", "2025-09-03 17:31:00"},
          {"pharmacy_id", 3},
          {"pharmacy_name", "Ibn Sina Pharmacy"},
          {"pharmacy_region", "Abu Al-Khasib"},
          {"pharmacy_zone", "البصرة"},
          {"pharmacy_no", "07800000003"},
          {"pharmacy_adress", "Abu Al-Khasib main street"},
          {"id", 1},
          {"name", "Cardiolol 50 mg"},
          {"quantity", 46},
          {"bounce", 4},
          {"alternative", "Talvomox 250 mg"},
          {"by_name", "Hassan Jaber"}};
}

class InvoiceWorkbookTest : public ::testing::Test {
 protected:
  // The counter gives every workbook its own file, so a test can write several. The check is an
  // EXPECT because an ASSERT cannot be used in a function that returns a value; a test that must
  // stop on a bad file asserts book.ok itself.
  Workbook written(const QString& dateText, const ExportRows& rows) {
    const QString path = dir_.filePath(QStringLiteral("book%1.xlsx").arg(++count_));
    writeInvoiceWorkbook(path, dateText, rows);
    Workbook book = Workbook::read(path);
    EXPECT_TRUE(book.ok) << book.error.toStdString();
    return book;
  }
  // The style of a cell without one: the workbook's default font.
  static WorkbookStyle plain() {
    WorkbookStyle style;
    style.size = 11;
    return style;
  }
  // Builds on plain(), as header() builds on this one, so a change to borders or vertical
  // alignment here reaches the expected headers too.
  static WorkbookStyle data(const char* horizontal) {
    WorkbookStyle style = plain();
    style.horizontal = QString::fromLatin1(horizontal);
    style.vertical = "center";
    style.thinBorders = true;
    return style;
  }
  static WorkbookStyle header() {
    WorkbookStyle style = data("center");
    style.bold = true;
    style.size = 12;
    style.fill = "F1CCB3";
    return style;
  }

  // Each test gets its own fixture object and so its own folder, which is deleted together with
  // its workbooks when the test ends.
  QTemporaryDir dir_;
  int count_ = 0;
};

TEST(ExportModelTest, RowsReadAsTheInvoiceRecordReadsThemAndConvertBack) {
  const ExportModel line = ExportModel::fromJson(exportRow());
  EXPECT_EQ(line.invoiceTimestamp, QDateTime(QDate(2025, 9, 3), QTime(17, 30)));
  EXPECT_EQ(line.quantity, 46);
  EXPECT_EQ(line.invoiceDateRange, std::nullopt);
  QJsonObject back = exportRow();
  // The model keeps 17:30, but toJson writes only the date. This is the one member that does not
  // come back as it went in.
  back["invoice_timestamp"] = "2025-09-03";
  EXPECT_EQ(line.toJson(), back);
  EXPECT_EQ(back.size(), 29);
  // Without a time stamp the date is empty; nothing fails.
  const QJsonObject empty = ExportModel::fromJson({}).toJson();
  EXPECT_EQ(empty.size(), 29);
  EXPECT_EQ(empty["invoice_timestamp"], QJsonValue(""));
  // An absent number stays null in the record; it becomes 0 only in the workbook.
  EXPECT_TRUE(empty["quantity"].isNull());

  // Whatever a member holds, the line reads it as the invoice record does
  // and the row is never refused.
  const QJsonValue odd[] = {"46", "-7", 4.5, 12, 1e300, true, QJsonArray{}, "0000-00-00 00:00:00"};
  // An empty invoice record supplies the list of keys both models share, so a member added to it
  // is covered here without further work.
  const QJsonObject shared = InvoicesModel{}.toJson();
  for (const QJsonValue& value : odd) {
    for (const QString& key : shared.keys()) {
      // The time stamp has its own checks, above for the dropped time of day and below for the
      // zero date.
      if (key == "invoice_timestamp") {
        continue;
      }
      // Starting from a full row each time keeps exactly one member odd, so a failure points at
      // its key and value.
      QJsonObject row = exportRow();
      row[key] = value;
      const QJsonObject read = ExportModel::fromJson(row).toJson();
      EXPECT_EQ(read[key], InvoicesModel::fromJson(row).toJson()[key])
          << key.toStdString() << " " << QJsonDocument(QJsonArray{value}).toJson().toStdString();
    }
  }
  QJsonObject zeroDate = exportRow();
  zeroDate["invoice_timestamp"] = "0000-00-00 00:00:00";
  EXPECT_EQ(ExportModel::fromJson(zeroDate).invoiceTimestamp, std::nullopt);
  EXPECT_EQ(ExportModel::fromJson({{"quantity", "46"}}).quantity, 46);
  // Summary totals are held as texts: "9" stays "9", the number 3 is read as "3", and an absent
  // total is written back as null.
  EXPECT_EQ(SummaryExportModel::fromJson({{"name", "A"}, {"total_quantity", "9"}}).toJson(),
            (QJsonObject{{"name", "A"}, {"total_quantity", "9"}, {"total_bounce", QJsonValue()}}));
  EXPECT_EQ(SummaryExportModel::fromJson({{"total_bounce", 3}}).totalBounce, "3");
}

// JSON numbers arrive as doubles, so the edges matter. The lowest qint64, minus 2^63, is exact as
// a double and is accepted. 2^63 is one above the highest qint64 and must be refused before any
// conversion, since converting a double outside the range is undefined. Fractions and numeric
// texts are refused as well.
TEST(StrictMembersTest, OnlyAWholeNumberWithinTheRangeIsAnInteger) {
  const struct {
    QJsonValue value;
    std::optional<qint64> read;  // nothing: the row is unreadable
  } cases[] = {
      {7, 7},
      {-9007199254740992.0, -9007199254740992},
      {-9223372036854775808.0, std::numeric_limits<qint64>::min()},
      {9223372036854775808.0, std::nullopt},
      {1e300, std::nullopt},
      {-1e300, std::nullopt},
      {4.5, std::nullopt},
      {"7", std::nullopt},
  };
  for (const auto& c : cases) {
    const QJsonObject row{{"id", c.value}};
    const std::string shown = QJsonDocument(QJsonArray{c.value}).toJson().toStdString();
    if (c.read) {
      EXPECT_EQ(JsonMembers::requiredInteger(row, "id", "row"), *c.read) << shown;
      // Optional concerns only whether a value is there: a present one is read exactly as the
      // required one is, and an unreadable one throws here too.
      EXPECT_EQ(JsonMembers::optionalInteger(row, "id", "row"), c.read) << shown;
    } else {
      EXPECT_THROW(JsonMembers::requiredInteger(row, "id", "row"), RequestError) << shown;
      EXPECT_THROW(JsonMembers::optionalInteger(row, "id", "row"), RequestError) << shown;
    }
  }
}

// Three lines cover a full row, a line with nothing set and a line whose texts are all empty, in
// rows 3, 4 and 5.
TEST_F(InvoiceWorkbookTest, DetailRowsHoldTheirCellsInTheirKindsAndStyles) {
  QJsonObject emptyTexts = exportRow();
  for (const QString& key : emptyTexts.keys()) {
    // Only texts are blanked; the numbers keep their values, so row 5 still has 46 as its
    // quantity.
    if (emptyTexts[key].isString()) {
      emptyTexts[key] = "";
    }
  }
  const Workbook book =
      written("2025-09-01 To 2025-09-30",
              QList<ExportModel>{ExportModel::fromJson(exportRow()), ExportModel{},
                                 ExportModel::fromJson(emptyTexts)});
  EXPECT_EQ(book.sheetName, "Sheet1");
  EXPECT_EQ(book.text("B1"), "Date From: 2025-09-01");
  EXPECT_EQ(book.text("C1"), "Date To: 2025-09-30");
  // The dates start in column B, and A1 must not exist even as an empty cell.
  EXPECT_FALSE(book.has("A1"));
  EXPECT_EQ(book.styleOf("B1"), plain()) << "row 1 has no style";
  EXPECT_EQ(book.styleOf("C1"), plain());
  for (int c = 0; c < 14; ++c) {
    const QString ref = kColumns[c] + QStringLiteral("2");
    EXPECT_EQ(book.text(ref), kDetailHeaders[c]);
    EXPECT_EQ(book.styleOf(ref), header()) << ref.toStdString();
  }
  // Column C takes the single item from "name", not the joined list in "invoice_items".
  const QStringList values{"41",
                           "Ibn Sina Pharmacy",
                           "Cardiolol 50 mg",
                           "46",
                           "4",
                           "Talvomox 250 mg",
                           "Abu Al-Khasib",
                           "البصرة",
                           "07800000003",
                           "Abu Al-Khasib main street",
                           "Shatt Al-Arab Drug Store-5041",
                           "Approved By - Yousif Kadhim",
                           "Pending",
                           "كشف مذخر"};
  // The invoice id, the quantity and the bounce are the number columns. The phone number is not
  // among them: as a number, "07800000003" would lose its leading zero.
  const QString numbers = "ADE";
  const QString left = "C";
  const QString right = "JK";
  for (int c = 0; c < 14; ++c) {
    const QChar column = kColumns[c];
    // Items stand to the left, the address and the drug store name to the right, and the rest in
    // the centre.
    const WorkbookStyle style = data(left.contains(column)    ? "left"
                                     : right.contains(column) ? "right"
                                                              : "center");
    const QString full = column + QStringLiteral("3");
    EXPECT_EQ(book.text(full), values[c]) << full.toStdString();
    EXPECT_EQ(book.cells[full].number, numbers.contains(column)) << full.toStdString();
    EXPECT_EQ(book.cells[full].text, !numbers.contains(column)) << full.toStdString();
    EXPECT_EQ(book.styleOf(full), style) << full.toStdString();
    // Absent numbers are 0; absent (row 4) and empty (row 5) texts are empty
    // text cells with their style.
    for (const QString& blank : {column + QStringLiteral("4"), column + QStringLiteral("5")}) {
      // The cell has to exist even without content, because its borders and alignment hang on it.
      ASSERT_TRUE(book.has(blank)) << blank.toStdString();
      if (!numbers.contains(column)) {
        EXPECT_EQ(book.text(blank), "") << blank.toStdString();
        EXPECT_TRUE(book.cells[blank].text) << blank.toStdString();
      } else if (blank.endsWith('4')) {
        EXPECT_EQ(book.text(blank), "0") << blank.toStdString();
      }
      EXPECT_EQ(book.styleOf(blank), style) << blank.toStdString();
    }
  }
  EXPECT_EQ(book.lastRow(), 5);
}

TEST_F(InvoiceWorkbookTest, TheSummaryHasThreeTextColumnsAndAnEmptyAnswerOnlyItsHeaders) {
  // The second line has no totals, so its cells in B and C must be empty texts with the usual
  // style.
  const Workbook summary = written(
      "2025-09-01 To 2025-09-30",
      QList<SummaryExportModel>{{"Cardiolol 50 mg", "120", "12"}, {"Respira Syrup", {}, {}}});
  EXPECT_EQ((QStringList{summary.text("A2"), summary.text("B2"), summary.text("C2")}),
            (QStringList{"Items", "Total Quantity", "Total Bounce"}));
  EXPECT_FALSE(summary.has("D2"));
  EXPECT_EQ(summary.styleOf("A2"), header());
  EXPECT_EQ(summary.text("B3"), "120");
  EXPECT_FALSE(summary.cells["B3"].number) << "totals are texts";
  EXPECT_EQ(summary.styleOf("A3"), data("left"));
  EXPECT_EQ(summary.styleOf("B3"), data("center"));
  EXPECT_EQ(summary.styleOf("C4"), data("center"));
  EXPECT_EQ(summary.text("C4"), "");
  EXPECT_TRUE(summary.cells["C4"].text) << "an absent total is an empty text";
  // Widths are set for all fourteen columns of the detail layout, although the summary fills only
  // three.
  EXPECT_EQ(summary.widths.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));

  // ExportRows holds either kind of list, and the kind still decides the headers when the list is
  // empty. Such a workbook ends at row 2, with its dates in place.
  for (const ExportRows& none :
       {ExportRows(QList<ExportModel>{}), ExportRows(QList<SummaryExportModel>{})}) {
    const Workbook empty = written("2025-09-01 To 2025-09-30", none);
    EXPECT_EQ(empty.lastRow(), 2);
    EXPECT_EQ(empty.text("B1"), "Date From: 2025-09-01");
    EXPECT_EQ(empty.styleOf("A2"), header());
  }
}

TEST_F(InvoiceWorkbookTest, EveryColumnIsAsWideAsItsLongestText) {
  ExportModel longNote = ExportModel::fromJson(exportRow());
  // At 400 characters this passes the widest column a sheet allows, so the limit of 255 takes
  // effect in column N.
  longNote.invoiceNotes = QString(400, QLatin1Char('n'));
  longNote.quantity = 1234567890123;
  const QList<ExportModel> lines{ExportModel::fromJson(exportRow()), longNote};
  const Workbook book = written("2025-09-01 To 2025-09-30", lines);
  ASSERT_EQ(book.widths.size(), 14);
  for (int c = 1; c <= 14; ++c) {
    qsizetype longest = 0;
    for (int row = 1; row <= book.lastRow(); ++row) {
      // The date texts of row 1 and the headers count as much as the data: "Date From: 2025-09-01"
      // makes column B at least 21 wide, though the pharmacy name has 17 characters.
      longest = std::max(longest, book.text(kColumns[c - 1] + QString::number(row)).size());
    }
    // The width need only reach the text length, capped at 255, so a little padding is allowed up
    // to 256. For the 400 characters in N that means between 255 and 256.
    EXPECT_GE(book.widths[c], std::min<double>(longest, 255)) << "column " << c;
    EXPECT_LE(book.widths[c], 256.0) << "column " << c;
  }
  // 1234567890123 has 13 digits, more than the header "Quantity".
  EXPECT_GE(book.widths[4], 13) << "a number as printed counts";
  // Column K holds the 29 characters of the drug store name, against 21 at most in column B.
  EXPECT_GT(book.widths[11], book.widths[2]);
}

TEST_F(InvoiceWorkbookTest, AnyFailureOfTheWriterIsReported) {
  const QList<ExportModel> lines{ExportModel::fromJson(exportRow())};
  // The date text is split at "To"; typed text without it fails.
  EXPECT_THROW(writeInvoiceWorkbook(dir_.filePath("a.xlsx"), "2025-09-01", lines), RequestError);
  // Written with try and catch because the message is checked too, which EXPECT_THROW does not do.
  // Any other type of exception would escape and fail the test.
  try {
    writeInvoiceWorkbook(dir_.filePath("missing/b.xlsx"), "2025-09-01 To 2025-09-30", lines);
    ADD_FAILURE() << "a workbook in a missing folder";
  } catch (const RequestError& error) {
    EXPECT_TRUE(QString::fromUtf8(error.what()).contains("could not be written")) << error.what();
  }
  // Typed text shows as typed, split at its first "To".
  const Workbook typed = written("last week To today To", lines);
  EXPECT_EQ(typed.text("B1"), "Date From: last week");
  EXPECT_EQ(typed.text("C1"), "Date To: today");
}

TEST_F(InvoiceWorkbookTest, EveryTextShowsAsItCameCutToWhatACellHolds) {
  const QString x(40000, QLatin1Char('x'));
  // One visible letter made of two UTF-16 units, so a cut by units can fall in its middle.
  const QString emoji = QString::fromUtf16(u"\U0001F600");
  // Near misses of the escape form, with a capital X, too few digits or doubled underscores, next
  // to real ones. All of them must show unchanged.
  const QString mixed = "a_x00e9_b _X0041_ _x41_ __x0042__ _x005F_";
  // In the last case the letter takes units 32767 and 32768. Cutting at 32767 would keep half of
  // it, so the whole letter goes and 32766 characters remain.
  const struct {
    const char* what;
    QString text;
    QString shown;
  } cases[] = {
      {"an escape-like text", "_x0041_", "_x0041_"},
      {"mixed", mixed, mixed},
      {"past the limit", x, x.left(32767)},
      {"a letter across the limit", x.left(32766) + emoji + "yz", x.left(32766)},
  };
  // The text goes through two columns, C and N, so the rule is shown to hold for more than one of
  // them. A single line lands in row 3.
  const auto shownOf = [&](const QString& text) {
    ExportModel line;
    line.name = text;
    line.invoiceNotes = text;
    const Workbook book = written("a To b", QList<ExportModel>{line});
    EXPECT_TRUE(book.cells["C3"].text && book.cells["N3"].text);
    EXPECT_EQ(book.text("C3"), book.text("N3"));
    return book.text("N3");
  };
  for (const auto& c : cases) {
    const QString shown = shownOf(c.text);
    // The lengths are compared first and the texts as a plain condition, so a failure prints two
    // numbers and a short start instead of some 32000 characters twice.
    EXPECT_EQ(shown.size(), c.shown.size()) << c.what;
    EXPECT_TRUE(shown == c.shown) << c.what << ": " << shown.left(60).toStdString();
  }
  // Escaping makes such a text longer as written: it loses more, but only its end.
  const QString escapes = QStringLiteral("_x0041_").repeated(5000);
  const QString shown = shownOf(escapes);
  // A cut inside an escape would alter the last characters; as a true prefix, the text lost
  // nothing but its end.
  EXPECT_TRUE(escapes.startsWith(shown));
  EXPECT_GT(shown.size(), 17000);
}

TEST_F(InvoiceWorkbookTest, CharactersXmlCannotCarryLeaveEveryTextReadable) {
  // Built as a QChar and appended, because a NUL inside a plain string literal would end the text
  // there.
  const QChar nul(0);
  const QChar fffd = QChar::ReplacementCharacter;
  // Control characters and NUL come back as they were, while U+FFFE, U+FFFF and half a surrogate
  // pair are shown as U+FFFD. The two escape-like cases guard a meeting of texts: "_x0041"
  // followed by an escape that begins with an underscore would read as "_x0041_", the letter A.
  const struct {
    const char* what;
    QString text;
    QString shown;
  } cases[] = {
      {"U+FFFE", QString::fromUtf16(u"Al \uFFFE Amal"), QString("Al ") + fffd + " Amal"},
      {"U+FFFF", QString::fromUtf16(u"\uFFFF"), QString(fffd)},
      {"a NUL", QString("Al Amal") + nul + " 2", QString("Al Amal") + nul + " 2"},
      {"only a NUL", QString(nul), QString(nul)},
      {"controls", QString::fromUtf16(u"a\u0001b\u001Fc\rd\te\nf"),
       QString::fromUtf16(u"a\u0001b\u001Fc\rd\te\nf")},
      {"half a pair", QString::fromUtf16(u"x\xD83Dy\xDE00z"),
       QString("x") + fffd + "y" + fffd + "z"},
      {"a whole pair", QString::fromUtf16(u"\U0001F600"), QString::fromUtf16(u"\U0001F600")},
      {"escape-like before a NUL", QString("_x0041") + nul, QString("_x0041") + nul},
      {"escape-like before a control", QString::fromUtf16(u"_x0041\u0002"),
       QString::fromUtf16(u"_x0041\u0002")},
  };
  // All cases share one workbook on purpose, since a single character that XML refuses would make
  // the whole sheet unreadable, not just its own cell.
  QList<ExportModel> lines;
  for (const auto& c : cases) {
    ExportModel line;
    line.name = c.text;
    line.invoiceNotes = QStringLiteral("after ") + QString::fromLatin1(c.what);
    lines << line;
  }
  const Workbook book = written("a To b", lines);
  // written() only records a bad file and goes on; stopping here avoids a failure for each row
  // that follows.
  ASSERT_TRUE(book.ok);
  // The data starts below the date row and the headers, in the order of the cases.
  int row = 3;
  for (const auto& c : cases) {
    const QString ref = QStringLiteral("C%1").arg(row);
    EXPECT_TRUE(book.text(ref) == c.shown) << c.what << ": " << book.text(ref).toStdString();
    // Every text after it still shows.
    EXPECT_EQ(book.text(QStringLiteral("N%1").arg(row)),
              QStringLiteral("after ") + QString::fromLatin1(c.what));
    ++row;
  }
}

}  // namespace
