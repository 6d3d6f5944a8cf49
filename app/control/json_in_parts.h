#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// A long list answer, an object whose "data" member is a list of many rows, read
// a part of its rows at a time (by a few threads at once, inParts) in place of
// one parse of the whole body. Each reading gives what QJsonDocument::fromJson
// of the whole body would. A body is split only when it is plainly such an
// answer (no escaped or repeated member names, nothing unexpected between its
// values); the bytes of every row are left to the parser. Anything else, and
// any part that does not parse, is nothing here: the caller then parses the
// whole body, which also decides what is wrong with it. Pure, for any thread.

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

// The bytes `from` to `to` of `body` (rows with the commas between them) as a
// list of their own.
QByteArray rowList(QByteArrayView body, qsizetype from, qsizetype to);
// Such a list parsed; nothing when it is no JSON or holds other than `count` rows.
std::optional<QJsonArray> parseRowList(const QByteArray& list, std::size_t count);

// The whole answer, its rows parsed in parts; nothing as splitAnswerRows or
// parseAnswerRows say.
std::optional<QJsonValue> decodeRowsInParts(const QByteArray& body);

// Finds the rows of a long list answer while its body is still arriving and
// hands them over in batches of whole rows, so that they can be read before
// the rest has come. Only a help: a batch counts once its rows are found to
// be those splitAnswerRows finds in the whole body. It finds nothing more
// once the body is anything but what splitAnswerRows splits. UI thread, where
// the body arrives.
class RowsAhead {
 public:
  struct Batch {
    std::size_t firstRow = 0;
    std::vector<AnswerRows::Span> rows;  // where they lie in the body
    QByteArray list;                     // the rows as a list of their own, as parseAnswerRows reads them
  };

  RowsAhead(std::size_t rowsPerBatch, std::function<void(Batch)> take);

  // The body so far, each time more of it has come.
  void arrived(QByteArrayView body);

 private:
  enum class Phase { members, rows, ended };

  void findRows(QByteArrayView body);
  void waitOrEnd(QByteArrayView body);
  void hand(QByteArrayView body, bool all);

  std::size_t rowsPerBatch_;
  std::function<void(Batch)> take_;
  Phase phase_ = Phase::members;
  qsizetype at_ = 0;  // where the next member or row begins
  bool opened_ = false;
  std::size_t handed_ = 0;  // rows handed over
  std::vector<AnswerRows::Span> found_;
};
