#pragma once

#include <qcoro/qcorotask.h>

// Whether the backend answers: one HEAD request to its base address, limited
// by TimeLimits::current().probeMs. Any HTTP status from 100 to 599 counts as
// reachable; an error, no answer or the limit as not. UI thread only.
QCoro::Task<bool> checkNet();

// Shows the error dialog "No Internet" without waiting for it.
void noInernet();
