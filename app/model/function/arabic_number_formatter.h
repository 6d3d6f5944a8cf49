#pragma once

#include "widgets/input_formatter.h"

// The input filter of digit-only fields: Arabic-Indic digits (U+0660-0669)
// become ASCII digits; an edit whose result is neither empty nor ASCII digits
// only is refused and the previous text and selection stay.
struct ArabicToWesternNumberFormatter {
  TextEditValue operator()(const TextEditValue& oldValue, const TextEditValue& newValue) const;
};
