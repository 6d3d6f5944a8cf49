#pragma once

#include <qcoro/qcorotask.h>

#include "widgets/text_editing_controller.h"
#include "widgets/time_picker.h"

// The look of the time picker in the mode in effect.
TimePicker::Look timePickerLook();

// Shows the time picker on the root navigator, starting on the present
// time; confirming a time writes its 12-hour text ("9:05 PM") into
// `controller` and closes the dialog, cancelling closes it and changes
// nothing. Completes when the dialog has closed.
QCoro::Task<> timePick(TextEditingController* controller);
