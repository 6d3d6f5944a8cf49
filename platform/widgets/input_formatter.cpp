/*
 * Chains text filters and builds one that strips characters while keeping the selection in step
 * with the shortened text.
 */
#include "input_formatter.h"

TextEditValue applyFormatters(const std::vector<TextInputFormatter>& formatters,
                              const TextEditValue& oldValue,
                              TextEditValue newValue) {
  for (const auto& formatter : formatters) {
    if (formatter) {
      // Each filter gets the same text from before the edit; only the new value moves along the
      // chain.
      newValue = formatter(oldValue, newValue);
    }
  }
  return newValue;
}

TextInputFormatter denyCharacters(QString denied) {
  return [denied](const TextEditValue&, const TextEditValue& newValue) {
    TextEditValue result;
    result.selectionStart = newValue.selectionStart;
    result.selectionEnd = newValue.selectionEnd;
    for (qsizetype i = 0; i < newValue.text.size(); ++i) {
      const QChar c = newValue.text.at(i);
      if (!denied.contains(c)) {
        result.text += c;
        continue;
      }
      // The selection keeps its place in the text that remains.
      if (i < newValue.selectionStart) {
        // Positions are compared in the unfiltered text: "a-b-c" with "-" denied and the cursor at
        // 4 becomes "abc" with the cursor at 2.
        --result.selectionStart;
      }
      if (i < newValue.selectionEnd) {
        --result.selectionEnd;
      }
    }
    return result;
  };
}
