#pragma once

#include "widgets/decorated_field.h"

// The input decoration of the mode in effect: fill, outlines, label, floating
// label and error styles of every text field and drop-down.
DecorationLook inputDecorationLook();
