/*
 * Turns each message into a numbered text file. The constructor prepares the folder and finds the
 * next free number; send takes that number, writes a .part file and renames it to .txt as its last
 * step. A reader that looks only at .txt files never sees half a message.
 */
#include "outbox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// A header value on one line, whatever was received.
QString oneLine(QString text) {
  // A line break in an address or subject would otherwise start a header line of its own or end
  // the headers early.
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

}  // namespace

Outbox::Outbox(QString folder) : folder_(std::move(folder)) {
  if (!QDir().mkpath(folder_) || !QFile::setPermissions(folder_, kOwnerOnly | QFile::ExeOwner)) {
    throw std::runtime_error("Cannot make the outbox " + folder_.toStdString());
  }
  // Numbering goes on after the messages of earlier runs.
  static const QRegularExpression numbered(QStringLiteral(R"(^(\d+)-.*\.txt$)"));
  for (const QString& name : QDir(folder_).entryList(QDir::Files)) {
    // A file 0007-code.txt moves next_ to 8; names of another form are passed over.
    const auto match = numbered.match(name);
    if (match.hasMatch()) {
      next_ = qMax(next_, match.captured(1).toInt() + 1);
    }
  }
}

void Outbox::send(const QString& kind,
                  const QString& to,
                  const QString& subject,
                  const QString& body) {
  const QString name = QStringLiteral("%1-%2").arg(next_++, 4, 10, QLatin1Char('0')).arg(kind);
  const QDir dir(folder_);
  QFile file(dir.filePath(name + QStringLiteral(".part")));
  const QByteArray text = QStringLiteral("To: %1\nSubject: %2\n\n%3\n")
                              .arg(oneLine(to), oneLine(subject), body)
                              .toUtf8();
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly) ||
      file.write(text) != text.size() || !file.flush()) {
    throw std::runtime_error("Cannot write to the outbox " + folder_.toStdString());
  }
  file.close();
  if (!file.rename(dir.filePath(name + QStringLiteral(".txt")))) {
    file.remove();
    throw std::runtime_error("Cannot write to the outbox " + folder_.toStdString());
  }
}
