/*
 * Moves an account's local data between the places the application works in and a folder of the
 * account's own, one function for each direction. Both hold a MoveWindow while they move: it
 * closes the open boxes and reminders first and reopens them when it goes out of scope. A file
 * that cannot be moved is reported and passed over, so one failure does not stop the others. The
 * list of kept downloads is updated to follow the files that moved.
 */
#include "control/auth/account_data.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <iostream>
#include <string>
#include <vector>

#include "control/notes_and_task/note_controller.h"
#include "model/function/download_and_open.h"
#include "model/note_task/task_record.h"
#include "services/account_files.h"
#include "services/outgoing_files.h"
#include "services/preferences.h"
#include "services/reminder_scheduler.h"
#include "vesko/vesko.h"

namespace {

const char* const kAccountBoxes[] = {NoteController::kBoxName, task_record::kBoxName};

void tellAccountData(const QString& what) {
  std::cout << "Account data: " << what.toStdString() << std::endl;
}

// Moves one file, telling why when it stays.
bool moveAccountEntry(const QString& from, const QString& to) {
  QString failure;
  if (!moveAccountFile(from, to, &failure)) {
    tellAccountData(
        QStringLiteral("%1 stays where it is: %2").arg(QDir::toNativeSeparators(from), failure));
    return false;
  }
  return true;
}

// The plain files (and links) directly in `folder`, hidden ones too.
QStringList plainFilesIn(const QString& folder) {
  // QDir takes an empty path as the working directory, so without this check unrelated files there
  // would be listed and moved.
  if (folder.isEmpty()) {
    return {};
  }
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The files of the account's boxes in the store's home: the box file, an
// unfinished compaction and the kept damaged copies. The lock file holds
// nothing and stays.
QStringList accountBoxFiles(const QString& home) {
  QStringList files;
  for (const char* box : kAccountBoxes) {
    // The dot ends the box name: the prefix "task." does not match a file whose name begins with
    // "tasks". The comparison is case-sensitive, hence the lower-case form of the name.
    const QString prefix = QString::fromStdString(vesko::VeskoImpl::lowerCaseName(box)) + '.';
    for (const QString& name : plainFilesIn(home)) {
      if (name.startsWith(prefix) && !name.endsWith(QLatin1String(".lock"))) {
        files << name;
      }
    }
  }
  return files;
}

QString accountStoreHome() {
  const auto& home = vesko::Vesko().homePath();
  return home ? QString::fromStdString(*home) : QString();
}

// Closes the account's boxes and the reminders for the move, and opens
// again what was open when it is done.
class MoveWindow {
 public:
  // Only boxes found open are closed and noted, so a box that was closed before the move is still
  // closed after it.
  MoveWindow() {
    for (const char* box : kAccountBoxes) {
      if (auto open = vesko::Vesko().getBoxWithoutCheckInternal(box)) {
        open->close();
        reopen_.emplace_back(box);
      }
    }
    ReminderScheduler& reminders = ReminderScheduler::instance();
    remindersPath_ = reminders.path();
    // An empty path means no reminders file was open; the destructor tests the same field and then
    // opens none.
    if (!remindersPath_.isEmpty()) {
      reminders.close();
    }
  }
  // Runs when the moving function returns, after its last file. Exceptions are caught for each box
  // because one leaving a destructor ends the program, and because the other box and the reminders
  // must still be opened.
  ~MoveWindow() {
    for (const std::string& box : reopen_) {
      try {
        if (box == NoteController::kBoxName) {
          NoteController::openNoteBox();
        } else {
          task_record::openTaskBox();
        }
      } catch (const std::exception& error) {
        tellAccountData(QStringLiteral("the box %1 cannot be opened again: %2")
                            .arg(QString::fromStdString(box), QString::fromUtf8(error.what())));
      }
    }
    if (!remindersPath_.isEmpty()) {
      ReminderScheduler::instance().open(remindersPath_);
    }
  }
  // A copy would reopen the same boxes and reminders a second time when it was destroyed.
  MoveWindow(const MoveWindow&) = delete;
  MoveWindow& operator=(const MoveWindow&) = delete;

  // The reminders' file: the one open, or the one the application opens.
  QString remindersFile() const {
    return remindersPath_.isEmpty() ? ReminderScheduler::defaultPath() : remindersPath_;
  }

 private:
  std::vector<std::string> reopen_;
  QString remindersPath_;
};

// Whether the reminders' file holds no reminder, so that an account's own
// may take its place.
bool holdsNoReminder(const QString& path) {
  QFile file(path);
  if (!file.exists()) {
    return true;
  }
  // A file that exists but cannot be read counts as holding reminders, so that it is not removed
  // unseen.
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  // Only an empty JSON array counts as empty: "[]" gives true, while "[{}]", an object or text
  // that does not parse gives false and the file is left alone.
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  return document.isArray() && document.array().isEmpty();
}

QString accountPart(const QString& folder, const char* name) {
  return QDir(folder).filePath(QString::fromLatin1(name));
}

}  // namespace

QString signedInAccount(const Preferences& prefs) {
  return accountKey(prefs.textOf(QStringLiteral("company")), prefs.textOf(QStringLiteral("id")));
}

void putAccountDataAway(const QString& key) {
  const QString folder = accountFolder(key);
  if (folder.isEmpty()) {
    tellAccountData(QStringLiteral("the account's folder cannot be made; its data stays in place"));
    return;
  }
  // Declared after the early return, so nothing is closed when there is no folder to move into,
  // and kept to the end of the function so that the files move while their users are closed.
  MoveWindow window;
  const QString home = accountStoreHome();
  for (const QString& name : accountBoxFiles(home)) {
    moveAccountEntry(QDir(home).filePath(name), QDir(accountPart(folder, "boxes")).filePath(name));
  }
  // The file may not exist yet, in which case there is nothing to move or report.
  if (QFileInfo(window.remindersFile()).isFile()) {
    moveAccountEntry(window.remindersFile(), accountPart(folder, "reminders.json"));
  }
  const QString documents = downloadFolder();
  QStringList kept;
  for (const QString& relative : keptDownloads()) {
    const QString from = QDir(documents).filePath(relative);
    const QFileInfo there(from);
    // exists() follows a link and is false for one whose target is gone; the second test keeps
    // such a link among the entries to move.
    if (!there.exists() && !there.isSymLink()) {
      continue;  // removed meanwhile: nothing to keep
    }
    if (documents.isEmpty() || there.isDir() ||
        !moveAccountEntry(from, QDir(accountPart(folder, "downloads")).filePath(relative))) {
      // An entry that stays must remain in the list, since the next move finds downloads through
      // that list alone.
      kept << relative;
      continue;
    }
    // For "a/b.pdf" the first section is "a", the subfolder to remove; a plain "b.pdf" lies
    // directly in the Documents folder and has none.
    if (relative.contains(QLatin1Char('/'))) {
      QDir(documents).rmdir(relative.section(QLatin1Char('/'), 0, 0));  // only when emptied
    }
  }
  // Written once, after the loop: of three listed files with one moved, one missing and one stuck,
  // only the stuck one remains listed.
  const QString failure = setKeptDownloads(kept);
  if (!failure.isEmpty()) {
    tellAccountData(failure);
  }
  const QString outgoing = outgoingFolder();
  for (const QString& name : plainFilesIn(outgoing)) {
    moveAccountEntry(QDir(outgoing).filePath(name),
                     QDir(accountPart(folder, "outgoing")).filePath(name));
  }
}

void bringAccountDataBack(const QString& key) {
  const QString folder = accountFolder(key);
  if (folder.isEmpty()) {
    return;
  }
  const QString boxes = accountPart(folder, "boxes");
  const QString reminders = accountPart(folder, "reminders.json");
  const QString downloads = accountPart(folder, "downloads");
  const QString outgoing = accountPart(folder, "outgoing");
  // Everything put away is listed before the window opens, so that an account with nothing to
  // bring back does not have its boxes closed and reopened.
  const QStringList boxFiles = plainFilesIn(boxes);
  const QStringList outgoingFiles = plainFilesIn(outgoing);
  QStringList downloaded;
  for (QDirIterator it(downloads, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
       it.hasNext();) {
    // The path relative to the downloads folder, such as "a/b.pdf", has the form the kept list
    // uses. A path that isKeptDownloadPath turns down is not moved and stays in the account's
    // folder.
    const QString relative = QDir(downloads).relativeFilePath(it.next());
    if (isKeptDownloadPath(relative)) {
      downloaded << relative;
    }
  }
  const bool hasReminders = QFileInfo(reminders).isFile();
  if (boxFiles.isEmpty() && outgoingFiles.isEmpty() && downloaded.isEmpty() && !hasReminders) {
    return;  // nothing put away: the boxes and files in place stay as they are
  }
  MoveWindow window;
  const QString home = accountStoreHome();
  // Without a store home the box files stay put away; an empty path would send them to the working
  // directory.
  if (!home.isEmpty()) {
    for (const QString& name : boxFiles) {
      moveAccountEntry(QDir(boxes).filePath(name), QDir(home).filePath(name));
    }
  }
  if (hasReminders) {
    const QString live = window.remindersFile();
    if (holdsNoReminder(live)) {
      // The empty file must go first, because a move leaves a file where it is when its place is
      // taken.
      QFile::remove(live);
      moveAccountEntry(reminders, live);
    } else {
      tellAccountData(QStringLiteral("%1 holds reminders already; the account's stay put away")
                          .arg(QDir::toNativeSeparators(live)));
    }
  }
  const QString documents = downloadFolder();
  if (!documents.isEmpty()) {
    QStringList kept = keptDownloads();
    for (const QString& relative : downloaded) {
      // The move comes first in the condition, so a file that failed to move is not listed as a
      // kept download. The second half avoids listing a path twice.
      if (moveAccountEntry(QDir(downloads).filePath(relative),
                           QDir(documents).filePath(relative)) &&
          !kept.contains(relative)) {
        kept << relative;
      }
    }
    const QString failure = setKeptDownloads(kept);
    if (!failure.isEmpty()) {
      tellAccountData(failure);
    }
  }
  const QString place = outgoingFolder();
  if (!place.isEmpty()) {
    for (const QString& name : outgoingFiles) {
      moveAccountEntry(QDir(outgoing).filePath(name), QDir(place).filePath(name));
    }
  }
}
