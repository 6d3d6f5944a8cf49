#pragma once

#include <QString>
#include <functional>
#include <vector>

// A text with its selection, as an input filter sees an edit.
struct TextEditValue {
  QString text{};
  int selectionStart = 0;
  int selectionEnd = 0;

  bool operator==(const TextEditValue&) const = default;
};

// An input filter: from the text before an edit and the text the edit would
// make, the text to keep. Returning `oldValue` refuses the edit.
using TextInputFormatter =
    std::function<TextEditValue(const TextEditValue& oldValue, const TextEditValue& newValue)>;

// Runs the filters in order, each on the result of the one before.
TextEditValue applyFormatters(const std::vector<TextInputFormatter>& formatters,
                              const TextEditValue& oldValue,
                              TextEditValue newValue);

// A filter that drops every occurrence of the characters of `denied`.
TextInputFormatter denyCharacters(QString denied);
