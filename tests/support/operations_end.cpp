// Linked into every test program that links the application: at the end of
// each test, the coroutines its screens and controllers started (requests,
// timed pauses, waits on a gone route's result) are run to their end. Left
// asleep they would resume in the next test, or never, and be reported as
// leaks when the process ends.
#include "state/async.h"
#include "test_end.h"
#include "wait.h"

namespace {

[[maybe_unused]] const bool registered = atTestEnd([] {
  handleQueued();
  if (!runUntil([] { return detachedUnderWay() == 0; })) {
    ADD_FAILURE() << detachedUnderWay() << " operation(s) the test started still run after it";
  }
});

}  // namespace
