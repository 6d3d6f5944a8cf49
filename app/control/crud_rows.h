#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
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
// How reading rows into records came out: `broken` when some part of them is
// no JSON (the whole parse then tells why), else the first row rejected.
struct RowsRead {
  bool broken = false;
  std::exception_ptr rejected;
  std::size_t rejectedRow = 0;

  // Keeps the first of two rejections.
  void add(const RowsRead& other) {
    broken = broken || other.broken;
    if (other.rejected && (!rejected || other.rejectedRow < rejectedRow)) {
      rejected = other.rejected;
      rejectedRow = other.rejectedRow;
    }
  }
};

// Makes rows `from` to `to` of `list` (the rows of `first` on, parsed) into
// records at `cells`; after a rejected row the rest are left.
template <class T, class Cell>
void recordsOfList(const QJsonArray& list,
                   std::size_t first,
                   std::size_t from,
                   std::size_t to,
                   const FromJson<T>& fromJson,
                   Cell* cells,
                   RowsRead& read) {
  for (std::size_t i = from; i < to && !read.rejected; ++i) {
    try {
      const QJsonValue row = list.at(static_cast<qsizetype>(i - first));
      if (!row.isObject()) {
        throw RequestError(QStringLiteral("Expected a row object but got ") + jsonKindName(row));
      }
      if constexpr (std::is_same_v<Cell, T>) {
        cells[i] = fromJson(row.toObject());
      } else {
        cells[i].emplace(fromJson(row.toObject()));
      }
    } catch (...) {
      read.rejected = std::current_exception();
      read.rejectedRow = i;
    }
  }
}

// Rows `from` on of the split `rows` of `body` made into records at `cells`,
// shared out between a few threads, each parsing a few rows at a time and
// letting their JSON go once they are records. After a rejected row the rest
// are only parsed: one may not be JSON.
template <class T, class Cell>
RowsRead recordsOfRows(const QByteArray& body,
                       const AnswerRows& rows,
                       std::size_t from,
                       const FromJson<T>& fromJson,
                       Cell* cells) {
  std::atomic<bool> broken{false};
  RowsRead outcome;
  std::mutex guard;
  const std::size_t count = rows.rows.size() - std::min(from, rows.rows.size());
  inParts(count, kRowsPerPart, [&](std::size_t first, std::size_t end) {
    RowsRead read;
    for (std::size_t at = from + first; at < from + end && !broken; at += kRowsPerPart) {
      const std::size_t to = std::min(from + end, at + kRowsPerPart);
      const std::optional<QJsonArray> list = parseAnswerRows(body, rows, at, to);
      if (!list) {
        broken = true;
        return;
      }
      recordsOfList(*list, at, at, to, fromJson, cells, read);
    }
    const std::lock_guard<std::mutex> lock(guard);
    outcome.add(read);
  });
  outcome.broken = outcome.broken || broken;
  return outcome;
}

// Records in place in a list, when they can be made empty: a second list of
// them, moved over at the end, would hold the records twice.
template <class T>
inline constexpr bool kRecordsInPlace =
    std::is_default_constructible_v<T> && std::is_move_assignable_v<T>;

template <class T>
using RecordSlots = std::conditional_t<kRecordsInPlace<T>, QList<T>, std::vector<std::optional<T>>>;

// `count` empty records, their pages present.
template <class T>
RecordSlots<T> emptyRecords(std::size_t count) {
  RecordSlots<T> records;
  records.reserve(static_cast<typename RecordSlots<T>::size_type>(count));
  makePagesPresent(records.data(), count * sizeof(typename RecordSlots<T>::value_type));
  records.resize(static_cast<typename RecordSlots<T>::size_type>(count));
  return records;
}

// The records, or nothing when `read` found no JSON; a rejected row throws.
template <class T>
std::optional<QList<T>> recordsOrThrow(RecordSlots<T> records, const RowsRead& read) {
  if (read.broken) {
    return std::nullopt;
  }
  if (read.rejected) {
    std::rethrow_exception(read.rejected);
  }
  if constexpr (kRecordsInPlace<T>) {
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

// mapRowsInParts without the whole answer parsed first. Each thread parses a few
// rows at a time and lets their JSON go once they are records, so the answer is
// never held twice. Nothing when a part is no JSON (the whole parse then tells
// why); a rejected row throws as mapRowsInParts does, once every part parsed.
template <class T>
std::optional<QList<T>> mapAnswerRows(const QByteArray& body,
                                      const AnswerRows& rows,
                                      const FromJson<T>& fromJson) {
  RecordSlots<T> records = emptyRecords<T>(rows.rows.size());
  const RowsRead read = recordsOfRows(body, rows, 0, fromJson, records.data());
  return recordsOrThrow<T>(std::move(records), read);
}

// The records of a long list answer read as its body arrives: each batch of
// rows that RowsAhead finds is read on a thread of the global pool as soon as
// it comes, so that little is left to read once the last byte is in. When the
// answer says its length, the list is made at the first batch for about as
// many rows as that length holds, and batches write their records into it, so
// records are never held twice. `finish` then takes the batches whose rows are
// those of the whole body's split, reads the rest, and gives exactly what
// mapAnswerRows gives. Batches come on the UI thread, before `finish` runs
// off it.
template <class T>
class RecordsAhead {
  static_assert(kRecordsInPlace<T>);

 public:
  explicit RecordsAhead(FromJson<T> fromJson)
      : fromJson_(std::move(fromJson)),
        rows_(kRowsPerPart, [this](RowsAhead::Batch batch) { start(std::move(batch)); }) {}
  RecordsAhead(const RecordsAhead&) = delete;
  RecordsAhead& operator=(const RecordsAhead&) = delete;

  // A reading given up (the answer failed, its screen went) reads no more
  // rows: `fromJson` runs only while its reading lasts. A batch under way is
  // waited for; it is a few rows.
  ~RecordsAhead() {
    for (const std::shared_ptr<Part>& part : parts_) {
      drop(*part);
      waitDone(*part);
    }
  }

  void arrived(QByteArrayView body, qint64 whole) {
    whole_ = whole;
    rows_.arrived(body);
  }

  std::optional<QList<T>> finish(const QByteArray& body, const AnswerRows& rows) {
    // The batches found as the whole split finds them, from the first row on.
    std::size_t ahead = 0;
    std::size_t matched = 0;
    for (; matched < parts_.size(); ++matched) {
      const Part& part = *parts_[matched];
      if (part.firstRow != ahead || !sameRows(part.rows, rows, ahead)) {
        break;
      }
      ahead += part.rows.size();
    }
    // Every batch begun has ended before its rows are touched here; one not
    // begun is not read if it is of no use.
    RowsRead read;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      Part& part = *parts_[i];
      if (i < matched) {
        readOnce(part, fromJson_);
      } else {
        drop(part);
      }
      waitDone(part);
      if (i < matched) {
        read.add(part.read);
      }
    }
    const auto count = static_cast<qsizetype>(rows.rows.size());
    QList<T> records;
    if (made_) {
      records = std::move(made_->records);
      records.resize(count);  // within what was made, unless the estimate fell short
    } else {
      records = emptyRecords<T>(rows.rows.size());
    }
    T* cells = records.data();
    read.add(recordsOfRows(body, rows, ahead, fromJson_, cells));
    for (std::size_t i = 0; i < matched; ++i) {
      Part& part = *parts_[i];
      for (qsizetype at = 0; at < part.records.size(); ++at) {
        cells[static_cast<qsizetype>(part.firstRow) + at] = std::move(part.records[at]);
      }
      part.records = {};
    }
    return recordsOrThrow<T>(std::move(records), read);
  }

 private:
  // The list made for the records at the first batch: shared with the
  // batches' threads, which may still write into it when a reading is given up.
  struct Made {
    QList<T> records;
    T* cells = nullptr;  // taken once, before any batch writes
    std::size_t size = 0;
  };

  struct Part {
    std::size_t firstRow = 0;
    std::vector<AnswerRows::Span> rows;
    QByteArray list;
    std::shared_ptr<Made> into;  // null: the records go into a list of the part's own
    std::atomic<bool> claimed{false};
    QSemaphore done;
    RowsRead read;
    QList<T> records;  // when the rows lie past the list made for them
  };

  static bool sameRows(const std::vector<AnswerRows::Span>& part,
                       const AnswerRows& rows,
                       std::size_t first) {
    if (first + part.size() > rows.rows.size()) {
      return false;
    }
    for (std::size_t i = 0; i < part.size(); ++i) {
      const AnswerRows::Span& whole = rows.rows[first + i];
      if (part[i].begin != whole.begin || part[i].end != whole.end) {
        return false;
      }
    }
    return true;
  }

  // A part not begun is never read; `done` is released once for each part, by
  // whichever reads or drops it.
  static void drop(Part& part) {
    if (!part.claimed.exchange(true)) {
      part.done.release();
    }
  }
  // Until the part will not be written any more.
  static void waitDone(Part& part) {
    part.done.acquire();
    part.done.release();
  }

  // Read by whichever comes first: its pool thread, or `finish`.
  static void readOnce(Part& part, const FromJson<T>& fromJson) {
    if (part.claimed.exchange(true)) {
      return;
    }
    const std::size_t count = part.rows.size();
    const std::optional<QJsonArray> list = parseRowList(part.list, count);
    part.list = QByteArray();
    if (!list) {
      part.read.broken = true;
    } else if (part.into) {
      recordsOfList(*list, part.firstRow, part.firstRow, part.firstRow + count, fromJson,
                    part.into->cells, part.read);
    } else {
      part.records = emptyRecords<T>(count);
      recordsOfList(*list, 0, 0, count, fromJson, part.records.data(), part.read);
      part.read.rejectedRow += part.firstRow;
    }
    part.done.release();
  }

  void start(RowsAhead::Batch batch) {
    if (parts_.empty() && whole_ > 0) {
      // As many rows as the rest of the answer holds at this batch's length a row, and a few more.
      const auto perRow = std::max<double>(
          1, static_cast<double>(batch.rows.back().end - batch.rows.front().begin) /
                 static_cast<double>(batch.rows.size()));
      const auto rest = static_cast<double>(whole_ - batch.rows.front().begin);
      // A guess from rows far shorter than the rest is bounded: records past it go into lists
      // of their own.
      const double most = 2.0 * static_cast<double>(whole_) / sizeof(T);
      made_ = std::make_shared<Made>();
      made_->size = static_cast<std::size_t>(std::min(rest / perRow * 1.05, most)) + kRowsPerPart;
      made_->records = emptyRecords<T>(made_->size);
      made_->cells = made_->records.data();
    }
    auto part = std::make_shared<Part>();
    part->firstRow = batch.firstRow;
    part->rows = std::move(batch.rows);
    part->list = std::move(batch.list);
    if (made_ && part->firstRow + part->rows.size() <= made_->size) {
      part->into = made_;
    }
    parts_.push_back(part);
    QThreadPool::globalInstance()->start(
        [part, fromJson = fromJson_] { readOnce(*part, fromJson); });
  }

  FromJson<T> fromJson_;
  RowsAhead rows_;
  qint64 whole_ = -1;  // the answer's length, when it says it
  std::shared_ptr<Made> made_;
  std::vector<std::shared_ptr<Part>> parts_;
};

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
