#pragma once

#include <QJsonObject>
#include <QString>

#include "database.h"

// The sandbox's data: the schema, the demo company with its accounts, and the
// password check. Passwords are kept only as salted PBKDF2 hashes.
class SandboxData {
 public:
  explicit SandboxData(const QString& path) : db_(path) {}

  Database& db() { return db_; }

  // Creates the tables; seeds the demo accounts of `accountsFile` (a JSON
  // list) when there are no users yet.
  void prepare(const QString& accountsFile);

  // The user row as the backend answers it (no password material), or an
  // empty object.
  QJsonObject userRow(qint64 id);
  // The identifier of the account with this e-mail address and password, or -1.
  qint64 checkPassword(const QString& email, const QString& password);
  // The identifier of the account with this address (any letter case), or -1.
  qint64 accountId(const QString& email);
  // A new active account of the demo company whose address and personal
  // information are still to be confirmed; -1 when the address is known.
  qint64 addAccount(const QString& email, const QString& password);
  // Replaces the account's password (a new salt and hash).
  void setPassword(qint64 id, const QString& password);

  static QByteArray hashPassword(const QString& password, const QByteArray& salt);

 private:
  Database db_;
};

// A row as JSON, with SQL integers as JSON numbers.
QJsonObject toJson(const QVariantMap& row);
