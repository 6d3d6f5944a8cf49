/*
 * Lengthens the list under "data" by going round its own rows until the wanted number is reached.
 * A first pass over the list finds a span one above its largest numeric id; a second pass builds
 * the rows and shifts their ids by that span times the number of the copy. Copy 0 keeps its ids as
 * they are.
 */
#include "repeated_rows.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>
#include <algorithm>

namespace {

bool isRowId(const QString& name) {
  return name == QLatin1String("id") || name.endsWith(QLatin1String("_id"));
}

// The answers that describe the signed-in user: one row, whatever the length of lists.
bool isOwnUser(const QString& path) {
  static const QStringList own{"/API/auth/", "/API/users/profile.php"};
  return std::any_of(own.begin(), own.end(),
                     [&path](const QString& prefix) { return path.startsWith(prefix); });
}

// An id as a number, numbers and texts of digits alike; 0 for any other.
qint64 rowIdNumber(const QJsonValue& id) {
  return id.isString() ? id.toString().toLongLong() : id.toInteger();
}

}  // namespace

QJsonObject repeatedRows(const QString& path, QJsonObject answer, int rows) {
  const QJsonArray own = answer.value(QLatin1String("data")).toArray();
  // A "data" that is no list reads as an empty one here, and a single element that is no object
  // leaves the whole answer unchanged.
  if (rows <= 0 || own.isEmpty() || isOwnUser(path) ||
      !std::all_of(own.begin(), own.end(), [](const QJsonValue& row) { return row.isObject(); })) {
    return answer;
  }
  qint64 idSpan = 1;
  for (const QJsonValue& row : own) {
    const QJsonObject members = row.toObject();
    for (auto member = members.begin(); member != members.end(); ++member) {
      if (isRowId(member.key())) {
        idSpan = std::max(idSpan, rowIdNumber(member.value()) + 1);
      }
    }
  }
  QJsonArray repeated;
  for (int i = 0; i < rows; ++i) {
    // With 3 own rows, i = 7 gives copy 2 of row 1; when the largest id is 40 the span is 41, and
    // an id 5 becomes 5 + 2 * 41 = 87.
    const qint64 copy = i / own.size();
    QJsonObject row = own.at(i % own.size()).toObject();
    if (copy > 0) {
      for (auto member = row.begin(); member != row.end(); ++member) {
        if (!isRowId(member.key())) {
          continue;
        }
        const QJsonValue id = member.value();
        if (id.isDouble()) {
          member.value() = id.toInteger() + copy * idSpan;
        } else if (id.isString()) {
          bool number = false;
          const qint64 value = id.toString().toLongLong(&number);
          // In copy 2 a text "a7" becomes "a7-2", while a text of digits is shifted as a number
          // but stays a text.
          member.value() = number ? QString::number(value + copy * idSpan)
                                  : id.toString() + QLatin1Char('-') + QString::number(copy);
        }
      }
    }
    repeated.append(row);
  }
  answer.insert(QLatin1String("data"), repeated);
  return answer;
}
