#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <variant>

#include "control/crud_error.h"
#include "control/json_view.h"
#include "control/text_of.h"
#include "state/fresh_pages.h"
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

// Every row through `fromJson`, in order; a row that is not an object throws. With `live`,
// the reading stops (ReadingGivenUp) once it is no longer live.
template <class T>
QList<T> mapRows(const JsonListView& rows,
                 const FromJson<T>& fromJson,
                 const LiveToken* live = nullptr) {
  QList<T> records;
  records.reserve(rows.size());
  // A long list's records are megabytes of fresh memory: its pages made at once, not a fault
  // at a time.
  makePagesPresent(records.data(), static_cast<std::size_t>(rows.size()) * sizeof(T));
  qsizetype read = 0;
  for (const JsonView& row : rows) {
    if (live && read++ % kRowsBetweenLooks == 0 && !live->isLive()) {
      throw ReadingGivenUp();
    }
    if (!row.isObject()) {
      throw RequestError(QStringLiteral("Expected a row object but got ") + jsonKindName(row));
    }
    records.append(fromJson(row.toObject()));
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
