#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <exception>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "control/crud_error.h"
#include "control/text_of.h"
#include "state/in_parts.h"

// Reads one backend row into a record; may throw to reject the row.
template <class T>
using FromJson = std::function<T(const QJsonObject&)>;

// The answer's `data` as a list; throws RequestError when it is not one.
inline QJsonArray dataRows(const QJsonValue& answer) {
  const QJsonValue data = answer[QLatin1String("data")];
  if (!data.isArray()) {
    throw RequestError(QStringLiteral("Expected list but got ") + jsonKindName(data));
  }
  return data.toArray();
}

// Rows a thread takes at least when a list is shared out.
inline constexpr std::size_t kRowsPerPart = 256;

// Every row through `fromJson`, in order; a row that is not an object throws.
template <class T>
QList<T> mapRows(const QJsonArray& rows, const FromJson<T>& fromJson) {
  QList<T> records;
  records.reserve(rows.size());
  for (const QJsonValue& row : rows) {
    if (!row.isObject()) {
      throw RequestError(QStringLiteral("Expected a row object but got ") + jsonKindName(row));
    }
    records.append(fromJson(row.toObject()));
  }
  return records;
}

// mapRows shared out between a few threads (inParts), for a long list already
// off the UI thread: `fromJson` runs on several threads at once. A rejected
// row throws as mapRows does, the first one of the list.
template <class T>
QList<T> mapRowsInParts(const QJsonArray& rows, const FromJson<T>& fromJson) {
  std::vector<std::optional<T>> records(static_cast<std::size_t>(rows.size()));
  inParts(records.size(), kRowsPerPart, [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
      const QJsonValue row = rows.at(static_cast<qsizetype>(i));
      if (!row.isObject()) {
        throw RequestError(QStringLiteral("Expected a row object but got ") + jsonKindName(row));
      }
      records[i].emplace(fromJson(row.toObject()));
    }
  });
  QList<T> list;
  list.reserve(rows.size());
  for (std::optional<T>& record : records) {
    list.append(std::move(*record));
  }
  return list;
}

// The rows of `data` through `fromJson`, or why they cannot be read (no list,
// a row that is not an object or that the record rejects).
template <class T>
std::variant<QList<T>, QString> readRecords(const QJsonValue& answer, const FromJson<T>& fromJson) {
  try {
    return mapRows(dataRows(answer), fromJson);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

// The answer's `status` is "success".
inline bool isSuccess(const QJsonValue& answer) {
  return answer[QLatin1String("status")].toString() == QLatin1String("success");
}
