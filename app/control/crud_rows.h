#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "control/crud_error.h"
#include "control/json_in_parts.h"
#include "control/text_of.h"
#include "state/fresh_pages.h"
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

// The rows of a long list answer `body`, split as `rows` says, through `fromJson`:
// mapRowsInParts without the whole answer parsed first. Each thread parses a few
// rows at a time and lets their JSON go once they are records, so the answer is
// never held twice. Nothing when a part is no JSON (the whole parse then tells
// why); a rejected row throws as mapRowsInParts does, once every part parsed.
template <class T>
std::optional<QList<T>> mapAnswerRows(const QByteArray& body,
                                      const AnswerRows& rows,
                                      const FromJson<T>& fromJson) {
  // Records that can be made empty are made in place in the list: a second
  // list of them, moved over at the end, would hold the records twice.
  constexpr bool inPlace = std::is_default_constructible_v<T> && std::is_move_assignable_v<T>;
  using Slots = std::conditional_t<inPlace, QList<T>, std::vector<std::optional<T>>>;
  Slots records;
  records.reserve(static_cast<typename Slots::size_type>(rows.rows.size()));
  makePagesPresent(records.data(), rows.rows.size() * sizeof(typename Slots::value_type));
  records.resize(static_cast<typename Slots::size_type>(rows.rows.size()));
  auto* cells = records.data();  // detached once, before the threads write
  std::atomic<bool> broken{false};
  // One per range of inParts, in order: the first is the list's first.
  std::vector<std::pair<std::size_t, std::exception_ptr>> rejected;
  std::mutex guard;
  inParts(rows.rows.size(), kRowsPerPart, [&](std::size_t first, std::size_t end) {
    std::exception_ptr failure;
    for (std::size_t from = first; from < end && !broken; from += kRowsPerPart) {
      const std::size_t to = std::min(end, from + kRowsPerPart);
      const std::optional<QJsonArray> list = parseAnswerRows(body, rows, from, to);
      if (!list) {
        broken = true;
        return;
      }
      // After a rejected row the rest are only parsed: one may not be JSON.
      for (std::size_t i = from; i < to && !failure; ++i) {
        try {
          const QJsonValue row = list->at(static_cast<qsizetype>(i - from));
          if (!row.isObject()) {
            throw RequestError(QStringLiteral("Expected a row object but got ") +
                               jsonKindName(row));
          }
          if constexpr (inPlace) {
            cells[i] = fromJson(row.toObject());
          } else {
            cells[i].emplace(fromJson(row.toObject()));
          }
        } catch (...) {
          failure = std::current_exception();
        }
      }
    }
    if (failure) {
      const std::lock_guard<std::mutex> lock(guard);
      rejected.emplace_back(first, failure);
    }
  });
  if (broken) {
    return std::nullopt;
  }
  if (!rejected.empty()) {
    std::rethrow_exception(
        std::min_element(rejected.begin(), rejected.end(), [](const auto& a, const auto& b) {
          return a.first < b.first;
        })->second);
  }
  if constexpr (inPlace) {
    return std::optional<QList<T>>(std::move(records));
  } else {
    QList<T> list;
    list.reserve(static_cast<qsizetype>(records.size()));
    for (std::optional<T>& record : records) {
      list.append(std::move(*record));
    }
    return list;
  }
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
