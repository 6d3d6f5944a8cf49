#pragma once

#include <QJsonObject>
#include <QString>

#include "database.h"

// The sandbox's data: the schema, the demo company with its accounts and
// colleagues, their photos in the upload folder, and the password check.
// Passwords are kept only as salted PBKDF2 hashes.
class SandboxData {
 public:
  // `uploadDir` holds the uploaded photos; created when missing.
  SandboxData(const QString& path, const QString& uploadDir);

  Database& db() { return db_; }
  QString uploadDir() const { return uploadDir_; }

  // Creates the tables and adds missing columns; seeds the demo accounts of
  // `accountsFile` (a JSON list) whose e-mail is not there yet, and the
  // colleagues when there are none, with the photos of `photosDir`.
  void prepare(const QString& accountsFile, const QString& photosDir);

  // The user row as the backend answers it (no password material), or an
  // empty object.
  QJsonObject userRow(qint64 id);
  // The identifier of the account with this e-mail address and password, or -1.
  qint64 checkPassword(const QString& email, const QString& password);
  // The identifier of the account with this address (any letter case), or -1.
  qint64 accountId(const QString& email);
  // A new active account of the company (the demo company by default) whose
  // address and personal information are still to be confirmed; -1 when the
  // address is known.
  qint64 addAccount(const QString& email,
                    const QString& password,
                    const QString& company = QStringLiteral("DemoPharma"));
  // Replaces the account's password (a new salt and hash).
  void setPassword(qint64 id, const QString& password);

  // Keeps `data` in the upload folder under a new name of the sandbox's
  // making (for the user `id`, with the extension of `clientName` when it is
  // a picture's); gives the name.
  QString storePhoto(qint64 id, const QString& clientName, const QByteArray& data);
  // Removes a photo of the upload folder, by its plain base name.
  void removePhoto(const QString& name);
  // Gives the user `id` the photo `photo` of `photosDir` (none when missing).
  void seedPhoto(qint64 id, const QString& photosDir, const QString& photo);

  static QByteArray hashPassword(const QString& password, const QByteArray& salt);
  static QByteArray newSalt();

 private:
  void addMissingColumns();
  void seedAccounts(const QString& accountsFile, const QString& photosDir);

  Database db_;
  QString uploadDir_;
};

// Adds the colleagues of the demo company, across the zones (sandbox_colleagues.cpp).
void seedColleagues(SandboxData& data, const QString& photosDir);

// A row as JSON, with SQL integers as JSON numbers.
QJsonObject toJson(const QVariantMap& row);
