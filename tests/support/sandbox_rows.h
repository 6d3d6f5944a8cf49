#pragma once

// Reads the sandbox's database back, for end-to-end targets that link SQLite.
#include <sqlite3.h>

#include <QList>
#include <QString>
#include <QStringList>

// The rows of `sql` over the SQLite file `database`, every column as text
// (a NULL as a null text); nothing when it cannot be read.
inline QList<QStringList> rowsOf(const QString& database, const char* sql) {
  QList<QStringList> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      QStringList row;
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const auto* text = sqlite3_column_text(statement, i);
        row << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString());
      }
      rows << row;
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}
