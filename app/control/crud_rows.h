#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <cstddef>
#include <exception>
#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

#include "control/crud_error.h"
#include "control/json_view.h"
#include "control/text_of.h"
#include "state/fresh_pages.h"
#include "state/in_parts.h"
#include "state/live_token.h"
#include "state/session.h"

// Reads one backend row into a record; may throw to reject the row. Runs off the UI thread
// when the rows are those of an answer: it touches nothing of the UI thread.
template <class T>
using FromJson = std::function<T(const JsonObjectView&)>;

// A reading of rows stopped because what it was for has gone (its screen closed, its session
// ended). Ends its operation as a wait of an ended session does: quietly.
class ReadingGivenUp : public SessionEnded {};

// The answer's `data` as a list; throws RequestError when it is not one.
inline JsonListView dataRows(const JsonView& answer) {
  const JsonView data = answer[QLatin1String("data")];
  if (!data.isArray()) {
    throw RequestError(QStringLiteral("Expected list but got ") + jsonKindName(data));
  }
  return data.toArray();
}
inline QJsonArray dataRows(const QJsonValue& answer) {
  return dataRows(JsonView(answer)).toJsonArray();
}

// Rows read between two looks at whether the reading is still wanted.
inline constexpr qsizetype kRowsBetweenLooks = 256;

// Rows from which a list is made records on several threads at once.
inline constexpr qsizetype kRowsForParts = 2048;

// What mapRows does with a row that is not an object.
enum class NotObjectRows { refused, skipped };

// Every row through `fromJson`, in order; a row that is not an object throws (the first such
// row, or the first the record rejects, as one pass in order would meet it), or with `skipped`
// has no record. With `live`, the reading stops (ReadingGivenUp) once it is no longer live. A
// long list's rows are shared out over a few threads: the records of 20,000 rows take tens of
// milliseconds on one.
template <class T>
QList<T> mapRows(const JsonListView& rows,
                 const FromJson<T>& fromJson,
                 const LiveToken* live = nullptr,
                 NotObjectRows notObjects = NotObjectRows::refused) {
  const auto toRecord = [&fromJson](const JsonView& row) {
    if (!row.isObject()) {
      throw RequestError(QStringLiteral("Expected a row object but got ") + jsonKindName(row));
    }
    return fromJson(row.toObject());
  };
  const bool skip = notObjects == NotObjectRows::skipped;
  QList<T> records;
  records.reserve(rows.size());
  // A long list's records are megabytes of fresh memory: its pages made at once, not a fault
  // at a time.
  makePagesPresent(records.data(), static_cast<std::size_t>(rows.size()) * sizeof(T));
  if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) {
    if (rows.size() >= kRowsForParts) {
      // Each row's view, found in one walk: a view is read by one thread, the rows by many.
      std::vector<JsonView> each;
      each.reserve(static_cast<std::size_t>(rows.size()));
      for (const JsonView& row : rows) {
        if (!skip || row.isObject()) {
          each.push_back(row);
        }
      }
      records.resize(static_cast<qsizetype>(each.size()));
      T* out = records.data();
      inParts(each.size(), static_cast<std::size_t>(kRowsBetweenLooks),
              [&](std::size_t first, std::size_t end) {
                if (live && !live->isLive()) {
                  throw ReadingGivenUp();
                }
                for (std::size_t at = first; at < end; ++at) {
                  out[at] = toRecord(each[at]);
                }
              });
      return records;
    }
  }
  qsizetype read = 0;
  for (const JsonView& row : rows) {
    if (live && read++ % kRowsBetweenLooks == 0 && !live->isLive()) {
      throw ReadingGivenUp();
    }
    if (!skip || row.isObject()) {
      records.append(toRecord(row));
    }
  }
  return records;
}

// The rows of `data` through `fromJson`, or why they cannot be read (no list, a row that is
// not an object or that the record rejects).
template <class T>
std::variant<QList<T>, QString> readRecords(const JsonView& answer, const FromJson<T>& fromJson) {
  try {
    return mapRows(dataRows(answer), fromJson);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

// The answer's `status` is "success".
inline bool isSuccess(const JsonView& answer) {
  return answer[QLatin1String("status")].toString() == QLatin1String("success");
}
inline bool isSuccess(const QJsonValue& answer) {
  return answer[QLatin1String("status")].toString() == QLatin1String("success");
}
