#pragma once

#include <sqlite3.h>

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

// A thin layer over one SQLite database. Every value reaches SQL as a bound
// parameter, never as text of the statement. Single-threaded.
class Database {
 public:
  // Opens (creating) the file; throws std::runtime_error on failure.
  explicit Database(const QString& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs statements without parameters (the schema).
  void execute(const QString& sql);
  // Runs one statement with positional parameters ("?"); returns its rows.
  QList<QVariantMap> query(const QString& sql, const QVariantList& parameters = {});
  qint64 lastInsertId() const;
  int changes() const;

 private:
  sqlite3* db_ = nullptr;
};
