#pragma once

#include "widgets/type_ahead_popup.h"

struct DoctorFields;

// The suggestion list of the look-ups in the mode in effect: the canvas of
// the mode, titles in the text-field style over grey subtitles, the accent as
// the highlight.
TypeAheadPopup::Look typeAheadLook();

// A cached doctor as the doctor look-ups list it: the name, the pharmacy
// under it and the region at the end of the line; empty for none.
TypeAheadRow doctorSuggestion(const DoctorFields* doctor);
