#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <optional>

#include "control/json_view.h"

// An answer's body parsed once, by simdjson (its DOM parser), for its values to be read in
// place through JsonView. What it accepts and refuses is what QJsonDocument::fromJson accepts
// and refuses as an answer (an object or a list at the top, a leading UTF-8 byte order mark
// skipped, at most 1,024 lists and objects one inside another, a non-zero number too small for
// a double refused), whatever the length of the body, except where simdjson is stricter; it
// then refuses what Qt takes:
// - control characters (U+0000 to U+001F) written raw inside a text;
// - a \u escape of half a surrogate pair without its other half, or with it in the wrong order;
// - an escape JSON does not know ("\a", "\'"), which Qt reads as the letter;
// - a whole number written without a point or an exponent that is past 2^64 - 1 or below
//   -2^63 (Qt reads it as a double);
// - a number that ends in its point ("1.").
//
// Move-only. Any thread, one at a time; the views of its values live no longer than it.
class ParsedJson {
 public:
  explicit ParsedJson(const QByteArray& body);
  ~ParsedJson();
  ParsedJson(ParsedJson&& other) noexcept;
  ParsedJson& operator=(ParsedJson&& other) noexcept;
  ParsedJson(const ParsedJson&) = delete;
  ParsedJson& operator=(const ParsedJson&) = delete;

  // The body is JSON, an object or a list.
  bool isValid() const;
  // Why it is not, for standard output.
  const QString& error() const;
  // The whole answer; undefined when not valid.
  JsonView root() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The body as Qt's own value, an object or a list, through ParsedJson; nothing when it is
// neither. For small answers: their callers take Qt's values.
std::optional<QJsonValue> decodeJson(const QByteArray& body);

// The room a body needs past its end to be parsed where it lies, without a copy.
inline constexpr qsizetype kJsonPaddingBytes = 64;
