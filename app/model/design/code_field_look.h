#pragma once

#include "widgets/one_time_code_field.h"

// The look of the one-time-code boxes in the mode in effect: text size 24,
// the input fill, black outlines (the accent colour on the dark theme's
// black, where black would not show).
OneTimeCodeField::Look codeFieldLook();
