#include "account_files.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <algorithm>
#include <iostream>

#include "account_files_move.h"
#include "account_files_owner.h"
#include "outgoing_files.h"
#include "own_files.h"
#include "preferences.h"
#include "reminder_scheduler.h"

namespace {

void tellAccountData(const QString& what) {
  std::cout << "Account data: " << what.toStdString() << std::endl;
}

QString applicationData() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString downloadsListPath() {
  return QDir(applicationData()).filePath(QStringLiteral("downloads.json"));
}

// A name under Documents the list may hold: a plain name, under at most one
// plain subfolder.
bool isDownloadPath(const QString& relative) {
  const QStringList parts = relative.split(QLatin1Char('/'));
  return parts.size() <= 2 && std::all_of(parts.begin(), parts.end(), &isPlainFileName);
}

QString writeDownloads(const QStringList& files) {
  if (files.isEmpty()) {
    const QString path = downloadsListPath();
    return !QFileInfo::exists(path) || QFile::remove(path)
               ? QString()
               : QStringLiteral("%1 cannot be removed").arg(QDir::toNativeSeparators(path));
  }
  return writeOwnerOnly(
      downloadsListPath(),
      QJsonDocument(QJsonArray::fromStringList(files)).toJson(QJsonDocument::Compact));
}

void tellFailure(const QString& failure) {
  if (!failure.isEmpty()) {
    tellAccountData(failure);
  }
}

// The plain files (and links) directly in `folder`, hidden ones too.
QStringList plainFilesIn(const QString& folder) {
  if (folder.isEmpty()) {
    return {};
  }
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The files of the account's boxes in the store's folder: the box files, an
// unfinished compaction and the kept damaged copies. A lock file holds
// nothing and stays.
QStringList boxFilesIn(const AccountBoxes& boxes) {
  QStringList files;
  for (const QString& name : plainFilesIn(boxes.home)) {
    for (const QString& prefix : boxes.prefixes) {
      if (name.startsWith(prefix) && !name.endsWith(QLatin1String(".lock"))) {
        files << name;
        break;
      }
    }
  }
  return files;
}

QString partOf(const QString& folder, const char* name) {
  return QDir(folder).filePath(QString::fromLatin1(name));
}

// Closes the account's boxes and disarms the reminders for the moves. At the
// end, when the shared place holds no other account's data, it opens again
// the boxes that were open and arms the reminders of the file then in place
// (unless the scheduler was never opened: the start-up opens it later);
// otherwise both stay closed, so nothing of that data is shown or fires.
class MoveWindow {
 public:
  explicit MoveWindow(const AccountBoxes& boxes) {
    if (boxes.close) {
      reopenBoxes_ = boxes.close();
    }
    ReminderScheduler& reminders = ReminderScheduler::instance();
    remindersUsed_ = reminders.isClosed() || !reminders.path().isEmpty();
    remindersFile_ =
        reminders.path().isEmpty() ? ReminderScheduler::defaultPath() : reminders.path();
    if (remindersUsed_) {
      reminders.close();
    }
  }
  ~MoveWindow() {
    ReminderScheduler& reminders = ReminderScheduler::instance();
    if (!free_) {
      reminders.close();
      return;
    }
    if (reopenBoxes_) {
      reopenBoxes_();
    }
    if (remindersUsed_) {
      reminders.open(remindersFile_);
    }
  }
  MoveWindow(const MoveWindow&) = delete;
  MoveWindow& operator=(const MoveWindow&) = delete;

  // The place holds nobody's data but the account's now in it.
  void finish() { free_ = true; }
  QString remindersFile() const { return remindersFile_; }

 private:
  std::function<void()> reopenBoxes_;
  bool remindersUsed_ = false;
  QString remindersFile_;
  bool free_ = false;
};

// Moves a file of the shared place into the account's `folder` at
// `relative`. What stands there already is the account's too (a copy that a
// move across file systems left, a box that could not come back): the same
// bytes are dropped, other bytes go under "kept/<time>", so that nothing has
// to stay in the shared place and nothing is lost.
bool putAwayFile(const QString& from, const QString& folder, const QString& relative) {
  const QString to = QDir(folder).filePath(relative);
  QString failure;
  MoveOutcome outcome = moveAccountFile(from, to, true, &failure);
  if (outcome == MoveOutcome::taken) {
    if (sameFileBytes(from, to)) {
      outcome = QFile::remove(from) ? MoveOutcome::moved : MoveOutcome::failed;
    } else {
      const QString kept = QDir(partOf(folder, "kept"))
                               .filePath(QDateTime::currentDateTimeUtc().toString(
                                             QStringLiteral("yyyyMMddHHmmsszzz")) +
                                         QLatin1Char('/') + relative);
      outcome = moveAccountFile(from, kept, false, &failure);
      if (outcome == MoveOutcome::moved) {
        tellAccountData(QStringLiteral("%1 was kept as %2, beside the account's own")
                            .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(kept)));
      }
    }
  }
  if (outcome != MoveOutcome::moved) {
    tellAccountData(
        QStringLiteral("%1 stays where it is: %2").arg(QDir::toNativeSeparators(from), failure));
    return false;
  }
  return true;
}

// Moves everything of the shared place into `folder`; false when something
// stays there.
bool putAwayInto(const QString& folder, const AccountBoxes& boxes, const MoveWindow& window) {
  if (folder.isEmpty()) {
    tellAccountData(QStringLiteral("the account's folder cannot be made; its data stays in place"));
    return false;
  }
  bool whole = true;
  for (const QString& name : boxFilesIn(boxes)) {
    whole &= putAwayFile(QDir(boxes.home).filePath(name), folder, QStringLiteral("boxes/") + name);
  }
  const QFileInfo reminders(window.remindersFile());
  if (reminders.exists() || reminders.isSymLink()) {
    whole &= putAwayFile(reminders.filePath(), folder, QStringLiteral("reminders.json"));
  }
  const QStringList downloads = accountDownloads();
  const QString documents = downloads.isEmpty() ? QString() : downloadFolder();
  QStringList staying;
  for (const QString& relative : downloads) {
    const QString from = QDir(documents).filePath(relative);
    const QFileInfo there(from);
    if (!there.exists() && !there.isSymLink()) {
      continue;  // removed meanwhile: nothing to keep
    }
    if (documents.isEmpty() || there.isDir() ||
        !putAwayFile(from, folder, QStringLiteral("downloads/") + relative)) {
      staying << relative;
      continue;
    }
    if (relative.contains(QLatin1Char('/'))) {
      QDir(documents).rmdir(relative.section(QLatin1Char('/'), 0, 0));  // only when emptied
    }
  }
  tellFailure(writeDownloads(staying));
  whole &= staying.isEmpty();
  const QString outgoing = outgoingFolder();
  for (const QString& name : plainFilesIn(outgoing)) {
    whole &= putAwayFile(QDir(outgoing).filePath(name), folder, QStringLiteral("outgoing/") + name);
  }
  return whole;
}

// Moves one file of the account's folder back; what stands in its place
// stays as it is, and the file waits in the folder for the next time.
bool bringBackFile(const QString& from, const QString& to, bool replaceEmpty) {
  QString failure;
  if (moveAccountFile(from, to, replaceEmpty, &failure) != MoveOutcome::moved) {
    tellAccountData(
        QStringLiteral("%1 stays put away: %2").arg(QDir::toNativeSeparators(from), failure));
    return false;
  }
  return true;
}

// Whether the reminders' file holds no reminder, so that an account's own
// may take its place.
bool holdsNoReminder(const QString& path) {
  QFile file(path);
  if (!file.exists()) {
    return true;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  return document.isArray() && document.array().isEmpty();
}

void bringBackFrom(const QString& folder, const AccountBoxes& boxes, const MoveWindow& window) {
  if (folder.isEmpty()) {
    return;
  }
  if (!boxes.home.isEmpty()) {
    const QString put = partOf(folder, "boxes");
    for (const QString& name : plainFilesIn(put)) {
      // The store made an empty box while the account's was away.
      bringBackFile(QDir(put).filePath(name), QDir(boxes.home).filePath(name), true);
    }
  }
  const QString reminders = partOf(folder, "reminders.json");
  if (QFileInfo(reminders).isFile()) {
    const QString live = window.remindersFile();
    if (holdsNoReminder(live)) {
      QFile::remove(live);
      bringBackFile(reminders, live, false);
    } else {
      tellAccountData(QStringLiteral("%1 holds reminders already; the account's stay put away")
                          .arg(QDir::toNativeSeparators(live)));
    }
  }
  const QString downloads = partOf(folder, "downloads");
  QStringList downloaded;
  for (QDirIterator it(downloads, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString relative = QDir(downloads).relativeFilePath(it.next());
    if (isDownloadPath(relative)) {
      downloaded << relative;
    }
  }
  const QString documents = downloaded.isEmpty() ? QString() : downloadFolder();
  if (!documents.isEmpty()) {
    QStringList listed = accountDownloads();
    for (const QString& relative : downloaded) {
      // A file the user put at that name meanwhile is the user's: never replaced.
      if (bringBackFile(QDir(downloads).filePath(relative), QDir(documents).filePath(relative),
                        false) &&
          !listed.contains(relative)) {
        listed << relative;
      }
    }
    tellFailure(writeDownloads(listed));
  }
  const QString outgoing = partOf(folder, "outgoing");
  const QStringList waiting = plainFilesIn(outgoing);
  const QString place = waiting.isEmpty() ? QString() : outgoingFolder();
  if (!place.isEmpty()) {
    for (const QString& name : waiting) {
      bringBackFile(QDir(outgoing).filePath(name), QDir(place).filePath(name), true);
    }
  }
}

// Where the data of a record that names nobody goes: out of every account's
// sight, never brought back, kept on the disk.
const char kUnclaimed[] = "unclaimed";

}  // namespace

bool isUsableAccountId(const QString& id) {
  const QString trimmed = id.trimmed();
  return !trimmed.isEmpty() && trimmed != QLatin1String("null");
}

std::optional<Account> accountOf(const Preferences& prefs) {
  Account account{prefs.textOrEmpty(QStringLiteral("company")),
                  prefs.textOrEmpty(QStringLiteral("id"))};
  if (!isUsableAccountId(account.id)) {
    return std::nullopt;
  }
  return account;
}

QString takeSharedPlace(const std::optional<Account>& account, const AccountBoxes& boxes) {
  const OwnerRecord record = readOwnerRecord();
  MoveWindow window(boxes);
  if (record.state == OwnerRecord::State::unreadable) {
    return record.reason;  // whose data it is stays unknown: none of it is shown
  }
  const bool another = record.state == OwnerRecord::State::damaged ||
                       (record.state == OwnerRecord::State::owner && record.owner != account);
  if (another) {
    const QString folder =
        accountFolder(record.state == OwnerRecord::State::damaged ? QString::fromLatin1(kUnclaimed)
                                                                  : accountKey(record.owner));
    if (!putAwayInto(folder, boxes, window)) {
      return QStringLiteral("The data of the account that used the place last cannot be put away");
    }
    // Left in place, a record naming an empty place costs nothing.
    tellFailure(clearOwnerRecord());
  }
  if (!account) {
    window.finish();
    return {};
  }
  if (another || record.state != OwnerRecord::State::owner) {
    // Written before any of the account's data comes back: a process ended
    // from here on leaves it recorded as the account's.
    const QString failure = writeOwnerRecord(*account);
    if (!failure.isEmpty()) {
      window.finish();  // what is in place is nobody's, as before
      return failure;
    }
  }
  bringBackFrom(accountFolder(accountKey(*account)), boxes, window);
  window.finish();
  return {};
}

void releaseSharedPlace(const std::optional<Account>& signedIn, const AccountBoxes& boxes) {
  ReminderScheduler::instance().withdrawShown();
  const OwnerRecord record = readOwnerRecord();
  const std::optional<Account> owner =
      record.state == OwnerRecord::State::owner ? std::optional<Account>(record.owner) : signedIn;
  if (!owner) {
    return;
  }
  MoveWindow window(boxes);
  if (!putAwayInto(accountFolder(accountKey(*owner)), boxes, window)) {
    tellAccountData(QStringLiteral("no other account can sign in until the rest is put away"));
    if (record.state != OwnerRecord::State::owner) {
      tellFailure(writeOwnerRecord(*owner));
    }
    return;
  }
  tellFailure(clearOwnerRecord());
  window.finish();
}

std::optional<Account> sharedPlaceOwner() {
  const OwnerRecord record = readOwnerRecord();
  if (record.state != OwnerRecord::State::owner) {
    return std::nullopt;
  }
  return record.owner;
}

QString downloadFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !makeOwnerOnlyPath(folder)) {
    return {};
  }
  return folder;
}

void recordAccountDownload(const QString& relative) {
  QStringList files = accountDownloads();
  if (files.contains(relative) || !isDownloadPath(relative)) {
    return;
  }
  files << relative;
  const QString failure = writeDownloads(files);
  if (!failure.isEmpty()) {
    tellAccountData(QStringLiteral("the list of downloads cannot be kept: %1").arg(failure));
  }
}

QStringList accountDownloads() {
  QFile file(downloadsListPath());
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  QStringList files;
  for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
    if (value.isString() && isDownloadPath(value.toString())) {
      files << value.toString();
    }
  }
  return files;
}

QString accountKey(const Account& account) {
  // A separator that neither text holds keeps "a"+"bc" apart from "ab"+"c".
  QByteArray identity = account.company.toUtf8();
  identity.append('\0');
  identity.append(account.id.toUtf8());
  return QString::fromLatin1(
      QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(32));
}

QString accountFolder(const QString& key) {
  if (key.isEmpty()) {
    return {};
  }
  const QString data = applicationData();
  if (data.isEmpty()) {
    return {};
  }
  const QString accounts = QDir(data).filePath(QStringLiteral("accounts"));
  const QString folder = QDir(accounts).filePath(key);
  if (!makeOwnerOnlyPath(folder) || !isOwnFolder(accounts) || !isOwnFolder(folder)) {
    return {};
  }
  return folder;
}
