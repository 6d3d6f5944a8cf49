/*
 * Builds small PNG and PDF files in memory and keeps uploaded files in one folder per area.
 * paintedPng fills raw RGB rows, compresses them and frames them with appendChunk; paintedPdf
 * writes numbered objects and notes their byte offsets for the table at its end. storeUpload
 * reduces the client's name to a plain one and returns the name it really used, which is the one
 * removeUpload needs later.
 */
#include "painted_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <stdexcept>

namespace {

quint32 pngCrc(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= quint8(byte);
    for (int bit = 0; bit < 8; ++bit) {
      // The bracket is all ones when the lowest bit is set and zero otherwise, so the polynomial
      // is applied without a branch.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return crc ^ 0xFFFFFFFFu;
}

void appendBigEndian(QByteArray& out, quint32 value) {
  out.append(char(value >> 24))
      .append(char(value >> 16))
      .append(char(value >> 8))
      .append(char(value));
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
  // The length counts the data alone, while the checksum below covers the type as well.
  appendBigEndian(out, quint32(data.size()));
  const QByteArray typed = QByteArray(type) + data;
  out.append(typed);
  appendBigEndian(out, pngCrc(typed));
}

// Mixes one colour channel, picked by shift, with t from 0 to 1: from 100 to 200 at 0.25 gives
// 125.
quint8 blend(quint32 a, quint32 b, int shift, double t) {
  const double from = (a >> shift) & 0xFF;
  const double to = (b >> shift) & 0xFF;
  return quint8(from + (to - from) * t);
}

QString pdfText(const QString& text) {
  QString plain;
  for (const QChar c : text) {
    // Keeps the text to one byte per character, so the later toLatin1 loses nothing.
    plain += c.unicode() < 128 ? c : QChar('?');
  }
  // Backslashes go first; otherwise those put before the brackets would be doubled.
  return plain.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)");
}

bool isSafeUploadChar(QChar c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

}  // namespace

QByteArray paintedPng(int width, int height, quint32 top, quint32 bottom) {
  QByteArray rows;
  rows.reserve((width * 3 + 1) * height);
  for (int y = 0; y < height; ++y) {
    // A single row would divide by zero, so it takes the top colour.
    const double t = height > 1 ? double(y) / (height - 1) : 0;
    // Each PNG row starts with its filter type, 0 for none; this is the + 1 in the reserved size.
    rows.append('\0');
    for (int x = 0; x < width; ++x) {
      // A lighter disc in the middle, so the picture is not a plain band.
      const double dx = x - width / 2.0;
      const double dy = y - height / 2.0;
      const bool disc = dx * dx + dy * dy < (height / 4.0) * (height / 4.0);
      const double shade = disc ? 0.35 : 0.0;
      for (int shift : {16, 8, 0}) {
        const quint8 value = blend(top, bottom, shift, t);
        // Moves the channel 35% of the way to white inside the disc: 100 becomes 154.
        rows.append(char(value + (255 - value) * shade));
      }
    }
  }
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  QByteArray header;
  appendBigEndian(header, quint32(width));
  appendBigEndian(header, quint32(height));
  // Eight bits per channel and colour type 2, RGB without alpha, which must match the three bytes
  // per pixel written above.
  header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", qCompress(rows, 9).mid(4));  // qCompress puts a length first
  appendChunk(png, "IEND", {});
  return png;
}

QByteArray paintedPdf(const QString& title, const QStringList& lines) {
  QString content = QStringLiteral(
                        "0.95 0.8 0.7 rg 40 700 515 100 re f\n0 0 0 rg\n"
                        "BT /F1 28 Tf 60 740 Td (%1) Tj ET\n")
                        .arg(pdfText(title));
  int y = 650;
  for (const QString& line : lines) {
    content += QStringLiteral("BT /F1 14 Tf 60 %1 Td (%2) Tj ET\n").arg(y).arg(pdfText(line));
    y -= 24;
  }
  const QByteArray stream = content.toLatin1();
  const QList<QByteArray> objects{
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> >>"
      " /Contents 4 0 R >>",
      "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "endstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  QByteArray pdf("%PDF-1.4\n");
  QList<qsizetype> offsets;
  for (int i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so it points at its first byte. Object numbers are list
    // positions plus one, and references such as "4 0 R" depend on that order.
    offsets << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const qsizetype offset : offsets) {
    // Each entry must be exactly 20 bytes, so the padding and the space before the line break are
    // needed.
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

QString storeUpload(const QString& uploadDir,
                    const QString& area,
                    const QString& clientName,
                    const QByteArray& data) {
  QString safe;
  // Folders are dropped and other characters replaced: "../my scan.pdf" becomes "my_scan.pdf".
  for (const QChar c : QFileInfo(clientName).fileName()) {
    safe += isSafeUploadChar(c) ? c : QChar('_');
  }
  // Leading dots would make a hidden file, and removeUpload refuses such names.
  while (safe.startsWith('.')) {
    safe.remove(0, 1);
  }
  if (safe.isEmpty()) {
    safe = QStringLiteral("upload");
  }
  const QDir folder(QDir(uploadDir).filePath(area));
  if (!QDir().mkpath(folder.path())) {
    throw std::runtime_error("Cannot create the upload folder " + area.toStdString());
  }
  const QFileInfo parts(safe);
  const QString stem = parts.completeBaseName();
  const QString suffix = parts.suffix().isEmpty() ? QString() : "." + parts.suffix();
  QString name = safe;
  // A taken name gets a number before its last suffix: scan.pdf, then scan_1.pdf.
  for (int n = 1; folder.exists(name); ++n) {
    name = QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(suffix);
  }
  // The file appears under its name only at commit, so a failed write leaves no partial upload.
  QSaveFile out(folder.filePath(name));
  if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
    throw std::runtime_error("Cannot store the upload " + name.toStdString());
  }
  return name;
}

void removeUpload(const QString& uploadDir, const QString& area, const QString& name) {
  // Only a plain name, as storeUpload returns it, is removed; anything else is ignored silently.
  if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.startsWith('.')) {
    return;
  }
  QFile::remove(QDir(QDir(uploadDir).filePath(area)).filePath(name));
}
