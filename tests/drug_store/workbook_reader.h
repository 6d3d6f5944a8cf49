/*
 * Turns the XML parts of a workbook into a plain value that tests query by cell reference.
 * Workbook::read fetches four parts through entry, then parses the shared strings before the
 * sheet, because cells point into them by index. A cell keeps only a style index, which styleOf
 * looks up in the list that readStyles put together from fonts, fills and borders. Failures come
 * back as ok == false with a text in error, so a caller checks ok before using the cells.
 */
#pragma once

// Reads back a written .xlsx workbook through `unzip -p`: the first sheet's
// name, its cells with their values and styles, and its column widths.
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// One cell format with its font, fill and border already looked up. The defaulted comparison
// covers every field, so a test can compare whole styles at once.
struct WorkbookStyle {
  QString horizontal;  // "" when the cell has no alignment of its own
  QString vertical;
  bool bold = false;
  double size = 0;
  QString fill;  // the solid fill's RGB, "" without one
  bool thinBorders = false;
  bool operator==(const WorkbookStyle&) const = default;
};

struct WorkbookCell {
  QString value;  // the text of a string as a spreadsheet shows it, the number as written
  // Set when the cell has no type attribute and its value is not empty. Boolean and error cells
  // are neither number nor text.
  bool number = false;
  bool text = false;  // a string cell (shared, inline or a formula's), an empty one too
  // Index into Workbook::styles; 0 when the cell names none.
  int style = 0;
};

struct Workbook {
  // Turns true only at the very end of read, so a book returned early may be partly filled.
  bool ok = false;
  QString error;
  QString sheetName;
  QMap<QString, WorkbookCell> cells;  // by reference, "B1"
  QList<WorkbookStyle> styles;        // by style index
  QMap<int, double> widths;           // by column number from 1

  bool has(const QString& ref) const { return cells.contains(ref); }
  // A missing cell and a blank one both give ""; has tells them apart.
  QString text(const QString& ref) const { return cells.value(ref).value; }
  // A missing cell resolves to style 0, and an index beyond the list gives a default style.
  WorkbookStyle styleOf(const QString& ref) const { return styles.value(cells.value(ref).style); }
  // The highest row number that holds a cell.
  int lastRow() const {
    int last = 0;
    for (const QString& ref : cells.keys()) {
      // Skips the column letters: "AB12" stops at 2 and leaves 12. The keys are sorted as text,
      // "A10" before "A2", so the last key need not be in the last row.
      qsizetype digits = 0;
      while (digits < ref.size() && !ref.at(digits).isDigit()) {
        ++digits;
      }
      last = std::max(last, ref.mid(digits).toInt());
    }
    return last;
  }

  // Blocks for up to 20 seconds. The error is written only on failure, so a later success does not
  // wipe it.
  static QByteArray entry(const QString& path, const QString& name, QString* error) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    if (!unzip.waitForFinished(20000) || unzip.exitCode() != 0) {
      *error = QStringLiteral("unzip %1 %2: %3").arg(path, name, unzip.readAllStandardError());
      return {};
    }
    return unzip.readAllStandardOutput();
  }

  static Workbook read(const QString& path) {
    Workbook book;
    QString error;
    const QByteArray sheet = entry(path, QStringLiteral("xl/worksheets/sheet1.xml"), &error);
    const QByteArray strings = entry(path, QStringLiteral("xl/sharedStrings.xml"), &error);
    const QByteArray styles = entry(path, QStringLiteral("xl/styles.xml"), &error);
    const QByteArray workbook = entry(path, QStringLiteral("xl/workbook.xml"), &error);
    // The shared strings are not required here, since a workbook with inline strings only can do
    // without that part.
    if (sheet.isEmpty() || styles.isEmpty() || workbook.isEmpty()) {
      book.error = error;
      return book;
    }
    QStringList shared;
    QXmlStreamReader sharedXml(strings);
    while (!sharedXml.atEnd()) {
      if (sharedXml.readNext() == QXmlStreamReader::StartElement &&
          sharedXml.name() == QLatin1String("si")) {
        // The text sits in child elements, several of them for rich text. Joining them keeps one
        // entry per "si", so the indexes in the cells stay right.
        shared << sharedXml.readElementText(QXmlStreamReader::IncludeChildElements);
      }
    }
    // A spreadsheet shows nothing of a part that is not well-formed.
    if (!strings.isEmpty() && sharedXml.hasError()) {
      book.error = QStringLiteral("xl/sharedStrings.xml at line %1: %2")
                       .arg(sharedXml.lineNumber())
                       .arg(sharedXml.errorString());
      return book;
    }
    for (QXmlStreamReader xml(workbook); !xml.atEnd();) {
      if (xml.readNext() == QXmlStreamReader::StartElement &&
          xml.name() == QLatin1String("sheet") && book.sheetName.isEmpty()) {
        book.sheetName = xml.attributes().value("name").toString();
      }
    }
    readStyles(styles, &book);
    QString ref;
    WorkbookCell cell;
    bool isShared = false;
    QXmlStreamReader xml(sheet);
    while (!xml.atEnd()) {
      const auto token = xml.readNext();
      if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("col")) {
        const auto a = xml.attributes();
        // One "col" element covers a range: min 2 and max 4 set the widths of columns 2, 3 and 4.
        for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c) {
          book.widths[c] = a.value("width").toDouble();
        }
      } else if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("c")) {
        ref = xml.attributes().value("r").toString();
        cell = WorkbookCell{};
        cell.style = xml.attributes().value("s").toInt();
        const auto type = xml.attributes().value("t");
        isShared = type == QLatin1String("s");
        cell.number = !xml.attributes().hasAttribute("t");
        cell.text = isShared || type == QLatin1String("str") || type == QLatin1String("inlineStr");
        // Stored before any value is read, so a blank styled cell has an entry too. ref and
        // isShared then serve the value element that follows.
        book.cells[ref] = cell;
      } else if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("v")) {
        const QString v = xml.readElementText();
        // For a shared string the value is an index: 3 gives shared[3], and one out of range gives
        // "".
        book.cells[ref].value = isShared ? shared.value(v.toInt()) : v;
      } else if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t")) {
        book.cells[ref].value = xml.readElementText();  // an inline string
      }
    }
    if (xml.hasError()) {
      book.error = QStringLiteral("xl/worksheets/sheet1.xml: %1").arg(xml.errorString());
      return book;
    }
    for (auto it = book.cells.begin(); it != book.cells.end(); ++it) {
      // A blank styled cell is neither number nor text.
      if (it->value.isEmpty()) {
        it->number = false;
      }
      if (it->text) {
        it->value = unescaped(it->value);
      }
    }
    book.ok = true;
    return book;
  }

 private:
  // A string as a spreadsheet shows it: each "_xHHHH_" stands for that character.
  static QString unescaped(const QString& written) {
    // "a_x000A_b" becomes a and b with a line feed between them. Matches do not overlap, so
    // "_x005F_x000A_" becomes the literal text "_x000A_": the first match uses up the underscore
    // that the second would need.
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString shown;
    qsizetype from = 0;
    for (auto it = escape.globalMatch(written); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      shown += written.mid(from, match.capturedStart() - from);
      shown += QChar(static_cast<char16_t>(match.captured(1).toUShort(nullptr, 16)));
      from = match.capturedEnd();
    }
    return shown + written.mid(from);
  }

  // Fonts, fills and borders must come before "cellXfs" in the part, as the format's order has it,
  // because each "xf" is resolved as soon as it is met.
  static void readStyles(const QByteArray& styles, Workbook* book) {
    struct Font {
      bool bold = false;
      double size = 0;
    };
    QList<Font> fonts;
    QStringList fills;
    QList<bool> borders;
    // The same element name occurs in several sections. An "xf" counts only under "cellXfs", the
    // list that a cell's style index refers to.
    QString section;
    for (QXmlStreamReader xml(styles); !xml.atEnd();) {
      const auto token = xml.readNext();
      if (token != QXmlStreamReader::StartElement) {
        continue;
      }
      const auto name = xml.name().toString();
      const auto a = xml.attributes();
      if (name == "fonts" || name == "fills" || name == "borders" || name == "cellXfs" ||
          name == "cellStyleXfs") {
        section = name;
      } else if (section == "fonts" && name == "font") {
        fonts << Font{};
      } else if (section == "fonts" && name == "b") {
        fonts.last().bold = true;
      } else if (section == "fonts" && name == "sz") {
        fonts.last().size = a.value("val").toDouble();
      } else if (section == "fills" && name == "fill") {
        // Added even if no colour follows, so that the fill indexes stay in step.
        fills << QString();
      } else if (section == "fills" && name == "fgColor") {
        // The colour is written as ARGB; the last six digits drop the alpha, so "FF112233" gives
        // "112233".
        fills.last() = a.value("rgb").toString().right(6);
      } else if (section == "borders" && name == "border") {
        // The placeholder is overwritten once the inner loop has walked to the end of this border.
        // All four sides must be thin: left and right alone count 2 and give false.
        borders << true;
        xml.readNext();
        int thin = 0;
        while (!(xml.isEndElement() && xml.name() == QLatin1String("border")) && !xml.atEnd()) {
          if (xml.isStartElement() &&
              QStringList{"left", "right", "top", "bottom"}.contains(xml.name().toString()) &&
              xml.attributes().value("style") == QLatin1String("thin")) {
            ++thin;
          }
          xml.readNext();
        }
        borders.last() = thin == 4;
      } else if (section == "cellXfs" && name == "xf") {
        WorkbookStyle style;
        const Font font = fonts.value(a.value("fontId").toInt());
        style.bold = font.bold;
        style.size = font.size;
        style.fill = fills.value(a.value("fillId").toInt());
        style.thinBorders = borders.value(a.value("borderId").toInt());
        book->styles << style;
      } else if (section == "cellXfs" && name == "alignment") {
        // The alignment is a child of its "xf", so it belongs to the style added last.
        book->styles.last().horizontal = a.value("horizontal").toString();
        book->styles.last().vertical = a.value("vertical").toString();
      }
    }
  }
};
