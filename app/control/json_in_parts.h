#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <cstddef>
#include <optional>
#include <vector>

// A long list answer, an object whose "data" member is a list of many rows, read
// a part of its rows at a time (by a few threads at once, inParts) in place of
// one parse of the whole body. Each reading gives what QJsonDocument::fromJson
// of the whole body would. A body is split only when it is plainly such an
// answer (no escaped or repeated member names, nothing unexpected between its
// values); the bytes of every row are left to the parser. Anything else, and
// any part that does not parse, is nothing here: the caller then parses the
// whole body, which also decides what is wrong with it. Pure: for any thread
// but a thread of the global pool, which would wait on its own parts.

// Where the rows of a long list answer lie in its body, with its other members.
struct AnswerRows {
  struct Span {
    qsizetype begin;
    qsizetype end;
  };
  QJsonObject members;  // every member but "data"
  std::vector<Span> rows;
};

// The rows of `body`, when it is a long list answer this reader can split.
std::optional<AnswerRows> splitAnswerRows(const QByteArray& body);

// Rows `first` to `end` (exclusive) of `rows`, a split of `body`, parsed;
// nothing when they are no JSON.
std::optional<QJsonArray> parseAnswerRows(const QByteArray& body,
                                          const AnswerRows& rows,
                                          std::size_t first,
                                          std::size_t end);

// The whole answer, its rows parsed in parts; nothing as splitAnswerRows or
// parseAnswerRows say.
std::optional<QJsonValue> decodeRowsInParts(const QByteArray& body);
