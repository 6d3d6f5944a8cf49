#pragma once

#include <QString>
#include <optional>
#include <string_view>

// A search text matched, in lower case, against stored UTF-8 texts in lower
// case: the doctor look-ups scan every cached doctor on each keystroke. A
// plain value; any thread.
class LoweredSearch {
 public:
  explicit LoweredSearch(const QString& query);

  // Whether `text` in lower case contains the query; an absent text never does.
  bool foundIn(const std::optional<std::string_view>& text) const { return text && foundIn(*text); }
  // An ASCII text is compared in place, without a copy; others go through
  // QString, whose case mapping reaches beyond ASCII.
  bool foundIn(std::string_view text) const;

 private:
  QString wanted_;
  std::string wantedBytes_;
};
