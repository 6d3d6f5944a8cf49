/*
 * Finds the rows of a long JSON answer by scanning for where each value ends, then has Qt parse
 * them in groups, each group wrapped as a list of its own. decodeRowsInParts does this for a
 * finished body: it splits, parses the parts and joins them in row order. RowsAhead does the
 * scanning on a growing body, keeping only offsets between calls, and hands out batches of row
 * bytes. The scanner is deliberately lax, so a split proves nothing about the values until the
 * parser has accepted them.
 */
#include "control/json_in_parts.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "control/crud_rows.h"
#include "state/in_parts.h"

namespace {

// Below this a body is parsed whole as soon as it is split.
constexpr qsizetype kSplitBytes = 512 * 1024;

std::optional<QJsonDocument> parsed(const QByteArray& text) {
  QJsonParseError error{};
  QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError) {
    return std::nullopt;
  }
  return document;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The bytes a skip over a list or object must stop at.
constexpr std::array<bool, 256> kStructural = [] {
  std::array<bool, 256> table{};
  for (const unsigned char c : {'"', '\\', '{', '}', '[', ']'}) {
    table[c] = true;
  }
  return table;
}();

// Finds where values end without reading them: whatever they hold is left to
// the parser, which sees every byte of them.
class Scanner {
 public:
  explicit Scanner(QByteArrayView body, qsizetype at = 0)
      : data_(body.constData()), size_(body.size()), at_(at) {}

  void blanks() {
    while (at_ < size_ && isBlank(data_[at_])) {
      ++at_;
    }
  }
  bool take(char c) {
    if (at_ < size_ && data_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Gives a zero byte at the end, which equals none of the characters the callers compare it with.
  char peek() const { return at_ < size_ ? data_[at_] : '\0'; }
  bool atEnd() const { return at_ >= size_; }
  qsizetype at() const { return at_; }

  // A string from its opening quote; `escaped` is set when it holds an escape.
  bool string(bool* escaped) {
    if (!take('"')) {
      return false;
    }
    const qsizetype start = at_;
    while (at_ < size_) {
      const auto* quote = static_cast<const char*>(std::memchr(data_ + at_, '"', size_ - at_));
      if (!quote) {
        return false;
      }
      const qsizetype end = quote - data_;
      // A quote after an odd run of backslashes is part of the text.
      qsizetype run = end;
      while (run > start && data_[run - 1] == '\\') {
        --run;
      }
      at_ = end + 1;
      // After a\" the run is 1, so the quote is text and the search goes on; after a\\" it is 2,
      // and the string ends here.
      if ((end - run) % 2 == 0) {
        if (escaped && std::memchr(data_ + start, '\\', end - start)) {
          *escaped = true;
        }
        return true;
      }
    }
    return false;
  }

  // Moves past one value. A number or word is simply the bytes up to a blank, comma or closing
  // bracket, so "tru" passes here and fails in the parser. Nothing before the comma or bracket, as
  // in "[1,]", is no value. A number cut off by the end of the body passes as well, which is why
  // findRows also checks what follows it.
  bool value() {
    const char c = peek();
    if (c == '"') {
      return string(nullptr);
    }
    if (c == '{' || c == '[') {
      return nested();
    }
    const qsizetype start = at_;
    while (at_ < size_) {
      const char d = data_[at_];
      if (isBlank(d) || d == ',' || d == ']' || d == '}') {
        break;
      }
      ++at_;
    }
    return at_ > start;
  }

 private:
  // Starts on an opening bracket, so the depth is at least 1 before any closing one is met: "[{}]"
  // goes 1, 2, 1, 0. Both kinds of bracket share the count, and a mismatched pair is left to the
  // parser.
  bool nested() {
    int depth = 0;
    while (at_ < size_) {
      const auto c = static_cast<unsigned char>(data_[at_]);
      if (!kStructural[c]) {
        ++at_;
        continue;
      }
      if (c == '"') {
        if (!string(nullptr)) {
          return false;
        }
        continue;
      }
      if (c == '\\') {
        return false;  // only strings hold escapes
      }
      if (c == '{' || c == '[') {
        ++depth;
      } else if (--depth == 0) {
        ++at_;
        return true;
      }
      ++at_;
    }
    return false;
  }

  const char* data_;
  qsizetype size_;
  qsizetype at_;
};

}  // namespace

std::optional<AnswerRows> splitAnswerRows(const QByteArray& body) {
  if (body.size() < kSplitBytes) {
    return std::nullopt;
  }
  Scanner scan(body);
  AnswerRows split;
  // Gathers the members other than the list of rows as an object of their own, to be parsed in one
  // go.
  QByteArray head = "{";
  std::vector<QByteArray> names;
  bool sawData = false;
  scan.blanks();
  if (!scan.take('{')) {
    return std::nullopt;
  }
  for (;;) {
    scan.blanks();
    const qsizetype nameAt = scan.at();
    bool escaped = false;
    // An escaped name may spell "data" or repeat one: the parser decides those.
    if (!scan.string(&escaped) || escaped) {
      return std::nullopt;
    }
    // The quotes are left out: a quoted "data" that begins at 10 leaves the scanner at 16, so 4
    // bytes are taken from 11.
    QByteArray name = body.sliced(nameAt + 1, scan.at() - nameAt - 2);
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      return std::nullopt;
    }
    scan.blanks();
    if (!scan.take(':')) {
      return std::nullopt;
    }
    scan.blanks();
    // A "data" that is no list is taken as an ordinary member; sawData then stays false and the
    // body is refused at the end.
    if (name == "data" && scan.peek() == '[') {
      sawData = true;
      scan.take('[');
      scan.blanks();
      if (!scan.take(']')) {
        for (;;) {
          scan.blanks();
          const qsizetype begin = scan.at();
          if (!scan.value()) {
            return std::nullopt;
          }
          split.rows.push_back({begin, scan.at()});
          scan.blanks();
          if (scan.take(']')) {
            break;
          }
          if (!scan.take(',')) {
            return std::nullopt;
          }
        }
      }
    } else {
      if (!scan.value()) {
        return std::nullopt;
      }
      if (head.size() > 1) {
        head += ',';
      }
      // The name, its colon and its value as written.
      head += QByteArrayView(body.constData() + nameAt, scan.at() - nameAt);
    }
    names.push_back(std::move(name));
    scan.blanks();
    if (scan.take('}')) {
      break;
    }
    if (!scan.take(',')) {
      return std::nullopt;
    }
  }
  scan.blanks();
  // With fewer rows than two full parts there is too little to share out.
  if (!scan.atEnd() || !sawData || split.rows.size() < 2 * kRowsPerPart) {
    return std::nullopt;
  }
  head += '}';
  // This is also the check of those members' values, which the scanner has only stepped over.
  const std::optional<QJsonDocument> members = parsed(head);
  if (!members || !members->isObject()) {
    return std::nullopt;
  }
  split.members = members->object();
  return split;
}

std::optional<QJsonArray> parseAnswerRows(const QByteArray& body,
                                          const AnswerRows& rows,
                                          std::size_t first,
                                          std::size_t end) {
  if (first >= end) {
    return QJsonArray();
  }
  return parseRowList(rowList(body, rows.rows[first].begin, rows.rows[end - 1].end), end - first);
}

// In {"data":[1, 2]} the rows lie at 9 to 10 and 12 to 13; bytes 9 to 13 are "1, 2" and become
// "[1, 2]". The 2 extra bytes reserved are the brackets.
QByteArray rowList(QByteArrayView body, qsizetype from, qsizetype to) {
  QByteArray text;
  text.reserve(to - from + 2);
  text += '[';
  text += body.sliced(from, to - from);
  text += ']';
  return text;
}

std::optional<QJsonArray> parseRowList(const QByteArray& list, std::size_t count) {
  const std::optional<QJsonDocument> parsedList = parsed(list);
  // The count must match too, so that the parser and the scanner agree on how many rows there are.
  if (!parsedList || !parsedList->isArray() ||
      parsedList->array().size() != static_cast<qsizetype>(count)) {
    return std::nullopt;
  }
  return parsedList->array();
}

std::optional<QJsonValue> decodeRowsInParts(const QByteArray& body) {
  const std::optional<AnswerRows> rows = splitAnswerRows(body);
  if (!rows) {
    return std::nullopt;
  }
  std::atomic<bool> broken{false};
  std::mutex guard;
  std::vector<std::pair<std::size_t, QJsonArray>> lists;
  // Parts may end in any order and on several threads, so each list is stored with its first row.
  // Parsing happens outside the lock, which covers only the shared vector.
  inParts(rows->rows.size(), kRowsPerPart, [&](std::size_t first, std::size_t end) {
    std::optional<QJsonArray> list = parseAnswerRows(body, *rows, first, end);
    if (!list) {
      broken = true;
      return;
    }
    const std::lock_guard<std::mutex> lock(guard);
    lists.emplace_back(first, std::move(*list));
  });
  // One part that fails discards them all, since the rows would otherwise have a gap.
  if (broken) {
    return std::nullopt;
  }
  std::sort(lists.begin(), lists.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  QJsonArray data;
  for (const auto& [first, list] : lists) {
    for (const QJsonValue& row : list) {
      data.append(row);
    }
  }
  // The split refuses repeated names, so the members hold no "data" that this insert could
  // overwrite.
  QJsonObject object = rows->members;
  object.insert(QLatin1String("data"), data);
  return QJsonValue(object);
}

namespace {

// Below this much of a body nothing is looked for: a short answer is read whole.
constexpr qsizetype kAheadFrom = kSplitBytes / 2;
// A member before "data" that is still arriving past this is no answer to read ahead.
constexpr qsizetype kLongestMember = 1024 * 1024;

}  // namespace

// At least one row to a batch: with zero, the loop in hand() would never run out of batches to
// cut.
RowsAhead::RowsAhead(std::size_t rowsPerBatch, std::function<void(Batch)> take)
    : rowsPerBatch_(std::max<std::size_t>(rowsPerBatch, 1)), take_(std::move(take)) {}

// Each call needs the body from its first byte, since at_ and the spans count from there; the
// buffer itself may have moved in between. When the search ends, rows short of a full batch are
// handed over too, and later calls return at once.
void RowsAhead::arrived(QByteArrayView body) {
  if (phase_ == Phase::ended || body.size() < kAheadFrom) {
    return;
  }
  findRows(body);
  hand(body, phase_ == Phase::ended);
}

void RowsAhead::findRows(QByteArrayView body) {
  // Each member and row is taken only once it is whole and what follows it is
  // in; one still arriving is looked at again from its start next time.
  for (;;) {
    Scanner scan(body, at_);
    scan.blanks();
    if (phase_ == Phase::members) {
      if (!opened_) {
        if (!scan.take('{')) {
          phase_ = scan.atEnd() ? phase_ : Phase::ended;
          return;
        }
        opened_ = true;
        at_ = scan.at();
        continue;
      }
      bool escaped = false;
      const qsizetype nameAt = scan.at();
      if (!scan.string(&escaped)) {
        waitOrEnd(body);
        return;
      }
      if (escaped) {
        phase_ = Phase::ended;
        return;
      }
      const QByteArrayView name = body.sliced(nameAt + 1, scan.at() - nameAt - 2);
      scan.blanks();
      if (!scan.take(':')) {
        // Running out of bytes only means waiting for more; any other byte in place of the colon
        // ends the search.
        phase_ = scan.atEnd() ? phase_ : Phase::ended;
        return;
      }
      scan.blanks();
      if (name == "data" && scan.peek() == '[') {
        scan.take('[');
        at_ = scan.at();
        phase_ = Phase::rows;
        continue;
      }
      const bool whole = scan.value();
      scan.blanks();
      // A value that touches the end may go on: "12" can be the start of "123". at_ stays put, so
      // the member is scanned again from its name.
      if (!whole || scan.atEnd()) {
        waitOrEnd(body);
        return;
      }
      if (!scan.take(',')) {
        phase_ = Phase::ended;  // the object ends without a list of rows
        return;
      }
      at_ = scan.at();
      continue;
    }
    // The rows.
    if (found_.empty() && handed_ == 0 && scan.take(']')) {
      phase_ = Phase::ended;
      return;
    }
    const qsizetype begin = scan.at();
    const bool whole = scan.value();
    const qsizetype end = scan.at();
    scan.blanks();
    if (!whole || scan.atEnd()) {
      waitOrEnd(body);
      return;
    }
    const bool last = scan.take(']');
    if (!last && !scan.take(',')) {
      phase_ = Phase::ended;
      return;
    }
    found_.push_back({begin, end});
    at_ = scan.at();
    if (last) {
      phase_ = Phase::ended;
      return;
    }
  }
}

void RowsAhead::waitOrEnd(QByteArrayView body) {
  // What does not scan may only be still arriving; past this it is no such answer.
  if (body.size() - at_ > kLongestMember) {
    phase_ = Phase::ended;
  }
}

// With batches of 3 and 7 rows found, two batches go out with firstRow 0 and 3, and one row waits
// for the next call; when `all` is set it goes too, as a batch of 1 with firstRow 6. Each batch
// carries a copy of its bytes, so it does not depend on the body's buffer.
void RowsAhead::hand(QByteArrayView body, bool all) {
  std::size_t from = 0;
  while (found_.size() - from >= rowsPerBatch_ || (all && from < found_.size())) {
    const std::size_t count = std::min(rowsPerBatch_, found_.size() - from);
    Batch batch;
    batch.firstRow = handed_;
    batch.rows.assign(found_.begin() + static_cast<std::ptrdiff_t>(from),
                      found_.begin() + static_cast<std::ptrdiff_t>(from + count));
    batch.list = rowList(body, batch.rows.front().begin, batch.rows.back().end);
    handed_ += count;
    from += count;
    take_(std::move(batch));
  }
  found_.erase(found_.begin(), found_.begin() + static_cast<std::ptrdiff_t>(from));
}
