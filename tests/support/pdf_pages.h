#pragma once

// Reads back what a PDF of pictures holds: its pages in the order of the page
// tree, each with the sizes, filters and bytes of the pictures it draws.
// Enough for the documents the application and QPdfWriter make (plain object
// dictionaries, streams after them).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>

namespace pdf_pages {

// Every object's dictionary (the text before its stream), by its number.
inline QHash<int, QString> objectDictionaries(const QByteArray& pdf) {
  QHash<int, QString> objects;
  static const QRegularExpression start(QStringLiteral("(?:^|[\\r\\n])(\\d+) 0 obj"));
  const QString text = QString::fromLatin1(pdf);
  auto matches = start.globalMatch(text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    const int number = match.captured(1).toInt();
    const qsizetype from = match.capturedEnd(0);
    qsizetype end = text.indexOf(QStringLiteral("endobj"), from);
    const qsizetype stream = text.indexOf(QStringLiteral("stream"), from);
    if (stream >= 0 && (end < 0 || stream < end)) {
      end = stream;
    }
    if (!objects.contains(number)) {
      objects.insert(number, text.mid(from, end < 0 ? -1 : end - from));
    }
  }
  return objects;
}

inline QList<int> references(const QString& text) {
  QList<int> numbers;
  static const QRegularExpression reference(QStringLiteral("(\\d+) 0 R"));
  auto matches = reference.globalMatch(text);
  while (matches.hasNext()) {
    numbers << matches.next().captured(1).toInt();
  }
  return numbers;
}

// The text of the dictionary entry `key`: a reference resolved, "<< >>" or "[ ]" kept whole.
inline QString entry(const QHash<int, QString>& objects, const QString& dict, const QString& key) {
  const qsizetype at = dict.indexOf(key + QLatin1Char(' ')) >= 0
                           ? dict.indexOf(key + QLatin1Char(' '))
                           : dict.indexOf(key + QLatin1Char('\n'));
  if (at < 0) {
    return {};
  }
  QString rest = dict.mid(at + key.size()).trimmed();
  static const QRegularExpression reference(QStringLiteral("^(\\d+) 0 R"));
  if (const auto match = reference.match(rest); match.hasMatch()) {
    return objects.value(match.captured(1).toInt());
  }
  const QChar open = rest.isEmpty() ? QChar() : rest[0];
  if (open == QLatin1Char('<') || open == QLatin1Char('[')) {
    const QString opening = open == QLatin1Char('<') ? QStringLiteral("<<") : QStringLiteral("[");
    const QString closing = open == QLatin1Char('<') ? QStringLiteral(">>") : QStringLiteral("]");
    int depth = 0;
    for (qsizetype i = 0; i < rest.size(); ++i) {
      if (rest.mid(i, opening.size()) == opening) {
        ++depth;
        i += opening.size() - 1;
      } else if (rest.mid(i, closing.size()) == closing) {
        if (--depth == 0) {
          return rest.left(i + closing.size());
        }
        i += closing.size() - 1;
      }
    }
  }
  return rest.section(QRegularExpression(QStringLiteral("[\\s/]")), 0, 0);
}

struct Page {
  QList<QSize> images;
  QStringList filters;        // each picture's /Filter, "/DCTDecode" say
  QList<QByteArray> streams;  // each picture's stream, as stored
};

// The stream of object `number`, as long as its /Length says; empty when it has none.
inline QByteArray streamOf(const QByteArray& pdf, const QHash<int, QString>& objects, int number) {
  const QByteArray start = QByteArray::number(number) + " 0 obj";
  qsizetype at = pdf.startsWith(start) ? 0 : pdf.indexOf("\n" + start);
  if (at < 0) {
    return {};
  }
  at = pdf.indexOf("stream", at);
  if (at < 0) {
    return {};
  }
  at += 6;
  at += pdf.mid(at, 2) == "\r\n" ? 2 : 1;
  const qsizetype length = entry(objects, objects.value(number), QStringLiteral("/Length"))
                               .trimmed()
                               .section(QRegularExpression(QStringLiteral("\\s")), 0, 0)
                               .toLongLong();
  return pdf.mid(at, length);
}

inline void collectPages(const QByteArray& pdf,
                         const QHash<int, QString>& objects,
                         int number,
                         QList<Page>& pages) {
  const QString dict = objects.value(number);
  if (dict.contains(QStringLiteral("/Type /Pages"))) {
    for (int kid : references(entry(objects, dict, QStringLiteral("/Kids")))) {
      collectPages(pdf, objects, kid, pages);
    }
    return;
  }
  Page page;
  const QString resources = entry(objects, dict, QStringLiteral("/Resources"));
  for (int image : references(entry(objects, resources, QStringLiteral("/XObject")))) {
    const QString picture = objects.value(image);
    if (picture.contains(QStringLiteral("/Subtype /Image"))) {
      page.images << QSize(entry(objects, picture, QStringLiteral("/Width")).toInt(),
                           entry(objects, picture, QStringLiteral("/Height")).toInt());
      static const QRegularExpression filter(QStringLiteral("/Filter\\s*(/\\w+)"));
      page.filters << filter.match(picture).captured(1);
      page.streams << streamOf(pdf, objects, image);
    }
  }
  pages << page;
}

}  // namespace pdf_pages

// The pages of the document, in order; empty when it has no page tree.
inline QList<pdf_pages::Page> pdfPages(const QByteArray& pdf) {
  const QHash<int, QString> objects = pdf_pages::objectDictionaries(pdf);
  QList<pdf_pages::Page> pages;
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    // The root of the page tree has no parent.
    if (it.value().contains(QStringLiteral("/Type /Pages")) &&
        !it.value().contains(QStringLiteral("/Parent"))) {
      pdf_pages::collectPages(pdf, objects, it.key(), pages);
      break;
    }
  }
  return pages;
}
