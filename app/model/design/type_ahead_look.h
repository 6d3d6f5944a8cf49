#pragma once

#include "widgets/type_ahead_popup.h"

// The suggestion list of the look-ups in the mode in effect: the canvas of
// the mode, titles in the text-field style over grey subtitles, the accent as
// the highlight.
TypeAheadPopup::Look typeAheadLook();
