/*
 * Creates and fills the tables of the sandbox and keeps photos as files in the upload folder, with
 * only their names in the users rows. prepare comes first, since the other queries need the tables
 * and columns it makes; it can run again on a filled database, because tables, columns and
 * accounts already there are passed over. New passwords and password checks go through
 * hashPassword, with the salt stored beside the hash. A folder, accounts file or photo that fails
 * is thrown as a runtime error, while an unknown user comes back as -1 or an empty object.
 */
#include "sandbox_data.h"

#include "sandbox_server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>
#include <stdexcept>

namespace {

// Both values shape each derived hash: those in the accounts file and in an existing database
// match only when they were derived with the same ones.
constexpr int kIterations = 120000;
constexpr int kKeyLength = 32;

// NOCASE makes the UNIQUE rule and a plain "=" on the address ignore the case of ASCII letters, so
// checkPassword finds an address typed in another case. IF NOT EXISTS leaves an older table as it
// is, which is why addMissingColumns has to follow.
const char kSchema[] = R"(
CREATE TABLE IF NOT EXISTS users (
  users_id INTEGER PRIMARY KEY AUTOINCREMENT,
  users_name TEXT NOT NULL,
  users_email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  users_password_salt BLOB NOT NULL,
  users_password_hash BLOB NOT NULL,
  users_position TEXT NOT NULL,
  users_zone TEXT NOT NULL,
  users_rule INTEGER NOT NULL,
  users_company TEXT NOT NULL,
  users_phone TEXT NOT NULL DEFAULT '',
  users_image TEXT NOT NULL DEFAULT '',
  users_adress TEXT NOT NULL DEFAULT '',
  users_birth TEXT NOT NULL DEFAULT '',
  users_hiring TEXT NOT NULL DEFAULT '',
  users_creation TEXT NOT NULL DEFAULT '',
  users_approved INTEGER NOT NULL DEFAULT 1,
  otp_approved TEXT NOT NULL DEFAULT 'Yes',
  info_updated TEXT NOT NULL DEFAULT 'Yes'
);
CREATE TABLE IF NOT EXISTS account_codes (
  users_id INTEGER PRIMARY KEY,
  code TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS log_ins (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  users_id TEXT NOT NULL,
  date TEXT NOT NULL,
  version TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS notifications (
  notification_id INTEGER PRIMARY KEY AUTOINCREMENT,
  notification_db TEXT NOT NULL,
  notification_timestamp TEXT NOT NULL,
  notification_title TEXT NOT NULL,
  notification_body TEXT NOT NULL,
  notification_topic TEXT NOT NULL,
  notification_content TEXT NOT NULL,
  notification_type TEXT NOT NULL,
  notification_page TEXT NOT NULL
);
)";

// Columns that later versions of the sandbox added to `users`.
const char* const kAddedUserColumns[][2] = {
    {"users_adress", "TEXT NOT NULL DEFAULT ''"},
    {"users_birth", "TEXT NOT NULL DEFAULT ''"},
    {"users_hiring", "TEXT NOT NULL DEFAULT ''"},
    {"users_creation", "TEXT NOT NULL DEFAULT ''"},
};

// Gathers the differences of all bytes before it answers, so that the time taken does not tell how
// many leading bytes agree; only unequal lengths end it early.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) {
    return false;
  }
  unsigned char difference = 0;
  for (qsizetype i = 0; i < a.size(); ++i) {
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return difference == 0;
}

}  // namespace

QJsonObject toJson(const QVariantMap& row) {
  QJsonObject object;
  for (auto it = row.begin(); it != row.end(); ++it) {
    object.insert(it.key(), QJsonValue::fromVariant(it.value()));
  }
  return object;
}

// The same password and salt give the same bytes again, which is what lets checkPassword compare
// without the password being stored.
QByteArray SandboxData::hashPassword(const QString& password, const QByteArray& salt) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                            kIterations, kKeyLength);
}

SandboxData::SandboxData(const QString& path, const QString& uploadDir)
    : db_(path), uploadDir_(uploadDir) {
  // mkpath makes missing parents too and also succeeds when the folder is already there.
  if (!QDir().mkpath(uploadDir_)) {
    throw std::runtime_error("Cannot create the upload folder " + uploadDir_.toStdString());
  }
}

QByteArray SandboxData::newSalt() {
  QByteArray salt(16, Qt::Uninitialized);
  // Four 32-bit words fill the 16 bytes, drawn from the operating system's generator.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
  return salt;
}

void SandboxData::addMissingColumns() {
  QStringList present;
  for (const QVariantMap& column : db_.query("PRAGMA table_info(users)")) {
    present << column["name"].toString();
  }
  for (const auto& column : kAddedUserColumns) {
    if (!present.contains(QLatin1String(column[0]))) {
      // Names and types cannot be bound as parameters, so they are put into the text, from the
      // constant table only. SQLite adds a NOT NULL column only with a default that is not null,
      // so a new entry needs its DEFAULT.
      db_.execute(QStringLiteral("ALTER TABLE users ADD COLUMN %1 %2")
                      .arg(QLatin1String(column[0]), QLatin1String(column[1])));
    }
  }
}

void SandboxData::prepare(const QString& accountsFile, const QString& photosDir) {
  db_.execute(QString::fromLatin1(kSchema));
  // Before the seeding, whose inserts name columns that an older users table gets only here.
  addMissingColumns();
  seedAccounts(accountsFile, photosDir);
  // One address of this form stands for the whole set and keeps the colleagues from being added a
  // second time.
  if (db_.query("SELECT users_id FROM users WHERE users_email LIKE 'colleague%' LIMIT 1")
          .isEmpty()) {
    seedColleagues(*this, photosDir);
  }
}

void SandboxData::seedAccounts(const QString& accountsFile, const QString& photosDir) {
  QFile file(accountsFile);
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("Cannot read the demo accounts " + accountsFile.toStdString());
  }
  const QJsonArray accounts = QJsonDocument::fromJson(file.readAll()).array();
  for (const QJsonValue& value : accounts) {
    const QJsonObject account = value.toObject();
    // The file holds only the salt and the PBKDF2 hash of each password.
    const QByteArray salt = QByteArray::fromBase64(account["password_salt"].toString().toLatin1());
    const QByteArray hash = QByteArray::fromBase64(account["password_hash"].toString().toLatin1());
    // Checked before the look for an existing address, so a faulty entry stops prepare even when
    // its account is already in the table.
    if (salt.size() < 16 || hash.size() != kKeyLength) {
      throw std::runtime_error("A demo account lacks its password salt or hash");
    }
    // An account already there is left untouched, so a password or photo changed in the sandbox
    // outlives another run of prepare.
    if (!db_.query("SELECT users_id FROM users WHERE users_email = ?",
                   {account["email"].toString()})
             .isEmpty()) {
      continue;  // seeded before
    }
    // An account without "info_updated" has its personal information.
    const QString infoUpdated = account["info_updated"].toString(QStringLiteral("Yes"));
    db_.query(
        "INSERT INTO users (users_name, users_email, users_password_salt, users_password_hash,"
        " users_position, users_zone, users_rule, users_company, users_phone, users_adress,"
        " users_birth, users_hiring, users_creation, info_updated, otp_approved)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {account["name"].toString(), account["email"].toString(), salt, hash,
         account["position"].toString(), account["zone"].toString(), account["rule"].toInt(),
         account["company"].toString(), account["phone"].toString(), account["adress"].toString(),
         account["birth"].toString(), account["hiring"].toString(), account["creation"].toString(),
         infoUpdated, account["otp_approved"].toString(QStringLiteral("Yes"))});
    seedPhoto(db_.lastInsertId(), photosDir, account["photo"].toString());
  }
}

void SandboxData::seedPhoto(qint64 id, const QString& photosDir, const QString& photo) {
  QFile source(QDir(photosDir).filePath(photo));
  // An account without "photo" arrives with an empty name, for which the path would be the folder
  // itself. Here, as with an unreadable file, users_image keeps its value.
  if (photo.isEmpty() || !source.open(QIODevice::ReadOnly)) {
    return;
  }
  db_.query("UPDATE users SET users_image = ? WHERE users_id = ?",
            {storePhoto(id, photo, source.readAll()), id});
}

QString SandboxData::storePhoto(qint64 id, const QString& clientName, const QByteArray& data) {
  // Only the ending is taken from the client's name, and only "png" or "jpeg"; any other ending,
  // or none, becomes "jpg".
  QString extension = QFileInfo(clientName).suffix().toLower();
  if (extension != QLatin1String("png") && extension != QLatin1String("jpeg")) {
    extension = QStringLiteral("jpg");
  }
  // Twelve hex digits, 48 random bits, keep a new photo from taking the name of an older one of
  // the same user, as in "user7_3fa9c01b22de.png".
  const QByteArray tag = newSalt().toHex().left(12);
  const QString name =
      QStringLiteral("user%1_%2.%3").arg(id).arg(QString::fromLatin1(tag), extension);
  // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
  // half photo under the final name.
  QSaveFile file(QDir(uploadDir_).filePath(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
    throw std::runtime_error("Cannot store the photo " + name.toStdString());
  }
  return name;
}

void SandboxData::removePhoto(const QString& name) {
  // An empty name is passed over in silence, so the users_image of a user without a photo can be
  // handed in as it is.
  if (isPlainStoredName(name)) {
    QFile::remove(QDir(uploadDir_).filePath(name));
  }
}

qint64 SandboxData::accountId(const QString& email) {
  const auto rows =
      db_.query("SELECT users_id FROM users WHERE lower(users_email) = lower(?)", {email});
  return rows.isEmpty() ? -1 : rows.first()["users_id"].toLongLong();
}

qint64 SandboxData::addAccount(const QString& email,
                               const QString& password,
                               const QString& company) {
  // Looked up first, so that a known address gives -1 and does not run into the UNIQUE rule.
  if (accountId(email) >= 0) {
    return -1;
  }
  const QByteArray salt = newSalt();
  // Columns that have no default get empty texts and rule 0; users_approved is left to its default
  // of 1.
  db_.query(
      "INSERT INTO users (users_name, users_email, users_password_salt, users_password_hash,"
      " users_position, users_zone, users_rule, users_company, otp_approved, info_updated)"
      " VALUES ('', ?, ?, ?, '', '', 0, ?, 'No', 'No')",
      {email, salt, hashPassword(password, salt), company});
  return db_.lastInsertId();
}

void SandboxData::setPassword(qint64 id, const QString& password) {
  const QByteArray salt = newSalt();
  // Salt and hash change in one statement, so the row never holds a salt that does not belong to
  // its hash.
  db_.query("UPDATE users SET users_password_salt = ?, users_password_hash = ? WHERE users_id = ?",
            {salt, hashPassword(password, salt), id});
}

QJsonObject SandboxData::userRow(qint64 id) {
  // The columns are named one by one to keep salt and hash out of the answer; a column added to
  // the table shows up only when it is named here too.
  const auto rows = db_.query(
      "SELECT users_id, users_name, users_email, users_position, users_zone, users_rule,"
      " users_company, users_phone, users_image, users_approved, users_adress, users_birth,"
      " users_hiring, users_creation FROM users WHERE users_id = ?",
      {id});
  return rows.isEmpty() ? QJsonObject() : toJson(rows.first());
}

qint64 SandboxData::checkPassword(const QString& email, const QString& password) {
  const auto rows = db_.query(
      "SELECT users_id, users_password_salt, users_password_hash FROM users WHERE users_email = ?",
      {email});
  if (rows.isEmpty()) {
    return -1;
  }
  const QVariantMap& row = rows.first();
  const QByteArray expected = row["users_password_hash"].toByteArray();
  // Derived with the row's own salt; a wrong password gives the same -1 as an unknown address.
  return sameBytes(hashPassword(password, row["users_password_salt"].toByteArray()), expected)
             ? row["users_id"].toLongLong()
             : -1;
}
