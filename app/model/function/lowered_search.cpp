/*
 * Answers whether a stored UTF-8 text contains the query regardless of case, with the query
 * lowered once, as QString and as bytes.
 */
#include "model/function/lowered_search.h"

#include <algorithm>

LoweredSearch::LoweredSearch(const QString& query)
    : wanted_(query.toLower()), wantedBytes_(wanted_.toStdString()) {}

bool LoweredSearch::foundIn(std::string_view text) const {
  if (wantedBytes_.empty()) {
    return true;  // also in an empty text, where std::search finds nothing
  }
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .contains(wanted_);
  }
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  // The query is lowered already, so only the text's side is: for the query "MIT", "Smith" matches
  // at its second letter.
  return std::search(text.begin(), text.end(), wantedBytes_.begin(), wantedBytes_.end(),
                     [&lower](char a, char b) { return lower(a) == b; }) != text.end();
}
