/*
 * Wraps one SQLite connection that is opened in the constructor and closed in the destructor.
 * Schema scripts go through the exec path, while single statements go through prepare, bind and
 * step, with their rows turned into maps. Errors leave both paths as std::runtime_error carrying
 * SQLite's own message. The insert id and the change count belong to the connection, not to a
 * statement, so a caller must read them before it runs the next statement.
 */
#include "database.h"

#include <stdexcept>

namespace {

// Must run before any further call on the connection, because sqlite3_errmsg tells only of the
// latest one. The text is copied into the exception, so it outlives the handle.
std::runtime_error failure(sqlite3* db, const QString& what) {
  return std::runtime_error((what + ": " + QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}

}  // namespace

Database::Database(const QString& path) {
  if (sqlite3_open(path.toUtf8().constData(), &db_) != SQLITE_OK) {
    // The message is built before the close, which would free it. SQLite can hand out a handle
    // even when opening fails, and no destructor runs for a constructor that throws, so the handle
    // is closed here.
    const std::runtime_error error = failure(db_, "Cannot open " + path);
    sqlite3_close(db_);
    throw error;
  }
  // SQLite keeps the foreign key setting per connection, so it has to be switched on at each
  // opening.
  execute("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;");
}

Database::~Database() {
  sqlite3_close(db_);
}

void Database::execute(const QString& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    throw std::runtime_error(("SQL failed: " + text).toStdString());
  }
}

QList<QVariantMap> Database::query(const QString& sql, const QVariantList& parameters) {
  sqlite3_stmt* statement = nullptr;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(db_, text.constData(), -1, &statement, nullptr) != SQLITE_OK) {
    throw failure(db_, "Cannot prepare " + sql);
  }
  // Finalizes the statement on every way out, including the throws below.
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(statement, &sqlite3_finalize);
  for (int i = 0; i < parameters.size(); ++i) {
    const QVariant& value = parameters[i];
    int rc = SQLITE_OK;
    // An invalid QVariant becomes NULL, as the date range of a single invoice does.
    if (!value.isValid() || value.isNull()) {
      // SQLite counts parameters from 1, the list from 0.
      rc = sqlite3_bind_null(statement, i + 1);
    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
               value.typeId() == QMetaType::Bool) {
      rc = sqlite3_bind_int64(statement, i + 1, value.toLongLong());
    } else if (value.typeId() == QMetaType::Double) {
      rc = sqlite3_bind_double(statement, i + 1, value.toDouble());
    } else if (value.typeId() == QMetaType::QByteArray) {
      // SQLITE_TRANSIENT makes SQLite copy the bytes, since this buffer is gone before the
      // statement runs.
      const QByteArray bytes = value.toByteArray();
      rc = sqlite3_bind_blob(statement, i + 1, bytes.constData(), int(bytes.size()),
                             SQLITE_TRANSIENT);
    } else {
      const QByteArray utf8 = value.toString().toUtf8();
      rc =
          sqlite3_bind_text(statement, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) {
      throw failure(db_, "Cannot bind a parameter of " + sql);
    }
  }
  QList<QVariantMap> rows;
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    QVariantMap row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      const QString name = QString::fromUtf8(sqlite3_column_name(statement, column));
      switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
          row.insert(name, qint64(sqlite3_column_int64(statement, column)));
          break;
        case SQLITE_FLOAT:
          row.insert(name, sqlite3_column_double(statement, column));
          break;
        case SQLITE_NULL:
          row.insert(name, QVariant());
          break;
        case SQLITE_BLOB:
          row.insert(name,
                     QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                sqlite3_column_bytes(statement, column)));
          break;
        default:
          row.insert(name, QString::fromUtf8(reinterpret_cast<const char*>(
                               sqlite3_column_text(statement, column))));
      }
    }
    rows << row;
  }
  // The loop also ends on an error, and then the rows read so far are dropped. A statement without
  // a result, such as an UPDATE, comes here at once and gives an empty list.
  if (rc != SQLITE_DONE) {
    throw failure(db_, "Cannot run " + sql);
  }
  return rows;
}

qint64 Database::lastInsertId() const {
  return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const {
  return sqlite3_changes(db_);
}
